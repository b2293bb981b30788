// The colouring screen's overlays on a generated 2,000-layer picture at 1080x1920: a frame with
// 10 fills animating, a tap to its first animated frame, and building the overlays. The frames
// are measured single-sampled (as a software GL's screen: fill edges blended by each overlay's
// fringe) and with 4x multisampling (as a GPU's screen: by the samples, no fringe), the
// multisampled ones including their resolve. BM_SmoothEdgesCost2000Layers prints what the
// smoothed edges cost a single-sampled frame: frames drawn as the screen draws them and frames
// with hard edges (no fringes, every white picture shape drawn beneath its fill) taken in turn in
// one run, as process CPU ms a frame and their ratio ("ratio"; "fringes_ratio" against hard
// edges over the picture as the screen now draws it).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchSupport.hpp"
#include "app/coloring/View/FreeModeFrontMeshesManager.hpp"
#include "app/coloring/View/FrontMeshesBatch.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Window.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/vector/VectorRenderer.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

bool OpenGl() { return BenchSupport::HeadlessWindow(64, 64, "bench_overlay") != nullptr; }

struct Screen {
    std::shared_ptr<VirtualClock> clock;
    Camera* camera = nullptr;
    VectorRenderer* picture = nullptr;
    FreeModeFrontMeshesManager* meshes = nullptr;
};

Screen MakeScreen(bool overlays = true, int samples = 1) {
    World::Get().Shutdown();
    Tweens::Reset();
    Screen s;
    s.clock = std::make_shared<VirtualClock>();
    Time::Reset(s.clock);
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -20});
    s.camera = camGo->AddComponent<Camera>();
    s.camera->SetEnabled(false);
    s.camera->backgroundColor = Color::white();
    s.camera->targetTexture = std::make_shared<RenderTexture>(1080, 1920, false, samples);
    auto asset = std::make_shared<VectorAsset>(BenchSupport::Picture2000());
    auto* picture = GameObject::Create("Picture");
    s.picture = picture->AddComponent<VectorRenderer>();
    s.picture->SetAsset(asset);
    s.meshes = GameObject::Create("FrontMeshesManager")->AddComponent<FreeModeFrontMeshesManager>();
    s.meshes->pictureRenderer = s.picture;
    if (overlays) s.meshes->Init(*asset, nullptr);
    return s;
}

void Step(Screen& s) {
    s.clock->Advance(1.0 / 60.0);
    Time::BeginFrame();
    World::Get().Step();
    s.camera->Render();
    // A multisampled target is resolved before anything shows it, as a window is at its swap.
    if (s.camera->targetTexture->samples() > 1) s.camera->targetTexture->Bind(0);
    glFinish();
}

void Fill(FreeModeFrontMeshesManager& m, int layer, float duration, bool atCentre = false) {
    const GradientColor c{Color32(255, 80, 0, 255), Color32(40, 0, 200, 255)};
    FrontMeshStruct back = m.CreateBackMesh(layer);
    m.SetGradientToBackMesh(back, m.GetGradientFrontMesh(layer));
    m.SetTapPositionToBackMesh(back, m.GetTapPositionFrontMesh(layer));
    m.SetGradientToFrontMesh(layer, c);
    const Rect b = m.FrontMeshes[static_cast<size_t>(layer)].Bounds;
    m.AnimateDissolve(back, layer, atCentre ? b.center() : b.min(), c, false, duration);
}

void BM_FrameWith10FillsAnimating2000Layers(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    // Args: every n-th layer already coloured (1: the whole picture); samples a pixel.
    Screen s = MakeScreen(true, static_cast<int>(state.range(1)));
    const int every = static_cast<int>(state.range(0));
    for (int i = 0; i < 2000; i += every)
        s.meshes->SetGradientToFrontMesh(i, {Color32(0, 160, 90, 255), Color32(0, 160, 90, 255)});
    // Fills long enough to stay animating through the whole run.
    for (int i = 0; i < 10; ++i) Fill(*s.meshes, 100 + i * 150, 1.0e6f);
    Step(s);
    for (auto _ : state) Step(s);
    state.counters["animating"] = s.meshes->AnimatingCount();
    World::Get().Shutdown();
    Tweens::Reset();
    Routines::Reset();
}
BENCHMARK(BM_FrameWith10FillsAnimating2000Layers)
    ->Args({7, 1})
    ->Args({7, 4})
    ->Args({1, 1})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond);

void BM_FrameIdle2000Layers(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    Screen s = MakeScreen(true, static_cast<int>(state.range(0)));
    Step(s);
    for (auto _ : state) Step(s);
    World::Get().Shutdown();
    Tweens::Reset();
}
BENCHMARK(BM_FrameIdle2000Layers)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void BM_SmoothEdgesCost2000Layers(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    // Arg: every n-th layer coloured (1: the whole picture); 10 fills animating, one sample.
    Screen s = MakeScreen(true, 1);
    const int every = static_cast<int>(state.range(0));
    for (int i = 0; i < 2000; i += every)
        s.meshes->SetGradientToFrontMesh(i, {Color32(0, 160, 90, 255), Color32(0, 160, 90, 255)});
    for (int i = 0; i < 10; ++i) Fill(*s.meshes, 100 + i * 150, 1.0e6f);
    FrontMeshesBatch* batch = s.meshes->batch();
    const std::shared_ptr<Material> fringe = batch->fringeMaterial();
    // 0: as the screen draws; 1: hard edges, the picture whole beneath (the frame before edges
    // were smoothed); 2: hard edges over the picture as the screen draws it (the fringes alone).
    auto draw = [&](int way) {
        batch->SetFringeMaterial(way == 0 ? fringe : nullptr);
        s.picture->SetCover(way == 1 ? nullptr : batch);
    };
    // Frame by frame in turn, so that whatever else loads the machine weighs on all three alike;
    // each way drawn once before (its first frame may upload indices).
    for (int way = 0; way < 3; ++way) {
        draw(way);
        Step(s);
    }
    double ms[3] = {0, 0, 0};
    int64_t frames = 0;
    for (auto _ : state) {
        for (int way = 0; way < 3; ++way) {
            draw(way);
            const double t0 = ProcessCpuMs();
            Step(s);
            ms[way] += ProcessCpuMs() - t0;
        }
        ++frames;
    }
    draw(0);
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["smooth_ms"] = ms[0] / n;
    state.counters["hard_ms"] = ms[1] / n;
    state.counters["ratio"] = ms[1] > 0 ? ms[0] / ms[1] : 0;
    state.counters["fringes_ratio"] = ms[2] > 0 ? ms[0] / ms[2] : 0;
    World::Get().Shutdown();
    Tweens::Reset();
    Routines::Reset();
}
BENCHMARK(BM_SmoothEdgesCost2000Layers)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

// What the picture costs without its overlays, for comparison.
void BM_FrameWithoutOverlays2000Layers(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    Screen s = MakeScreen(false);
    Step(s);
    for (auto _ : state) Step(s);
    World::Get().Shutdown();
}
BENCHMARK(BM_FrameWithoutOverlays2000Layers)->Unit(benchmark::kMillisecond);

// A tap's work (back mesh, own material, tween) plus the frame that follows it.
void BM_TapToFirstAnimatedFrame(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    Screen s = MakeScreen();
    Step(s);
    // Once: the very frame after the tap already differs at the tap point.
    {
        const int layer = 1020;
        const Rect b = s.meshes->FrontMeshes[layer].Bounds;
        Fill(*s.meshes, layer, 0.3f, true);
        Step(s);
        const Vector3 p = s.camera->WorldToScreenPoint({b.center().x, b.center().y, 0});
        const Image shot = s.camera->targetTexture->ReadPixels();
        const uint8_t* px = shot.Pixel(static_cast<int>(p.x), shot.height - 1 - static_cast<int>(p.y));
        state.counters["first_frame_changed"] = (px[0] != 255 || px[1] != 255 || px[2] != 255) ? 1 : 0;
        for (int i = 0; i < 30; ++i) Step(s);
    }
    double tapSeconds = 0;
    int64_t n = 0;
    int layer = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Fill(*s.meshes, layer, 0.3f);
        tapSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++n;
        Step(s);
        layer = (layer + 37) % 2000;
    }
    state.counters["tap_us"] = n ? tapSeconds / static_cast<double>(n) * 1e6 : 0;
    World::Get().Shutdown();
    Tweens::Reset();
}
BENCHMARK(BM_TapToFirstAnimatedFrame)->Unit(benchmark::kMillisecond);

void BM_InstantiateMeshes2000Layers(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    Screen s = MakeScreen();
    const VectorAsset asset = BenchSupport::Picture2000();
    for (auto _ : state) {
        s.meshes->Init(asset, nullptr);
        World::Get().Step();  // the previous overlays' deferred destruction
    }
    World::Get().Shutdown();
}
BENCHMARK(BM_InstantiateMeshes2000Layers)->Unit(benchmark::kMillisecond);

}  // namespace
