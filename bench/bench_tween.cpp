// One frame of tweening at the app's full load (1,250 tweens, its tween capacity): plain float
// tweens, and Transform position tweens, which also pay for the transform updates.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace {
constexpr int TweenCount = 1250;
// Passed as both time arguments of Step, so each iteration advances the tweens by the same amount
// however fast the machine is.
constexpr float FrameSeconds = 1.0f / 60.0f;

void BM_StepFloatTweens(benchmark::State& state) {
    Tweens::Reset();
    Tweens::SetCapacity(TweenCount, 10);
    std::vector<float> values(TweenCount);
    // The lambdas hold a reference to their own element, so the vector must not grow or move while
    // the tweens live. One pass lasts 2 s, or 120 steps; the -1 loops keep the load up over longer
    // runs.
    for (float& v : values)
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) {
        Tweens::Step(FrameSeconds, FrameSeconds);
        benchmark::DoNotOptimize(values.data());
    }
    // Counted before Reset, which would leave nothing to count.
    state.counters["tweens"] = static_cast<double>(Tweens::TotalPlaying());
    Tweens::Reset();
}
BENCHMARK(BM_StepFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_StepTransformPositionTweens(benchmark::State& state) {
    Tweens::Reset();
    Tweens::SetCapacity(TweenCount, 10);
    for (int i = 0; i < TweenCount; ++i) {
        GameObject* go = GameObject::Create("Mover");
        Tweens::Move(go->transform(), {static_cast<float>(i), 10.0f, 0.0f}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Tweens::Step(FrameSeconds, FrameSeconds);
    state.counters["tweens"] = static_cast<double>(Tweens::TotalPlaying());
    // The tweens go before the world, because they move transforms that the world's shutdown takes
    // down.
    Tweens::Reset();
    World::Get().Shutdown();
}
BENCHMARK(BM_StepTransformPositionTweens)->Unit(benchmark::kMicrosecond);
}  // namespace
