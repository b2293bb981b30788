/*
 * Answers which rectangle of the screen is usable and tells subscribers when it moves. One
 * function-local state holds the mode, its data and the last rectangle reported. The setters store
 * a mode and poll at once; the rectangle is worked out anew on each query, so a resized screen is
 * noticed at the next poll.
 */
#include "engine/ui/SafeArea.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"

namespace Engine::UI {
namespace {
enum class Mode { Whole, Fixed, Insets };
struct State {
    Mode mode = Mode::Whole;
    Rect fixed;
    int insets[4] = {0, 0, 0, 0};  // left, top, right, bottom
    Rect reported;
    bool hasReported = false;
    Event<Rect> changed;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

Rect SafeArea::rect() {
    const State& s = S();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    switch (s.mode) {
        case Mode::Fixed: return s.fixed;
        case Mode::Insets: {
            // The origin is at the bottom, so the bottom inset gives y0. On a 100 by 200 screen,
            // insets 10, 20, 10, 30 give x 10 to 90 and y 30 to 180. Oversized insets collapse to
            // zero size, never a negative one.
            const float x0 = std::min(static_cast<float>(s.insets[0]), w);
            const float y0 = std::min(static_cast<float>(s.insets[3]), h);
            const float x1 = std::max(x0, w - static_cast<float>(s.insets[2]));
            const float y1 = std::max(y0, h - static_cast<float>(s.insets[1]));
            return Rect::MinMax(x0, y0, x1, y1);
        }
        case Mode::Whole: break;
    }
    return {0.0f, 0.0f, w, h};
}

void SafeArea::Set(Rect safe) {
    S().mode = Mode::Fixed;
    S().fixed = safe;
    Poll();
}

void SafeArea::SetInsets(int left, int top, int right, int bottom) {
    State& s = S();
    s.mode = Mode::Insets;
    s.insets[0] = std::max(left, 0);
    s.insets[1] = std::max(top, 0);
    s.insets[2] = std::max(right, 0);
    s.insets[3] = std::max(bottom, 0);
    Poll();
}

void SafeArea::Reset() {
    S().mode = Mode::Whole;
    Poll();
}

Event<Rect>& SafeArea::changed() { return S().changed; }

void SafeArea::Poll() {
    State& s = S();
    const Rect r = rect();
    if (s.hasReported && r == s.reported) return;
    const bool first = !s.hasReported;
    s.reported = r;
    s.hasReported = true;
    // The first reading is the starting value, not a change.
    if (!first) s.changed.Raise(r);
}

}  // namespace Engine::UI
