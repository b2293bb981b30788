/*
 * Turns script text into a list of commands and carries them out between frames. Load and AddLine
 * check each line completely before queuing it, so syntax errors show up before anything runs.
 * After that, BeginFrame moves the virtual clock and Step runs commands until one has to wait for
 * a later frame. Pointer, touch, wheel and key commands are pushed into SDL's event queue, so a
 * command that sends input spans at least two Steps. The position within the script is held in
 * index_, started_ and phase_, and the first error recorded stops both loading and running.
 */
#include "engine/app/Driver.hpp"

#include <chrono>
#include "engine/content/ContentService.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Png.hpp"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/app/SceneDump.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraCapture.hpp"
#include "engine/render/Png.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Tasks.hpp"
#include "engine/render/Window.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Engine {
namespace {

// A callback that reports how much work of its kind is still pending, with the id that removes it.
struct Probe {
    int id;
    std::function<int()> fn;
};
// Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
// newer probe.
struct Probes {
    std::vector<Probe> list;
    int nextId = 1;
};
// Built on first use, so a probe can be registered even while other static objects are still being
// constructed.
Probes& P() {
    static Probes p;
    return p;
}

// Returns a view into the caller's text, which must outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return is stripped only at the end, so that scripts with Windows line endings
    // parse: "wait 1\r" becomes "wait 1".
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Splits on runs of spaces and tabs, so no empty words come out. The words are views into `s`.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Accepts a number only when it takes up the whole word, so "5px" is refused. from_chars ignores
// the locale, so the decimal separator is a point on every machine.
bool Number(std::string_view s, double& out) {
    // from_chars does not take a leading plus sign itself.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan"; the isfinite test keeps them out of the times and
    // coordinates.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Whole numbers only: "2.5" fails because parsing stops at the point, and a value too large for
// long long fails through `ec`.
bool Count(std::string_view s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Roots of every loaded scene, then the survivors'.
std::vector<GameObject*> AllSceneRoots() {
    std::vector<GameObject*> roots;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (Scene* s = SceneManager::GetSceneAt(i))
            roots.insert(roots.end(), s->GetRootGameObjects().begin(), s->GetRootGameObjects().end());
    // Objects that survive scene changes live in a scene of their own, which the loop by index is
    // not relied on to return.
    if (Scene* s = SceneManager::DontDestroyOnLoadScene())
        roots.insert(roots.end(), s->GetRootGameObjects().begin(), s->GetRootGameObjects().end());
    return roots;
}

// The '*' stands for one whole name; it is not a pattern within a name, so "Item*" matches only an
// object called exactly that.
bool NameMatches(const GameObject* go, std::string_view segment) { return segment == "*" || go->name() == segment; }

// Every object the path names, in hierarchy order; inactive ones included.
std::vector<GameObject*> FindByPath(std::string_view path) {
    std::vector<std::string_view> segments;
    while (true) {
        size_t slash = path.find('/');
        segments.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    std::vector<GameObject*> level;
    for (GameObject* r : AllSceneRoots())
        if (NameMatches(r, segments[0])) level.push_back(r);
    // Once a level is empty it stays empty, so a path that breaks off midway gives an empty
    // result.
    for (size_t i = 1; i < segments.size(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* go : level)
            for (Transform* c : go->transform()->children())
                if (NameMatches(c->gameObject(), segments[i])) next.push_back(c->gameObject());
        level.swap(next);
    }
    return level;
}

// Objects of that name, breadth first over every scene.
std::vector<GameObject*> FindByName(std::string_view name) {
    std::vector<GameObject*> out;
    // The vector serves as the queue: children are appended while the index moves forward, which
    // visits all roots before any child. The loop must go by index, since push_back may move the
    // storage.
    std::vector<GameObject*> queue = AllSceneRoots();
    for (size_t i = 0; i < queue.size(); ++i) {
        GameObject* go = queue[i];
        if (go->name() == name) out.push_back(go);
        for (Transform* c : go->transform()->children()) queue.push_back(c->gameObject());
    }
    return out;
}

// Used for messages. The classic locale keeps the decimal point, and stream formatting prints 540
// as "540" where std::to_string would give "540.000000".
std::string Format(double v) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << v;
    return os.str();
}

}  // namespace

Driver::Driver(Window* window) : window_(window) {}

// Keeps only the first error, since later ones may just follow from it. A non-empty error_ is what
// failed() tests, so this call also stops the driver. It returns false so that callers can fail
// and return in one statement.
bool Driver::Fail(int line, const std::string& reason) {
    if (error_.empty()) error_ = "script: line " + std::to_string(line) + ": " + reason;
    return false;
}

// The same as Fail, for functions that return a Result.
Driver::Result Driver::Failed(int line, const std::string& reason) {
    Fail(line, reason);
    return Result::Fail;
}

// Feeds the text to AddLine line by line. Line numbers carry on from earlier calls, so text loaded
// second is not numbered from 1 again.
bool Driver::Load(std::string_view text) {
    while (!text.empty()) {
        size_t nl = text.find('\n');
        if (!AddLine(text.substr(0, nl))) return false;
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return true;
}

// Read errors go to ioError and leave error_ untouched, so the driver does not count as failed
// when the file could not be read.
bool Driver::LoadFile(const std::string& path, std::string& ioError) {
    FileData data = ReadFile(path);
    if (!data) {
        ioError = "cannot read the script: " + data.error;
        return false;
    }
    return Load(*data.bytes);
}

// Parses one line into a Command and queues it. Blank and comment lines succeed without queuing
// anything.
bool Driver::AddLine(std::string_view raw) {
    // Counted before any early return, so that blank, comment and refused lines keep the numbering
    // in step with the file.
    const int line = ++lines_;
    if (failed()) return false;
    std::string_view text = raw;
    // The comment is cut off before anything else is parsed, so a '#' cannot be part of a file
    // name or an object path.
    if (size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    text = Trim(text);
    if (text.empty()) return true;

    // The text is not empty after trimming, so there is at least one word and words[0] is valid.
    auto words = Words(text);
    const std::string name(words[0]);
    const size_t args = words.size() - 1;
    // The rest of the line after the command, so that a path may hold spaces.
    const std::string rest(Trim(text.substr(words[0].size())));

    static const std::map<std::string, Kind> kinds = {
        {"wait", Kind::Wait},
        {"frames", Kind::Frames},
        {"down", Kind::Down},
        {"move", Kind::Move},
        {"up", Kind::Up},
        {"tap", Kind::Tap},
        {"key", Kind::KeyBack},
        {"pause", Kind::Pause},
        {"resume", Kind::Resume},
        {"dump", Kind::Dump},
        {"screenshot", Kind::Screenshot},
        {"settle", Kind::Settle},
        {"quit", Kind::Quit},
        {"longtap", Kind::LongTap},
        {"drag", Kind::Drag},
        {"pinch", Kind::Pinch},
        {"wheel", Kind::Wheel},
        {"tapworld", Kind::TapWorld},
        {"click", Kind::Click},
        {"release", Kind::Release},
    };
    auto it = kinds.find(name);
    if (it == kinds.end()) return Fail(line, "unknown command '" + name + "'");
    Command c;
    c.kind = it->second;
    c.line = line;

    // Checks the number of arguments and, on a mismatch, records the expected form as the error.
    auto expectArgs = [&](size_t n, const char* form) {
        if (args == n) return true;
        return Fail(line, std::string("expected '") + form + "'");
    };
    switch (c.kind) {
        case Kind::Wait:
            if (!expectArgs(1, "wait SECONDS")) return false;
            if (!Number(words[1], c.x) || c.x < 0) return Fail(line, "bad number of seconds '" + rest + "'");
            break;
        case Kind::Frames:
            if (!expectArgs(1, "frames N")) return false;
            if (!Count(words[1], c.count) || c.count < 0) return Fail(line, "bad frame count '" + rest + "'");
            break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Tap:
        case Kind::LongTap:
        case Kind::TapWorld:
            // The joined string is a temporary, but it lives until the whole condition is
            // evaluated, so the pointer is good for the call.
            if (!expectArgs(2, (name + " X Y").c_str())) return false;
            if (!Number(words[1], c.x) || !Number(words[2], c.y)) return Fail(line, "bad point '" + rest + "'");
            break;
        case Kind::Drag:
            if (!expectArgs(5, "drag X1 Y1 X2 Y2 SECONDS")) return false;
            if (!Number(words[1], c.x) || !Number(words[2], c.y) || !Number(words[3], c.x2) || !Number(words[4], c.y2))
                return Fail(line, "bad points '" + rest + "'");
            if (!Number(words[5], c.amount) || c.amount < 0)
                return Fail(line, "bad number of seconds '" + std::string(words[5]) + "'");
            break;
        case Kind::Pinch:
        case Kind::Wheel: {
            const bool pinch = c.kind == Kind::Pinch;
            if (!expectArgs(3, pinch ? "pinch X Y FACTOR" : "wheel X Y STEPS")) return false;
            if (!Number(words[1], c.x) || !Number(words[2], c.y)) return Fail(line, "bad point '" + rest + "'");
            // A pinch factor scales the distance between the fingers, so it must be above 0. Wheel
            // steps may be negative or zero.
            if (!Number(words[3], c.amount) || (pinch && c.amount <= 0))
                return Fail(line, std::string(pinch ? "bad pinch factor '" : "bad wheel steps '") +
                                      std::string(words[3]) + "'");
            break;
        }
        case Kind::KeyBack:
            if (args != 1 || words[1] != "back") return Fail(line, "unknown key '" + rest + "' (known: back)");
            break;
        case Kind::Click:
            // Refuses paths with an empty segment, such as "/A", "A/" or "A//B", which would
            // otherwise be searched for as an object with an empty name.
            if (rest.empty() || rest.front() == '/' || rest.back() == '/' || rest.find("//") != std::string::npos)
                return Fail(line, "expected 'click PATH'");
            c.path = rest;
            break;
        case Kind::Screenshot:
        case Kind::Dump:
            if (rest.empty()) return Fail(line, "expected '" + name + " FILE'");
            c.path = rest;
            break;
        case Kind::Pause:
        case Kind::Resume:
        case Kind::Settle:
        case Kind::Quit:
        case Kind::Release:
            if (!expectArgs(0, name.c_str())) return false;
            break;
    }
    commands_.push_back(std::move(c));
    // A driver that had run out of commands goes on with the new one at its next Step.
    done_ = false;
    return true;
}

// Must come once a frame: script waits and gesture timing are measured on this clock alone, apart
// from the real-time limit of `settle`.
void Driver::BeginFrame() { clock_->Advance(FrameSeconds); }

// Commands that need no frame to pass run one after another in the same call. The loop ends when a
// command waits, fails or ends the script, or when the list runs out.
void Driver::Step() {
    while (!done_ && !failed()) {
        if (index_ >= commands_.size()) {
            done_ = true;
            return;
        }
        // Refers into commands_, so nothing that Run calls may append a command, as that could
        // move the storage.
        const Command& c = commands_[index_];
        Result r = Run(c, !started_);
        started_ = true;
        if (r == Result::Wait) return;
        if (r == Result::Fail) return;
        ++index_;
        // Reset for the next command: `first` in Run comes from started_, and the multi-step
        // commands expect phase_ to begin at 0.
        started_ = false;
        phase_ = 0;
        if (c.kind == Kind::Quit) {
            quit_ = true;
            done_ = true;
        }
        if (c.kind == Kind::Release) {
            // What follows it is never run.
            released_ = true;
            done_ = true;
        }
    }
}

// Queues a left-button press, a release or a motion at the command's point, given in screen pixels
// from the top left.
bool Driver::PushPointer(const Command& c, unsigned type) {
    if (!window_ || !window_->isOpen()) return Fail(c.line, "no window to send the pointer to");
    const int dw = window_->drawableWidth(), dh = window_->drawableHeight();
    // Valid points run from 0 up to, but not including, the size. This also refuses any finite
    // point when the drawable size is 0, before the divisions below.
    if (c.x < 0 || c.y < 0 || c.x >= dw || c.y >= dh)
        return Fail(c.line, "point " + Format(c.x) + " " + Format(c.y) + " is outside the " + std::to_string(dw) + "x" +
                                std::to_string(dh) + " screen");
    // Screen pixels to window coordinates; SDL's mouse events use the latter.
    const int wx = static_cast<int>(std::floor(c.x * window_->width() / dw));
    // Rounding down keeps the last pixel inside the window: with 1920 pixels over 960 window
    // units, y 1919 gives 959.5 and so 959, where rounding to nearest would give 960, just past
    // the edge.
    const int wy = static_cast<int>(std::floor(c.y * window_->height() / dh));
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.timestamp = SDL_GetTicks();
        e.motion.windowID = window_->id();
        e.motion.which = 0;
        // The button state comes from the last press or release sent, so a `move` between `down`
        // and `up` reads as a drag.
        e.motion.state = pointerDown_ ? SDL_BUTTON_LMASK : 0;
        e.motion.x = wx;
        e.motion.y = wy;
        e.motion.xrel = wx - pointerX_;
        e.motion.yrel = wy - pointerY_;
    } else {
        pointerDown_ = type == SDL_MOUSEBUTTONDOWN;
        e.button.timestamp = SDL_GetTicks();
        e.button.windowID = window_->id();
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = pointerDown_ ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
    }
    // Updated only after the event is filled in, because xrel and yrel need the previous position.
    // PushWheel reads these as well.
    pointerX_ = wx;
    pointerY_ = wy;
    if (SDL_PushEvent(&e) < 0) return Fail(c.line, std::string("cannot queue the event: ") + SDL_GetError());
    return true;
}

// Wraps a computed point in a Command, so that gestures go through the same bounds check and
// conversion as plain pointer commands.
bool Driver::PushPointerAt(int line, double x, double y, unsigned type) {
    Command c;
    c.line = line;
    c.x = x;
    c.y = y;
    return PushPointer(c, type);
}

// Queues one event for one finger. The finger id must stay the same from down to up for the events
// to belong to one touch.
bool Driver::PushFinger(int line, unsigned type, long long finger, double x, double y) {
    if (!window_ || !window_->isOpen()) return Fail(line, "no window to send the touch to");
    const double dw = window_->drawableWidth(), dh = window_->drawableHeight();
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = static_cast<SDL_TouchID>(TouchDeviceId);
    e.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
    // Touch positions are normalised to the window, top-left origin.
    e.tfinger.x = static_cast<float>(x / dw);
    e.tfinger.y = static_cast<float>(y / dh);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = window_->id();
    if (SDL_PushEvent(&e) < 0) return Fail(line, std::string("cannot queue the event: ") + SDL_GetError());
    return true;
}

// Sends the wheel event at the last pointer position, so the pointer has to be moved to the target
// first.
bool Driver::PushWheel(int line, double steps) {
    if (!window_ || !window_->isOpen()) return Fail(line, "no window to send the wheel to");
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.timestamp = SDL_GetTicks();
    e.wheel.windowID = window_->id();
    e.wheel.which = 0;
    // The whole-step field is rounded while preciseY keeps the fraction: 0.4 steps gives 0 here
    // and 0.4 there.
    e.wheel.y = static_cast<Sint32>(std::lround(steps));
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseY = static_cast<float>(steps);
    e.wheel.mouseX = pointerX_;
    e.wheel.mouseY = pointerY_;
    if (SDL_PushEvent(&e) < 0) return Fail(line, std::string("cannot queue the event: ") + SDL_GetError());
    return true;
}

// Carries out the commands that last several frames or combine several events. phase_ says how far
// the gesture has come, and each return of Wait leaves the queued events for the next frame to
// take in.
Driver::Result Driver::RunGesture(const Command& c, double now) {
    // As in Run: a frame's time is not exact in binary.
    constexpr double slack = 1e-6;
    // Even the last event of a gesture waits a frame, so the next command sees its effect.
    auto sent = [](bool ok) { return ok ? Result::Wait : Result::Fail; };
    switch (c.kind) {
        case Kind::LongTap:
            if (phase_ == 0) {
                ++phase_;
                gestureStart_ = now;
                return sent(PushPointerAt(c.line, c.x, c.y, SDL_MOUSEBUTTONDOWN));
            }
            if (phase_ == 1) {
                // The release comes about 45 frames after the press, as 0.75 s at 60 frames a
                // second.
                if (now + slack < gestureStart_ + LongTapSeconds) return Result::Wait;
                ++phase_;
                return sent(PushPointerAt(c.line, c.x, c.y, SDL_MOUSEBUTTONUP));
            }
            return Result::Done;
        case Kind::Drag: {
            if (phase_ == 0) {
                ++phase_;
                gestureStart_ = now;
                return sent(PushPointerAt(c.line, c.x, c.y, SDL_MOUSEBUTTONDOWN));
            }
            if (phase_ == 2) return Result::Done;
            // One step a frame; the last reaches the end point and lifts there.
            const double f = c.amount > 0 ? std::min(1.0, (now - gestureStart_ + slack) / c.amount) : 1.0;
            // A drag from x 100 to 400 over 1 s is at about 250 thirty frames after the press.
            // With 0 seconds it jumps to the end point on the next frame.
            const double x = c.x + (c.x2 - c.x) * f, y = c.y + (c.y2 - c.y) * f;
            // The bounds check applies to each step as it is sent, so an end point off the screen
            // fails only once the drag gets there.
            if (!PushPointerAt(c.line, x, y, SDL_MOUSEMOTION)) return Result::Fail;
            if (f < 1.0) return Result::Wait;
            ++phase_;
            return sent(PushPointerAt(c.line, c.x2, c.y2, SDL_MOUSEBUTTONUP));
        }
        case Kind::Pinch: {
            if (phase_ == 2) return Result::Done;
            if (!window_ || !window_->isOpen()) return Failed(c.line, "no window to send the touch to");
            const double dw = window_->drawableWidth(), dh = window_->drawableHeight();
            if (c.x < 0 || c.y < 0 || c.x >= dw || c.y >= dh)
                return Failed(c.line, "point " + Format(c.x) + " " + Format(c.y) + " is outside the " + Format(dw) +
                                          "x" + Format(dh) + " screen");
            // The fingers are never more than 0.4 of the shorter side apart.
            const double half0 = 0.2 * std::min(dw, dh) / std::max(1.0, c.amount);
            if (phase_ == 0) {
                ++phase_;
                gestureStart_ = now;
                return sent(PushFinger(c.line, SDL_FINGERDOWN, 1, c.x - half0, c.y) &&
                            PushFinger(c.line, SDL_FINGERDOWN, 2, c.x + half0, c.y));
            }
            const double f = std::min(1.0, (now - gestureStart_ + slack) / PinchSeconds);
            // On a 1080x1920 screen a factor of 2 starts each finger 108 pixels from the centre
            // and ends at 216; a factor of 0.5 goes from 216 to 108. Dividing the start by factors
            // above 1 is what keeps the wider end within the limit.
            const double half = half0 * (1.0 + (c.amount - 1.0) * f);
            if (!PushFinger(c.line, SDL_FINGERMOTION, 1, c.x - half, c.y) ||
                !PushFinger(c.line, SDL_FINGERMOTION, 2, c.x + half, c.y))
                return Result::Fail;
            if (f < 1.0) return Result::Wait;
            ++phase_;
            return sent(PushFinger(c.line, SDL_FINGERUP, 1, c.x - half, c.y) &&
                        PushFinger(c.line, SDL_FINGERUP, 2, c.x + half, c.y));
        }
        case Kind::Wheel:
            if (phase_ == 1) return Result::Done;
            ++phase_;
            // The motion goes first because PushWheel takes its position from the pointer.
            return sent(PushPointerAt(c.line, c.x, c.y, SDL_MOUSEMOTION) && PushWheel(c.line, c.amount));
        case Kind::TapWorld: {
            if (phase_ == 2) return Result::Done;
            if (phase_ == 0) {
                // The point is converted once, at the press. The release reuses it, so a camera
                // that moves in between does not turn the tap into a drag.
                Camera* camera = Camera::main();
                if (!camera) return Failed(c.line, "no main camera to place the world point");
                if (!window_ || !window_->isOpen()) return Failed(c.line, "no window to send the pointer to");
                const Vector3 s = camera->WorldToScreenPoint({static_cast<float>(c.x), static_cast<float>(c.y), 0.0f});
                // Screen pixels have their origin at the bottom left; commands at the top left.
                tapX_ = s.x;
                // On a screen 1920 pixels high, a height of 480 from the bottom becomes 1440 from
                // the top.
                tapY_ = window_->drawableHeight() - s.y;
            }
            const bool press = phase_ == 0;
            ++phase_;
            return sent(PushPointerAt(c.line, tapX_, tapY_, press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP));
        }
        default: return Result::Done;
    }
}

// The back key is sent as Escape, with both scancode and key symbol set so that handlers reading
// either one see it.
bool Driver::PushKey(const Command& c, unsigned type) {
    if (!window_ || !window_->isOpen()) return Fail(c.line, "no window to send the key to");
    SDL_Event e{};
    e.type = type;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = window_->id();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = 0;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.mod = KMOD_NONE;
    if (SDL_PushEvent(&e) < 0) return Fail(c.line, std::string("cannot queue the event: ") + SDL_GetError());
    return true;
}

// Advances one command and is called again on later frames while it returns Wait. `first` is true
// only on the first call for a command, which is when deadlines and counters are set.
Driver::Result Driver::Run(const Command& c, bool first) {
    const double now = clock_->Seconds();
    // A frame's time is not exact in binary; do not let the sum's rounding cost a frame.
    constexpr double slack = 1e-6;
    switch (c.kind) {
        case Kind::Wait:
            if (first) until_ = now + c.x;
            return now + slack >= until_ ? Result::Done : Result::Wait;
        case Kind::Frames:
            // With `frames 2`, two calls count down and wait and the third returns Done, so the
            // next command runs two frames later. With 0 no frame passes.
            if (first) framesLeft_ = c.count;
            if (framesLeft_ == 0) return Result::Done;
            --framesLeft_;
            return Result::Wait;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: {
            // The event is pushed now and taken in by the next frame; the command ends after it.
            if (!first) return Result::Done;
            unsigned type = c.kind == Kind::Down   ? SDL_MOUSEBUTTONDOWN
                            : c.kind == Kind::Move ? SDL_MOUSEMOTION
                                                   : SDL_MOUSEBUTTONUP;
            return PushPointer(c, type) ? Result::Wait : Result::Fail;
        }
        case Kind::Tap:
        case Kind::KeyBack: {
            // Press, release and completion fall in three successive Steps, so the app sees the
            // two events in different frames.
            if (phase_ == 2) return Result::Done;
            const bool press = phase_ == 0;
            ++phase_;
            bool ok = c.kind == Kind::Tap ? PushPointer(c, press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP)
                                          : PushKey(c, press ? SDL_KEYDOWN : SDL_KEYUP);
            return ok ? Result::Wait : Result::Fail;
        }
        case Kind::Pause:
        case Kind::Resume: World::Get().SendApplicationPause(c.kind == Kind::Pause); return Result::Done;
        case Kind::Screenshot: {
            if (!window_ || !window_->isOpen()) return Failed(c.line, "no window to take a screenshot of");
            // Step runs after drawing, so this reads the frame just drawn. Input sent earlier in
            // the same Step is not in it yet.
            Image img = window_->ReadPixels();
            if (img.empty()) return Failed(c.line, "cannot read the frame back");
            std::string png = Png::Encode(img);
            if (png.empty()) return Failed(c.line, "cannot encode the screenshot");
            FileResult w = AtomicWrite(c.path, png);
            if (!w) return Failed(c.line, w.error);
            return Result::Done;
        }
        case Kind::Dump: {
            FileResult w = AtomicWrite(c.path, SceneDump::Text());
            if (!w) return Failed(c.line, w.error);
            return Result::Done;
        }
        case Kind::Settle: {
            // Unpaced, the limit holds in script time and in real time both.
            const auto realNow = std::chrono::steady_clock::now();
            // Both deadlines are set on the first call, although the real-time one matters only
            // when the run is unpaced.
            if (first) {
                until_ = now + SettleLimitSeconds;
                settleRealUntil_ = realNow + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(SettleLimitSeconds));
            }
            int pending = PendingCount();
            if (pending == 0) return Result::Done;
            // Reaching the limit is a warning, not a failure: the script goes on with the work
            // still pending.
            if (now + slack >= until_ && (!unpaced_ || realNow >= settleRealUntil_)) {
                LogWarning("script: line " + std::to_string(c.line) + ": settle: " + std::to_string(pending) +
                           " still pending after " + Format(SettleLimitSeconds) + " s");
                return Result::Done;
            }
            return Result::Wait;
        }
        case Kind::Quit:
        case Kind::Release: return Result::Done;
        case Kind::LongTap:
        case Kind::Drag:
        case Kind::Pinch:
        case Kind::Wheel:
        case Kind::TapWorld: return RunGesture(c, now);
        case Kind::Click: return RunClick(c);
    }
    return Result::Done;
}

// Finds the object and sends the press in phase 0, releases in phase 1 and finishes in phase 2.
Driver::Result Driver::RunClick(const Command& c) {
    if (phase_ == 2) return Result::Done;
    if (phase_ == 0) {
        if (!window_ || !window_->isOpen()) return Failed(c.line, "no window to send the pointer to");
        const bool bare = c.path.find('/') == std::string::npos;
        const std::vector<GameObject*> found = bare ? FindByName(c.path) : FindByPath(c.path);
        GameObject* target = nullptr;
        // Inactive objects are passed over, so a hidden duplicate earlier in the search order does
        // not block a visible one.
        for (GameObject* go : found)
            if (go->activeInHierarchy()) {
                target = go;
                break;
            }
        if (!target) {
            // The search includes inactive objects, which lets the error tell a missing object
            // from a hidden one.
            if (found.empty()) return Failed(c.line, "click: no object '" + c.path + "'");
            return Failed(c.line, "click: '" + c.path + "' is inactive");
        }
        Rect r;
        if (!target->transform()->ScreenRect(r)) return Failed(c.line, "click: '" + c.path + "' is not on a canvas");
        const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const auto hits = UI::EventSystem::RaycastAll(centre);
        // Only the first hit is compared with the target. With no hit at all the tap is still
        // sent.
        if (!hits.empty()) {
            Transform* top = hits.front().gameObject->transform();
            Transform* t = target->transform();
            // Its own graphics, its children's, or those of the parent it lies on take the tap.
            if (!top->IsChildOf(t) && !t->IsChildOf(top))
                return Failed(c.line, "click: '" + c.path + "' is covered by '" + hits.front().gameObject->name() +
                                          "' at its centre");
        }
        // Screen pixels have their origin at the bottom left; commands at the top left.
        tapX_ = centre.x;
        // Kept for the release, which lands on the same point even if the object has moved or gone
        // by then.
        tapY_ = window_->drawableHeight() - centre.y;
    }
    const bool press = phase_ == 0;
    ++phase_;
    return PushPointerAt(c.line, tapX_, tapY_, press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP) ? Result::Wait
                                                                                                : Result::Fail;
}

// Returns the id to pass to RemovePendingProbe. The probe stays registered until then, so whatever
// it captures must live as long.
int Driver::AddPendingProbe(std::function<int()> probe) {
    auto& p = P();
    p.list.push_back({p.nextId, std::move(probe)});
    return p.nextId++;
}

// An id that is not in the list is ignored, so removing twice does no harm.
void Driver::RemovePendingProbe(int id) {
    auto& l = P().list;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].id == id) {
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

int Driver::PendingCount() {
    // Scene loads, running tasks, requests in flight and results posted for the next frame.
    int n = SceneManager::pendingCount() + Tasks::pendingCount() + MainThread::pendingCount() + Http::pendingCount() +
            Png::pendingEncodes() + CameraCapture::activeCount() + ContentService::pendingCount();
    // Probes are called from a copy, so one that adds or removes probes does not disturb the loop.
    // A probe removed during the pass may still be called once.
    auto copy = P().list;
    for (auto& p : copy)
        if (p.fn) n += p.fn();
    return n;
}

}  // namespace Engine
