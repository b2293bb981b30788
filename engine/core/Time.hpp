#pragma once
// Frame time, and the clocks behind it. Tests and the automation driver put a virtual clock
// in place of the real one so that every run sees the same times.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Seconds() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    double Seconds() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
public:
    double Seconds() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static float realtimeSinceStartup();
    // Longest delta a frame is given, so a stall does not throw animations far ahead.
    static float maximumDeltaTime();

    // Main loop: read the clock and advance the frame.
    static void BeginFrame();
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& clock();
    // Back to frame 0 on the given clock (tests).
    static void Reset(std::shared_ptr<Clock> clock);
};

// Local date and time.
struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
    int dayOfYear = 1;

    // Parses "YYYY-MM-DDTHH:MM:SS" (or with a space, or a date alone).
    static bool Parse(const std::string& text, DateTime& out);
    std::string ToString() const;  // "YYYY-MM-DDTHH:MM:SS"
};

// The wall clock: real local time unless set (--now), then advancing with the frame clock.
class WallClock {
public:
    static DateTime Now();
    // Seconds since the Unix epoch.
    static double UnixSeconds();
    static void Set(const DateTime& localTime);
    static void SetUnixSeconds(double seconds);
    static void Unset();
    static DateTime FromUnixSeconds(double seconds);
    static double ToUnixSeconds(const DateTime& local);
};

// Measures wall-clock time, so it follows a set clock as well.
class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    void Restart() {
        Reset();
        Start();
    }
    bool isRunning() const { return running_; }
    double ElapsedSeconds() const;

private:
    bool running_ = false;
    double startedAt_ = 0.0;
    double accumulated_ = 0.0;
};

}  // namespace Engine
