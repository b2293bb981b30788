/*
 * Keeps a frame clock and a wall clock in two function-local statics and derives deltas, dates and
 * stopwatch readings from them. BeginFrame samples the installed clock, and the delta and time
 * getters return what it stored until the next call. realtimeSinceStartup and a set wall clock
 * read the installed clock directly, so they also move within a frame. Stopwatch measures through
 * WallClock, so setting the wall clock while it runs shifts its result.
 */
#include "engine/core/Time.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace Engine {
namespace {
struct TimeState {
    std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    double startSeconds = 0.0;
    double lastSeconds = 0.0;
    bool first = true;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float scale = 1.0f;
    int frame = 0;
};
TimeState& T() {
    static TimeState s;
    return s;
}

struct WallState {
    bool set = false;
    double unixAtSet = 0.0;
    double realAtSet = 0.0;
};
WallState& W() {
    static WallState s;
    return s;
}

double RealUnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}
double RealClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

float Time::deltaTime() { return T().delta; }
float Time::unscaledDeltaTime() { return T().unscaledDelta; }
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::timeScale() { return T().scale; }
// A negative scale is held at 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { T().scale = scale < 0.0f ? 0.0f : scale; }
int Time::frameCount() { return T().frame; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().clock->Seconds() - T().startSeconds); }
float Time::maximumDeltaTime() { return 1.0f / 3.0f; }

void Time::BeginFrame() {
    auto& s = T();
    double now = s.clock->Seconds();
    // The first frame after startup, SetClock or Reset measures from its own reading, so its delta
    // is 0.
    if (s.first) {
        s.first = false;
        s.lastSeconds = now;
    }
    double raw = now - s.lastSeconds;
    s.lastSeconds = now;
    if (raw < 0) raw = 0;
    // A 2 s stall at scale 0.5 gives an unscaled delta of 0.333 and a delta of 0.167. The time
    // beyond the cap is missing from both running totals as well.
    float capped = static_cast<float>(raw > maximumDeltaTime() ? maximumDeltaTime() : raw);
    s.unscaledDelta = capped;
    s.delta = capped * s.scale;
    s.unscaledTime += capped;
    s.time += s.delta;
    ++s.frame;
}

void Time::SetClock(std::shared_ptr<Clock> clock) {
    auto& s = T();
    // Read from the old clock before it is replaced. With 5 s elapsed and a new clock at 0,
    // startSeconds becomes -5 and realtimeSinceStartup still gives 5.
    double elapsed = s.clock->Seconds() - s.startSeconds;
    s.clock = std::move(clock);
    // Keep realtimeSinceStartup continuous across the swap.
    s.startSeconds = s.clock->Seconds() - elapsed;
    // lastSeconds belongs to the old clock, so the next BeginFrame must take a new base instead of
    // a difference between two clocks.
    s.first = true;
}

Clock& Time::clock() { return *T().clock; }

void Time::Reset(std::shared_ptr<Clock> clock) {
    auto& s = T();
    s = TimeState{};
    s.clock = std::move(clock);
    s.startSeconds = s.clock->Seconds();
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
    DateTime d;
    char sep = 0;
    // The count of converted fields tells the forms apart: 3 is a date alone, 6 has hour and
    // minute with second left at 0, and 7 is complete. Text after the seconds is ignored.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &d.year, &d.month, &d.day, &sep, &d.hour, &d.minute,
                        &d.second);
    if (n == 3) {
        d.hour = d.minute = d.second = 0;
    } else if (n < 6 || (sep != 'T' && sep != ' ')) {
        return false;
    }
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
        d.minute > 59 || d.second < 0 || d.second > 60)
        return false;
    // Normalise through the calendar to fill the weekday and reject 31 February.
    DateTime norm = WallClock::FromUnixSeconds(WallClock::ToUnixSeconds(d));
    // 2023-02-31 comes back from the calendar as 3 March, so the day differs and the text is
    // rejected. out is written only on success.
    if (norm.day != d.day || norm.month != d.month) return false;
    out = norm;
    return true;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

double WallClock::UnixSeconds() {
    auto& w = W();
    if (!w.set) return RealUnixSeconds();
    // Set to 1000 while the clock read 10, it gives 1002 once the clock reads 12.
    return w.unixAtSet + (Time::clock().Seconds() - w.realAtSet);
}

DateTime WallClock::Now() { return FromUnixSeconds(UnixSeconds()); }

void WallClock::Set(const DateTime& localTime) { SetUnixSeconds(ToUnixSeconds(localTime)); }

void WallClock::SetUnixSeconds(double seconds) {
    auto& w = W();
    w.set = true;
    w.unixAtSet = seconds;
    w.realAtSet = Time::clock().Seconds();
}

void WallClock::Unset() { W().set = false; }

DateTime WallClock::FromUnixSeconds(double seconds) {
    // Floor, not truncation, keeps the milliseconds positive before 1970: -0.25 splits into -1 and
    // 750 ms.
    double whole = std::floor(seconds);
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = static_cast<int>((seconds - whole) * 1000.0);
    d.dayOfWeek = tm.tm_wday;
    d.dayOfYear = tm.tm_yday + 1;
    return d;
}

double WallClock::ToUnixSeconds(const DateTime& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    // A negative value lets mktime decide whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) + d.millisecond / 1000.0;
}

void Stopwatch::Start() {
    // Starting a running stopwatch must not move startedAt_, or the time since the first Start
    // would be lost.
    if (running_) return;
    running_ = true;
    startedAt_ = WallClock::UnixSeconds();
}
void Stopwatch::Stop() {
    if (!running_) return;
    // Runs add up: 2 s, a stop, then 3 s more gives 5 until Reset.
    accumulated_ += WallClock::UnixSeconds() - startedAt_;
    running_ = false;
}
void Stopwatch::Reset() {
    running_ = false;
    accumulated_ = 0.0;
}
double Stopwatch::ElapsedSeconds() const {
    return accumulated_ + (running_ ? WallClock::UnixSeconds() - startedAt_ : 0.0);
}

}  // namespace Engine
