// The colouring camera during a two-finger pinch on a generated 2,000-layer picture at
// 1080x1920: a whole frame (input, camera, overlays, drawing), and the frame's input and camera
// work alone.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "bench/BenchSupport.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/View/FreeModeFrontMeshesManager.hpp"
#include "app/scenes/ColoringCameraBuilder.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Window.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/vector/VectorRenderer.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

// Both benchmarks build a PinchScreen, which clears the engine's global world, tweens and input
// before it sets up the camera, the picture and two held fingers. An iteration feeds new finger
// positions to Input, then runs the world for one frame of virtual time, with drawing optional.
// Because that state is global, two PinchScreens must not be alive at once.
constexpr int W = 1080, H = 1920;

bool OpenGl() { return BenchSupport::HeadlessWindow(64, 64, "bench_camera") != nullptr; }

// Takes pixels with y growing upwards and turns them into SDL's touch range of 0 to 1 with y
// growing downwards. For example, (540, 1440) is sent as (0.5, 0.25).
void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / W;
    e.tfinger.y = 1.0f - y / H;
    Input::Feed(e);
}

struct PinchScreen {
    std::shared_ptr<VirtualClock> clock;
    CustomTouchCamera* touch = nullptr;
    Camera* camera = nullptr;
    int frame = 0;

    PinchScreen() {
        World::Get().Shutdown();
        Tweens::Reset();
        Input::Reset();
        clock = std::make_shared<VirtualClock>();
        Time::Reset(clock);
        Screen::SetSize(W, H);
        touch = Tintora::Scenes::BuildColoringCamera().touchCamera;
        camera = touch->cam.get();
        // The window is only 64x64, so the camera draws into a texture of the full 1080x1920 size
        // instead.
        camera->targetTexture = std::make_shared<RenderTexture>(W, H);
        const auto asset = std::make_shared<VectorAsset>(BenchSupport::Picture2000());
        GameObject::Create("Picture")->AddComponent<VectorRenderer>()->SetAsset(asset);
        auto* meshes = GameObject::Create("FrontMeshesManager")->AddComponent<FreeModeFrontMeshesManager>();
        meshes->Init(*asset, nullptr);
        // A picture well under way: every third region coloured.
        for (int i = 0; i < 2000; i += 3)
            meshes->SetGradientToFrontMesh(i, {Color32(0, 160, 90, 255), Color32(240, 200, 0, 255)});
        Step(false);
        touch->Init({asset->canvas.width, asset->canvas.height});
        Finger(SDL_FINGERDOWN, 1, W / 2.0f - 150, H / 2.0f);
        Finger(SDL_FINGERDOWN, 2, W / 2.0f + 150, H / 2.0f);
        // The touches, at x 390 and 690, get a frame of their own, so the first measured move
        // already finds both fingers down.
        Step(false);
    }
    ~PinchScreen() {
        World::Get().Shutdown();
        Tweens::Reset();
        Routines::Reset();
        Input::Reset();
    }
    // The fingers spread and close again and drift, so every frame zooms and pans.
    void MoveFingers() {
        ++frame;
        const float t = static_cast<float>(frame) * 0.05f;
        // Half the gap stays between 30 and 270 pixels, so the fingers never meet or swap sides.
        // With the centre between x 340 and 740, both stay on the screen, from 70 to 1010.
        const float half = 150.0f + 120.0f * std::sin(t);
        const float cx = W / 2.0f + 200.0f * std::sin(t * 0.7f), cy = H / 2.0f + 300.0f * std::cos(t * 0.3f);
        Finger(SDL_FINGERMOTION, 1, cx - half, cy);
        Finger(SDL_FINGERMOTION, 2, cx + half, cy);
    }
    void Step(bool draw) {
        // Time moves by a fixed sixtieth of a second however long the frame really took, so the
        // speed of the machine doesn't change the motion.
        clock->Advance(1.0 / 60.0);
        Time::BeginFrame();
        World::Get().Step();
        if (draw) {
            camera->Render();
            // Waits for the GPU, otherwise the iteration could end with the drawing merely queued.
            glFinish();
        }
    }
};

void BM_PinchFrame2000Layers(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    PinchScreen s;
    for (auto _ : state) {
        s.MoveFingers();
        s.Step(true);
    }
    // Read after the last frame: 0 here means the run did not end in a pinch, so its time should
    // not be taken as the cost of one.
    state.counters["pinching"] = s.touch->isPinching ? 1 : 0;
    state.counters["scale"] = s.touch->GetScaleFactor();
}
BENCHMARK(BM_PinchFrame2000Layers)->Unit(benchmark::kMillisecond);

// The same frame without drawing: what the input, the camera and the scene's updates cost.
void BM_PinchFrameWithoutDrawing2000Layers(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    PinchScreen s;
    for (auto _ : state) {
        s.MoveFingers();
        s.Step(false);
    }
    state.counters["pinching"] = s.touch->isPinching ? 1 : 0;
}
BENCHMARK(BM_PinchFrameWithoutDrawing2000Layers)->Unit(benchmark::kMicrosecond);

}  // namespace
