// A frame of a phone-sized canvas (a full-screen image and 300 cells) while the finish screen's
// two confetti bursts of 80 pieces fly over it, against the same canvas standing still; and the
// particle simulation's step and quad output for one burst alone.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSimulation.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiParticleSystem.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace {

// The two bursts mirror each other about 90 degrees: the left one's 56 to 82 becomes 98 to 124 on
// the right (180 - 82 and 180 - 56). The other settings are shared, so both sides cost about the
// same to simulate.
ParticleSettings Burst(bool left) {
    ParticleSettings s;
    s.burstCount = 80;
    s.emissionAngle = left ? ParticleSettings::Range{56, 82} : ParticleSettings::Range{98, 124};
    s.startSpeed = {2200, 4300};
    s.startLifetime = {2.2f, 3.0f};
    s.startSize = {30, 48};
    s.aspect = {0.45f, 0.7f};
    s.startRotation = {0, 360};
    s.spinSpeed = {160, 560};
    s.randomSpinDirection = true;
    s.gravity = 1100;
    s.damping = 1.6f;
    s.startColors = {Color::red(), Color::green(), Color::blue()};
    s.endColorOverLifetime = Color(1, 1, 1, 0);
    s.colorChangeStart = 0.7f;
    return s;
}

// The clock is the one Time runs on, so advancing it here moves the whole world. The burst
// pointers don't own their components: those belong to the world and are gone after
// World::Shutdown.
struct Scene {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    std::vector<UiParticleSystem*> bursts;
};

Scene Build(bool confetti) {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so each build starts from an empty world.
    World::Get().Shutdown();
    Scene scene;
    Time::Reset(scene.clock);
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {1440, 2560};
    auto add = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
        auto* rt =
            static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, canvas->transform())->transform());
        // With both anchors on one point the size delta is the element's full size, not an
        // addition to a stretched one.
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    };
    add("Back", {0.5f, 0.5f}, {0, 0}, {1440, 2560})->gameObject()->AddComponent<UI::Image>()->SetColor(Color::white());
    // 15 columns by 20 rows: cell 47 is in column 47 % 15 = 2 and row 47 / 15 = 3, at x = 60 + 2 *
    // 88 = 236 and y = 200 + 3 * 100 = 500.
    for (int i = 0; i < 300; ++i)
        add("Cell", {0, 0}, {60.0f + float(i % 15) * 88.0f, 200.0f + float(i / 15) * 100.0f}, {80, 80})
            ->gameObject()
            ->AddComponent<UI::Image>()
            ->SetColor(Color(float(i % 5) / 5.0f, 0.6f, 0.9f));
    if (confetti)
        for (bool left : {true, false}) {
            RectTransform* rt =
                add(left ? "ConfettiLeft" : "ConfettiRight", {left ? 0.0f : 1.0f, 0.0f}, {0, 420}, {10, 10});
            auto* ps = rt->gameObject()->AddComponent<UiParticleSystem>();
            // The cast assigns just the settings base of the component and leaves the rest of it
            // as it was created.
            static_cast<ParticleSettings&>(*ps) = Burst(left);
            // CanvasFrame starts the bursts itself, inside the timed loop.
            ps->playOnAwake = false;
            scene.bursts.push_back(ps);
        }
    return scene;
}

// The clock must advance before BeginFrame for the frame to see the new time. It moves by a fixed
// 1/60 s however long the frame really took, so the motion is the same on a slow machine. Without
// glFinish the time would cover handing the commands to the driver, not the drawing.
void RunFrame(Window* w, Scene& scene) {
    scene.clock->Advance(1.0 / 60.0);
    Time::BeginFrame();
    World::Get().Step();
    Renderer::RenderFrame(w->drawableWidth(), w->drawableHeight());
    glFinish();
}

void CanvasFrame(benchmark::State& state, bool confetti) {
    Window* w = BenchSupport::HeadlessWindow(540, 960, "bench_confetti");
    if (!w) {
        state.SkipWithError("no GL");
        return;
    }
    Scene scene = Build(confetti);
    // Two untimed frames take the one-off work of a new scene out of the figures.
    RunFrame(w, scene);
    RunFrame(w, scene);
    for (auto _ : state) {
        // A new burst once the last has fallen, so every frame has pieces in the air.
        for (UiParticleSystem* ps : scene.bursts)
            if (!ps->isPlaying()) ps->Play();
        RunFrame(w, scene);
    }
    // The pointers in scene.bursts dangle from here on and must not be used.
    World::Get().Shutdown();
}

void BM_CanvasFrame_Still(benchmark::State& state) { CanvasFrame(state, false); }
BENCHMARK(BM_CanvasFrame_Still)->Unit(benchmark::kMicrosecond);

void BM_CanvasFrame_WithConfetti(benchmark::State& state) { CanvasFrame(state, true); }
BENCHMARK(BM_CanvasFrame_WithConfetti)->Unit(benchmark::kMicrosecond);

void BM_SimulationStepAndQuads_80(benchmark::State& state) {
    const ParticleSettings s = Burst(true);
    ParticleSimulation sim(1);
    sim.Play(s);
    float sum = 0;
    for (auto _ : state) {
        if (!sim.isPlaying()) sim.Play(s);
        sim.Step(s, 1.0f / 60.0f);
        // Summing something from each quad, and handing the sum to DoNotOptimize after the loop,
        // keeps the compiler from dropping the quad output as unused work.
        sim.Quads(s, [&](const Vector2(&q)[4], Color c) { sum += q[0].x + c.a; });
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SimulationStepAndQuads_80)->Unit(benchmark::kMicrosecond);

}  // namespace
