// The eyedropper's pick on a generated 5,000-layer picture: the hit test without tolerance and
// the read of the layer's stored colour, as a release over the picture runs it; and the loupe's
// per-frame read of the colour under the finger.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Tools/PipetteManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

constexpr int Cols = 50, Rows = 100;

// 5,000 twelve-sided regions on a 50 x 100 grid, a portrait picture of height 10.
std::shared_ptr<VectorAsset> Picture5000() {
    auto asset = std::make_shared<VectorAsset>();
    asset->canvas = Rect(-2.5f, -5, 5, 10);
    const float cw = 5.0f / Cols, ch = 10.0f / Rows;
    for (int i = 0; i < Cols * Rows; ++i) {
        const float cx = -2.5f + cw * (static_cast<float>(i % Cols) + 0.5f);
        const float cy = -5.0f + ch * (static_cast<float>(i / Cols) + 0.5f);
        VectorShape s;
        s.vertices.push_back({cx, cy});
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) * 2.0f * 3.14159265f / 12.0f;
            s.vertices.push_back({cx + std::cos(a) * cw * 0.45f, cy + std::sin(a) * ch * 0.45f});
        }
        for (uint32_t k = 0; k < 12; ++k) s.triangles.insert(s.triangles.end(), {0, 1 + k, 1 + (k + 1) % 12});
        s.bounds = Rect(cx - cw * 0.45f, cy - ch * 0.45f, cw * 0.9f, ch * 0.9f);
        asset->layers.push_back({"layer" + std::to_string(i), {s}});
    }
    return asset;
}

struct Fixture {
    std::shared_ptr<VectorAsset> asset = Picture5000();
    std::shared_ptr<FreeModeData> data = std::make_shared<FreeModeData>(asset->layers, 1, std::nullopt);
    PipetteManager* manager = nullptr;

    Fixture() {
        World::Get().Shutdown();
        // Every layer coloured, so each release picks.
        for (int i = 0; i < Cols * Rows; ++i) {
            const VectorShape& s = asset->layers[static_cast<size_t>(i)].shapes[0];
            data->CurrentGradient = {{static_cast<uint8_t>(i % 251), 90, 200, 255}, {250, 200, 40, 255}};
            data->DoColorLayerId(i, {s.bounds.x + s.bounds.width * 0.5f, s.bounds.y + s.bounds.height * 0.5f});
        }
        manager = GameObject::Create("PipetteManager")->AddComponent<PipetteManager>();
        manager->Init(asset, data, nullptr, nullptr, nullptr, nullptr);
    }
    // The centre of a region: the first, the middle or the last in hit-test order.
    Vector2 Centre(int layer) const {
        const Rect& b = asset->layers[static_cast<size_t>(layer)].shapes[0].bounds;
        return {b.x + b.width * 0.5f, b.y + b.height * 0.5f};
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

Vector2 PointFor(int which) {
    Fixture& f = Shared();
    switch (which) {
        case 0: return f.Centre(0);
        case 1: return f.Centre(Cols * Rows / 2);
        case 2: return f.Centre(Cols * Rows - 1);
        default: return {100.0f, 100.0f};  // the background: nothing under it
    }
}

// A release over the picture while armed: hit test, the stored colour, the current colour.
void BM_EyedropperPick(benchmark::State& state) {
    Fixture& f = Shared();
    const Vector2 p = PointFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.manager->SetPipetteState(true);
        benchmark::DoNotOptimize(f.manager->DoPipette(p));
    }
}
BENCHMARK(BM_EyedropperPick)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgName("first0_mid1_last2_background3");

// What the loupe reads every held frame.
void BM_LoupeColourUnderFinger(benchmark::State& state) {
    Fixture& f = Shared();
    const Vector2 p = PointFor(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(f.manager->TryGetColorLayer(p));
}
BENCHMARK(BM_LoupeColourUnderFinger)->Arg(2)->ArgName("last");

}  // namespace
