#pragma once
// The automation driver: runs a script of commands against the running app on a virtual clock
// that advances exactly one frame time a frame, so every run sees the same times.
//
//   wait SECONDS | frames N | down X Y | move X Y | up X Y | tap X Y | key back | pause | resume
//   screenshot FILE.png | dump FILE.json | settle | quit | release
//   longtap X Y | drag X1 Y1 X2 Y2 SECONDS | pinch X Y FACTOR | wheel X Y STEPS | tapworld X Y
//   click PATH
//
// longtap holds the pointer LongTapSeconds; drag moves it a step every frame; pinch puts two
// fingers of a touch screen either side of the point and spreads them to FACTOR times their
// distance over PinchSeconds (above 1 zooms in); wheel turns the wheel over the point (steps
// above 0 are away from the user); tapworld taps the screen point of a world point as the main
// camera shows it; click taps the centre of an active UI object found by its path of names from
// a root of any loaded scene ('*' matches any one name; a bare name is the first active object
// of that name, breadth first) and fails when the object is missing, inactive or covered there
// by another raycast target. release ends the script but not the app: the main loop goes on by
// itself, on the real clock, drawing only frames that change (to measure what a screen the
// script led to costs when left alone).
//
// One command a line, '#' starts a comment. Points are screen pixels with the origin at the top
// left, as read off a screenshot. Errors read "script: line N: <reason>".
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.hpp"

namespace Engine {

class Window;

class Driver {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;
    static constexpr double SettleLimitSeconds = 30.0;
    // Past the touch controller's default long-tap time of 0.5 s.
    static constexpr double LongTapSeconds = 0.75;
    static constexpr double PinchSeconds = 0.5;
    // The touch device the pinch fingers come from.
    static constexpr long long TouchDeviceId = 0x54494e54;

    // Pointer, key and screenshot commands need the window; the others run without one.
    explicit Driver(Window* window = nullptr);

    // Appends the commands of a script. On the first bad line returns false and error() says
    // which; nothing after it is taken.
    bool Load(std::string_view text);
    bool AddLine(std::string_view line);
    // Reads and loads a script file. An unreadable file gives false with `ioError` set; a bad
    // line gives false with error() set.
    bool LoadFile(const std::string& path, std::string& ioError);

    // The clock to give Time while the driver runs.
    const std::shared_ptr<VirtualClock>& clock() const { return clock_; }
    // Frames not paced at real time (--fast): the script's clock outruns the requests and
    // threads `settle` waits for, so its limit must also pass in real time.
    void SetUnpaced(bool unpaced) { unpaced_ = unpaced; }

    // Main loop, before Time::BeginFrame: one frame's time passes.
    void BeginFrame();
    // Main loop, after the frame is drawn and before it is shown: carries out commands until
    // one needs frames to pass.
    void Step();

    // Every command carried out (or `quit` reached).
    bool done() const { return done_; }
    bool quitCommanded() const { return quit_; }
    // `release` reached: the app runs on without the driver.
    bool released() const { return released_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    size_t commandCount() const { return commands_.size(); }

    // `settle` waits for scene loads, tasks and work posted to the main thread, and for whatever
    // the probes report (requests, downloads): each gives how many of its kind are pending.
    static int AddPendingProbe(std::function<int()> probe);
    static void RemovePendingProbe(int id);
    static int PendingCount();

private:
    enum class Kind {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Tap,
        KeyBack,
        Pause,
        Resume,
        Screenshot,
        Dump,
        Settle,
        Quit,
        LongTap,
        Drag,
        Pinch,
        Wheel,
        TapWorld,
        Click,
        Release,
    };
    struct Command {
        Kind kind = Kind::Quit;
        int line = 0;
        double x = 0, y = 0;
        double x2 = 0, y2 = 0;  // drag: the end point
        double amount = 0;      // drag: seconds; pinch: factor; wheel: steps
        long long count = 0;
        std::string path;
    };
    enum class Result { Done, Wait, Fail };

    bool Fail(int line, const std::string& reason);
    Result Failed(int line, const std::string& reason);
    Result Run(const Command& c, bool first);
    bool PushPointer(const Command& c, unsigned type);
    bool PushKey(const Command& c, unsigned type);
    bool PushPointerAt(int line, double x, double y, unsigned type);
    bool PushFinger(int line, unsigned type, long long finger, double x, double y);
    bool PushWheel(int line, double steps);
    Result RunGesture(const Command& c, double now);
    Result RunClick(const Command& c);

    Window* window_;
    std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>();
    std::vector<Command> commands_;
    int lines_ = 0;
    size_t index_ = 0;
    bool started_ = false;
    int phase_ = 0;
    long long framesLeft_ = 0;
    double until_ = 0.0;
    std::chrono::steady_clock::time_point settleRealUntil_{};
    bool unpaced_ = false;
    int pointerX_ = 0, pointerY_ = 0;  // window coordinates of the last pointer event
    bool pointerDown_ = false;
    double gestureStart_ = 0.0;
    double tapX_ = 0.0, tapY_ = 0.0;  // tapworld: the screen point
    bool done_ = false;
    bool quit_ = false;
    bool released_ = false;
    std::string error_;
};

}  // namespace Engine
