// The colouring screen's data layer: a tap's hit test on a big picture, and the state file of a
// long colouring session.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/coloring/Model/SvgUtils.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Utils::SvgUtils;

namespace {

// 100 x 50 cells over a 10 x 5 canvas, each a 24-sided polygon fanned from its centre, with a
// gap between neighbours: 5,000 layers.
const std::vector<VectorLayer>& BigPicture() {
    static const std::vector<VectorLayer> layers = [] {
        std::vector<VectorLayer> out;
        constexpr int kColumns = 100, kRows = 50, kSides = 24;
        constexpr float kCell = 0.1f, kRadius = 0.04f;
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col) {
                const Vector2 c{-5.0f + (static_cast<float>(col) + 0.5f) * kCell,
                                -2.5f + (static_cast<float>(row) + 0.5f) * kCell};
                VectorShape s;
                s.vertices.push_back(c);
                for (int k = 0; k < kSides; ++k) {
                    const float a = 2.0f * 3.14159265f * static_cast<float>(k) / kSides;
                    s.vertices.push_back(c + Vector2(std::cos(a), std::sin(a)) * kRadius);
                }
                for (uint32_t k = 0; k < kSides; ++k)
                    s.triangles.insert(s.triangles.end(), {0, 1 + k, 1 + (k + 1) % kSides});
                s.UpdateBounds();
                out.push_back({std::to_string(out.size()), {s}});
            }
        return out;
    }();
    return layers;
}

// Random taps all over the canvas: most land in a cell, some in the gaps (found by the offset
// search or not at all).
void BM_HitTestTap5000Layers(benchmark::State& state) {
    const auto& layers = BigPicture();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-5.0f, 5.0f), y(-2.5f, 2.5f);
    std::vector<Vector2> taps(1024);
    for (Vector2& t : taps) t = {x(rng), y(rng)};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SvgUtils::GetUncoloredLayerAtPoint(layers, taps[i++ & 1023], 0.11f));
    }
}
BENCHMARK(BM_HitTestTap5000Layers)->Unit(benchmark::kMicrosecond);

// The slowest tap: outside the picture, so every layer is tried twice.
void BM_HitTestMiss5000Layers(benchmark::State& state) {
    const auto& layers = BigPicture();
    for (auto _ : state) benchmark::DoNotOptimize(SvgUtils::GetUncoloredLayerAtPoint(layers, {0.0f, 4.0f}, 0.11f));
}
BENCHMARK(BM_HitTestMiss5000Layers)->Unit(benchmark::kMicrosecond);

// 10,000 fills over 2,000 layers with undos and redos among them: 10,000 actions in the log.
FreeModeData LongSession() {
    FreeModeData data(std::vector<VectorLayer>(2000), 1, std::nullopt);
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> layer(0, 1999), channel(0, 255);
    std::uniform_real_distribution<float> pos(-5.0f, 5.0f);
    int layerId, actions = 0;
    GradientColor color;
    Vector2 p, prev;
    while (actions < 10000) {
        if (actions % 10 == 8) {
            data.DoUndo(layerId, color, p, prev);
        } else if (actions % 10 == 9) {
            data.DoRedo(layerId, color, p);
        } else {
            const Color32 c(static_cast<uint8_t>(channel(rng)), static_cast<uint8_t>(channel(rng)),
                            static_cast<uint8_t>(channel(rng)), 255);
            data.CurrentGradient = GradientColor(c, Color32(c.b, c.g, c.r, 255));
            data.DoColorLayerId(layer(rng), {pos(rng), pos(rng)});
        }
        ++actions;
    }
    return data;
}

std::string BenchPath() {
    return (std::filesystem::temp_directory_path() / "tintora-bench-coloring" / "12" / "bench_free.txt").string();
}

void BM_StateFileSave10000Actions(benchmark::State& state) {
    const FreeModeData data = LongSession();
    const std::string path = BenchPath();
    for (auto _ : state) benchmark::DoNotOptimize(data.SaveCurrentData(path));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_StateFileSave10000Actions)->Unit(benchmark::kMillisecond);

// The text alone, without the file system.
void BM_StateTextWrite10000Actions(benchmark::State& state) {
    const FreeModeData data = LongSession();
    for (auto _ : state) benchmark::DoNotOptimize(FreeModeStateFile::ToText(data.PreservationData()));
}
BENCHMARK(BM_StateTextWrite10000Actions)->Unit(benchmark::kMillisecond);

void BM_StateFileLoad10000Actions(benchmark::State& state) {
    const std::string path = BenchPath();
    LongSession().SaveCurrentData(path);
    for (auto _ : state) {
        std::optional<FreeModePreservationData> loaded = FreeModeStateFile::Load(path);
        if (!loaded || loaded->userActions.size() != 10000) state.SkipWithError("state file did not load");
        benchmark::DoNotOptimize(loaded);
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path().parent_path());
}
BENCHMARK(BM_StateFileLoad10000Actions)->Unit(benchmark::kMillisecond);

}  // namespace
