#pragma once
// The colouring scene's camera object, as the scene builds it, on the input tests' virtual
// clock and 400x800 screen (aspect 0.5), fitted to a 10 x 10 picture unless a test fits again.
#include <vector>

#include "InputTestSupport.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/scenes/ColoringCameraBuilder.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace CameraTest {

struct Recorder {
    std::vector<Engine::Vector2> taps;
    std::vector<float> tapOffsets;
    std::vector<float> progress;
    std::vector<Engine::Vector2> longTaps;
    std::vector<Engine::Vector2> starts;
    std::vector<float> startScales;
    std::vector<bool> zoomButton;
    std::vector<float> zoomFactors;

    void Listen(Tintora::Coloring::CustomTouchCamera& c) {
        using Engine::Vector2;
        c.onTap.Subscribe([this](Vector2 p, float o) {
            taps.push_back(p);
            tapOffsets.push_back(o);
        });
        c.onLongTapProgress.Subscribe([this](float p) { progress.push_back(p); });
        c.onLongTap.Subscribe([this](Vector2 p) { longTaps.push_back(p); });
        c.onLongTapStart.Subscribe([this](Vector2 p, float s) {
            starts.push_back(p);
            startScales.push_back(s);
        });
        c.updateZoomButton.Subscribe([this](bool b) { zoomButton.push_back(b); });
        c.updateZoomAction.Subscribe([this](float f) { zoomFactors.push_back(f); });
    }
};

class CameraFixture : public InputTest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        built = Tintora::Scenes::BuildColoringCamera();
        touch = built.touchCamera;
        cam = touch->cam.get();
        recorder.Listen(*touch);
        Frame();
        ASSERT_TRUE(touch->inputController);
        touch->Init({10, 10});
    }

    Engine::Vector3 Position() const { return cam->transform()->position(); }
    float Size() const { return cam->orthographicSize; }
    bool InsideBounds(float tolerance = 1e-3f) const {
        const Engine::Vector3 p = Position();
        return p.x >= touch->boundaryMin.x - tolerance && p.x <= touch->boundaryMax.x + tolerance &&
               p.y >= touch->boundaryMin.y - tolerance && p.y <= touch->boundaryMax.y + tolerance;
    }

    // A mouse drag: across the drag distance in its first step, then `by` pixels further in
    // `steps` frames; lifted at once (a fling) or after resting.
    void DragBy(Engine::Vector2 from, Engine::Vector2 by, int steps, bool restBeforeLift) {
        Down(from.x, from.y);
        Frame();
        const Engine::Vector2 p = from + by.Normalized() * 30.0f;
        Move(p.x, p.y);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            const Engine::Vector2 q = p + by * (static_cast<float>(i) / static_cast<float>(steps));
            Move(q.x, q.y);
            Frame();
        }
        if (restBeforeLift) Hold(0.2);
        Up(p.x + by.x, p.y + by.y);
        Frame();
    }

    // Two fingers either side of the centre, spread to `factor` times their distance.
    void Pinch(Engine::Vector2 centre, float halfSpan, float factor, int steps) {
        Finger(SDL_FINGERDOWN, 1, centre.x - halfSpan, centre.y);
        Finger(SDL_FINGERDOWN, 2, centre.x + halfSpan, centre.y);
        Frame();
        float h = halfSpan;
        for (int i = 1; i <= steps; ++i) {
            h = halfSpan * (1.0f + (factor - 1.0f) * static_cast<float>(i) / static_cast<float>(steps));
            Finger(SDL_FINGERMOTION, 1, centre.x - h, centre.y);
            Finger(SDL_FINGERMOTION, 2, centre.x + h, centre.y);
            Frame();
        }
        Finger(SDL_FINGERUP, 1, centre.x - h, centre.y);
        Finger(SDL_FINGERUP, 2, centre.x + h, centre.y);
        Frame();
    }

    Tintora::Scenes::ColoringCamera built;
    Tintora::Coloring::CustomTouchCamera* touch = nullptr;
    Engine::Camera* cam = nullptr;
    Recorder recorder;
};

}  // namespace CameraTest
