#pragma once
// A finger scripted through real SDL mouse events, one frame per step, on the virtual clock.
// Points are screen pixels with the origin at the bottom left; `height` is the screen's.
#include <SDL.h>

#include <functional>

#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"

namespace PointerScript {

class Finger {
public:
    Finger(int height, std::function<void()> frame) : height_(height), frame_(std::move(frame)) {}

    void Down(Engine::Vector2 p) { Send(SDL_MOUSEBUTTONDOWN, p); }
    void Move(Engine::Vector2 p) { Send(SDL_MOUSEMOTION, p); }
    void Up(Engine::Vector2 p) { Send(SDL_MOUSEBUTTONUP, p); }
    void Tap(Engine::Vector2 p) {
        Down(p);
        Up(p);
    }
    // Press, move there in `steps` frames, hold still `hold` frames, release.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 8, int hold = 20) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        for (int i = 0; i < hold; ++i) Move(to);
        Up(to);
    }

private:
    void Send(Uint32 type, Engine::Vector2 p) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(p.x), y = height_ - static_cast<int>(p.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        Engine::Input::Feed(e);
        frame_();
    }
    int height_;
    std::function<void()> frame_;
};

}  // namespace PointerScript
