#pragma once
// A fresh world on a virtual clock with a 400x800 screen and no window (window coordinates are
// then screen pixels, y flipped), SDL events made by hand, and a journal of every signal of a
// touch-input controller.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/TouchInputController.hpp"
#include "engine/tween/Tweens.hpp"

namespace InputTest {

constexpr int ScreenW = 400;
constexpr int ScreenH = 800;

inline std::string Pt(Engine::Vector2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "%.0f,%.0f", p.x, p.y);
    return b;
}

// Every signal but the progress, one line each; the progress values go to their own list.
struct Journal {
    std::vector<std::string> lines;
    std::vector<float> progress;
    Engine::Vector2 lastMomentum;
    float lastPinchDistance = 0.0f, pinchStartDistance = 0.0f;
    Engine::Vector2 lastPinchCentre;
    int dragUpdates = 0, pinchUpdates = 0;

    void Listen(Engine::TouchInputController& c) {
        using Engine::Vector2;
        c.onInputClick.Subscribe([this](Vector2 p, bool dbl, bool lng) {
            lines.push_back("click " + Pt(p) + (dbl ? " double" : "") + (lng ? " long" : ""));
        });
        c.onDragStart.Subscribe(
            [this](Vector2 p, bool lng) { lines.push_back("dragstart " + Pt(p) + (lng ? " long" : "")); });
        c.onDragUpdate.Subscribe([this](Vector2, Vector2, Vector2) { ++dragUpdates; });
        c.onDragStop.Subscribe([this](Vector2 p, Vector2 m) {
            lastMomentum = m;
            lines.push_back("dragstop " + Pt(p));
        });
        c.onPinchStart.Subscribe([this](Vector2 p, float d) {
            pinchStartDistance = d;
            lines.push_back("pinchstart " + Pt(p));
        });
        c.onPinchUpdate.Subscribe([this](Vector2 p, float d, float) {
            lastPinchCentre = p;
            lastPinchDistance = d;
            ++pinchUpdates;
        });
        c.onPinchStop.Subscribe([this] { lines.push_back("pinchstop"); });
        c.onLongTapProgress.Subscribe([this](float p, Vector2) { progress.push_back(p); });
        c.onFingerDown.Subscribe([this](Vector2 p) { lines.push_back("fingerdown " + Pt(p)); });
        c.onFingerUp.Subscribe([this] { lines.push_back("fingerup"); });
        c.onLongTapStop.Subscribe([this] { lines.push_back("longtapstop"); });
    }
    std::vector<std::string> Take() {
        auto l = lines;
        lines.clear();
        return l;
    }
};

class InputFixture : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    void SetUp() override {
        Engine::World::Get().Shutdown();
        Engine::Tweens::Reset();
        clock = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock);
        Engine::Input::Reset();
        Engine::Screen::SetSize(ScreenW, ScreenH);
        Frame();  // the first frame has no delta
    }
    void TearDown() override {
        Engine::World::Get().Shutdown();
        Engine::Tweens::Reset();
        Engine::Input::Reset();
    }

    void Frame() {
        clock->Advance(FrameSeconds);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames for about this long (the first of them takes in what was fed).
    void Hold(double seconds) { Frames(static_cast<int>(seconds / FrameSeconds + 0.5)); }

    Engine::TouchInputController* AddController() {
        auto* c = Engine::GameObject::Create("Touch")->AddComponent<Engine::TouchInputController>();
        journal.Listen(*c);
        return c;
    }

    // --- events at screen points (bottom-left origin) ---
    static void Feed(const SDL_Event& e) { Engine::Input::Feed(e); }
    static SDL_Event Button(Uint32 type, float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(std::lround(x));
        e.button.y = static_cast<Sint32>(std::lround(ScreenH - y));
        return e;
    }
    static void Down(float x, float y) { Feed(Button(SDL_MOUSEBUTTONDOWN, x, y)); }
    static void Up(float x, float y) { Feed(Button(SDL_MOUSEBUTTONUP, x, y)); }
    static void Move(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(std::lround(x));
        e.motion.y = static_cast<Sint32>(std::lround(ScreenH - y));
        Feed(e);
    }
    static void Wheel(float steps) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(steps);
        e.wheel.preciseY = steps;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Feed(e);
    }
    static void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Feed(e);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / ScreenW;
        e.tfinger.y = 1.0f - y / ScreenH;
        Feed(e);
    }
    // A press held about this long, then released where it went down.
    void Press(float x, float y, double seconds) {
        Down(x, y);
        Hold(seconds);
        Up(x, y);
        Frame();
    }

    std::shared_ptr<Engine::VirtualClock> clock;
    Journal journal;
};

}  // namespace InputTest
