// Preparing a picture for colour by numbers: a number label placed in every layer, for a
// shipped picture and for a 2,000-layer one; and how close each label comes to the best place
// its region has (its clearance from the region's edge over the best clearance a fine grid
// search finds), as a median over every label of the shipped pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/preprocessing/NewPositionsFinder.hpp"
#include "app/preprocessing/PictureNumbers.hpp"
#include "bench/BenchSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/vector/Tessellator.hpp"

namespace fs = std::filesystem;
using namespace Engine;
using Tintora::Coloring::ByNumbersData;
using Tintora::Coloring::ByNumbersPaletteColors;
using Tintora::Coloring::NData;
using Tintora::Coloring::NumbersData;
using Tintora::Preprocessing::NewPositionsFinder;
using Tintora::Utils::SvgUtils;

namespace {

// Directory iteration gives no fixed order, so the paths are sorted. Ties between equally large
// pictures then fall the same way on every run.
std::vector<std::string> ShippedAssets() {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(std::string(TINTORA_SOURCE_DIR) + "/assets/content"))
        if (e.path().extension() == ".asset") paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Triangles are stored as a flat index list, three entries each. Only the first shape of a layer
// is counted, and layers without shapes add nothing.
size_t Triangles(const VectorAsset& a) {
    size_t n = 0;
    for (const auto& l : a.layers)
        if (!l.shapes.empty()) n += l.shapes[0].triangles.size() / 3;
    return n;
}

// What tintora-studio numbers computes for a picture without files.
NumbersData PlaceAll(const VectorAsset& asset) {
    NumbersData numbers(static_cast<int>(asset.layers.size()));
    // Slot i of the data always belongs to layer i, even for a layer that has no region.
    for (size_t i = 0; i < asset.layers.size(); ++i)
        numbers.data[i] = NewPositionsFinder::FindLayerCenterStraight(asset.layers[i], static_cast<int>(i));
    // The palette info has to be set before ByNumbersData is built from it, and every label placed
    // before FindSmallAreas receives the numbers.
    numbers.info = ByNumbersPaletteColors(Tintora::Preprocessing::PictureNumbers::GetUniqueColorsCount(asset.layers));
    const ByNumbersData data(asset.layers, numbers.info, -1, nullptr);
    SvgUtils::FindSmallAreas(asset, numbers, data, {});
    return numbers;
}

// Holds the benchmark's settings for one scope: the shared static useOnlyFreeMode is saved,
// switched off, and put back on destruction, also on an early return. Log capture lasts exactly as
// long, so create this before any asset is loaded.
struct Quiet {
    Quiet() : saved(SvgUtils::useOnlyFreeMode) { SvgUtils::useOnlyFreeMode = false; }
    ~Quiet() { SvgUtils::useOnlyFreeMode = saved; }
    LogCapture log;
    bool saved;
};

// The shipped picture with the median triangle count.
const VectorAsset& TypicalShipped(std::string* name) {
    // Declared before the asset because the asset's initialiser writes it. Both are made once per
    // process, so repeated calls of the benchmark do not load every picture again.
    static std::string chosen;
    static VectorAsset asset = [] {
        std::vector<std::pair<size_t, std::string>> sized;
        for (const auto& p : ShippedAssets()) {
            auto r = VectorAsset::LoadFile(p);
            if (r.ok()) sized.emplace_back(Triangles(r.asset), p);
        }
        // Pairs order by triangle count, then by path. The middle index is size / 2, so 5 pictures
        // give the third and 4 give the upper of the two middle ones.
        std::sort(sized.begin(), sized.end());
        chosen = sized[sized.size() / 2].second;
        // Only counts and paths were kept while sorting, so the chosen picture is loaded a second
        // time instead of holding them all in memory.
        return VectorAsset::LoadFile(chosen).asset;
    }();
    if (name) *name = fs::path(chosen).stem().string();
    return asset;
}

void BM_NumbersTypicalShippedPicture(benchmark::State& state) {
    Quiet quiet;
    std::string name;
    const VectorAsset& asset = TypicalShipped(&name);
    for (auto _ : state) benchmark::DoNotOptimize(PlaceAll(asset));
    state.SetLabel(name + ", " + std::to_string(asset.layers.size()) + " layers, " + std::to_string(Triangles(asset)) +
                   " triangles");
}
BENCHMARK(BM_NumbersTypicalShippedPicture)->Unit(benchmark::kMillisecond);

void BM_NumbersLargestShippedPicture(benchmark::State& state) {
    Quiet quiet;
    VectorAsset largest;
    std::string name;
    for (const auto& p : ShippedAssets()) {
        auto r = VectorAsset::LoadFile(p);
        // The empty starting asset counts zero triangles, so the first picture with any triangle
        // replaces it. The strict comparison keeps the earlier path on a tie.
        if (r.ok() && Triangles(r.asset) > Triangles(largest)) {
            largest = std::move(r.asset);
            name = fs::path(p).stem().string();
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(PlaceAll(largest));
    state.SetLabel(name + ", " + std::to_string(largest.layers.size()) + " layers, " +
                   std::to_string(Triangles(largest)) + " triangles");
}
BENCHMARK(BM_NumbersLargestShippedPicture)->Unit(benchmark::kMillisecond);

void BM_Numbers2000Layers(benchmark::State& state) {
    Quiet quiet;
    // The rectangle is centred on the origin, 5.625 wide and 10 high, which is a 9:16 portrait
    // page.
    const VectorAsset asset = BenchSupport::RegionGrid(2000, 40, Rect(-2.8125f, -5, 5.625f, 10), true);
    for (auto _ : state) benchmark::DoNotOptimize(PlaceAll(asset));
    state.SetLabel("2000 layers, " + std::to_string(Triangles(asset)) + " triangles");
}
BENCHMARK(BM_Numbers2000Layers)->Unit(benchmark::kMillisecond);

// One ring-shaped layer with finely drawn edges, outer and inner outline `state.range(0)`
// points each, as the tessellator cuts it.
void BM_NumbersOneDetailedRing(benchmark::State& state) {
    Quiet quiet;
    const int n = static_cast<int>(state.range(0));
    ClipperLib::Paths paths(2);
    // The inner outline takes the negated angle and so runs the opposite way round. Coordinates
    // are cut to integers, but even with 4000 points the inner ones lie about 39 units apart (2 pi
    // x 25000 / 4000), so neighbours stay distinct.
    for (int k = 0; k < n; ++k) {
        const double a = 6.283185307179586 * k / n;
        paths[0].push_back(
            {static_cast<ClipperLib::cInt>(40000 * std::cos(a)), static_cast<ClipperLib::cInt>(40000 * std::sin(a))});
        paths[1].push_back(
            {static_cast<ClipperLib::cInt>(25000 * std::cos(-a)), static_cast<ClipperLib::cInt>(25000 * std::sin(-a))});
    }
    // Under even-odd a point in the band lies within one outline and is filled, while a point in
    // the middle lies within two and stays empty.
    Triangulation t = Tessellator::Tessellate(paths, 10000.0, Tessellator::Winding::EvenOdd);
    VectorLayer layer;
    layer.shapes.resize(1);
    layer.shapes[0].vertices = std::move(t.vertices);
    layer.shapes[0].triangles = std::move(t.triangles);
    // The shape is filled by hand, so its bounds are updated once the vertices are in place.
    layer.shapes[0].UpdateBounds();
    for (auto _ : state) benchmark::DoNotOptimize(NewPositionsFinder::FindLayerCenterStraight(layer, 0));
    state.SetLabel(std::to_string(layer.shapes[0].triangles.size() / 3) + " triangles");
}
BENCHMARK(BM_NumbersOneDetailedRing)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Exact distance from p to the segment a–b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    // t is the projection of p along the segment, clamped to its ends. For a = (0,0), b = (4,0), p
    // = (6,3) it is 24 / 16 = 1.5, clamped to 1, so the distance is measured to b: about 3.61. A
    // zero-length segment takes t = 0 and measures to a.
    const float len2 = ab.SqrMagnitude();
    float t = len2 > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).Magnitude();
}

// Smallest distance to any edge, hole outlines included. It carries no sign, so a point outside
// the region gets a positive value too; without edges the huge starting value comes back.
float Clearance(const std::vector<Tintora::Preprocessing::Contour>& contours, Vector2 p) {
    float best = 3.4e38f;
    for (const auto& c : contours)
        for (const auto& e : c.Edges) best = std::min(best, SegmentDistance(p, e.V1, e.V2));
    return best;
}

void BM_LabelClearanceAgainstGridSearch(benchmark::State& state) {
    Quiet quiet;
    std::vector<double> ratios;
    for (auto _ : state) {
        ratios.clear();
        for (const auto& path : ShippedAssets()) {
            auto r = VectorAsset::LoadFile(path);
            if (!r.ok()) continue;
            const auto& layers = r.asset.layers;
            const int active = SvgUtils::GetActiveLayersCount(layers);
            for (int i = 0; i < active; ++i) {
                const VectorLayer& layer = layers[static_cast<size_t>(i)];
                if (layer.shapes.empty() || layer.shapes[0].triangles.size() < 3) continue;
                const auto contours = NewPositionsFinder::FindContours(layer);
                const NData label = NewPositionsFinder::FindLayerCenterStraight(layer, i);
                const VectorShape& shape = layer.shapes[0];
                // A 120 x 120 grid over the region's bounds, points inside the region only.
                float best = 0.0f;
                const int n = 120;
                for (int gy = 0; gy < n; ++gy)
                    for (int gx = 0; gx < n; ++gx) {
                        // Samples sit at cell centres, never on the bounds: for a width of 12 the
                        // first is 0.05 from the left edge and the last 11.95.
                        const Vector2 p{shape.bounds.x + shape.bounds.width * (static_cast<float>(gx) + 0.5f) / n,
                                        shape.bounds.y + shape.bounds.height * (static_cast<float>(gy) + 0.5f) / n};
                        if (!SvgUtils::InsideShape(shape, p)) continue;
                        best = std::max(best, Clearance(contours, p));
                    }
                // No grid point fell inside, as can happen with a very thin region, so there is
                // nothing to divide by.
                if (best <= 0.0f) continue;
                // A label with clearance 0.45 against a grid best of 0.5 scores 0.9. Scores above
                // 1 are possible because a label may lie between grid points; the cap at 2 limits
                // regions the grid samples poorly.
                ratios.push_back(std::min(2.0, static_cast<double>(Clearance(contours, label.position)) / best));
            }
        }
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty()) {
        // With 200 sorted ratios the median is entry 100 and p10 entry 20, the value that about a
        // tenth of the labels fall below.
        state.counters["median_ratio"] = ratios[ratios.size() / 2];
        state.counters["p10_ratio"] = ratios[ratios.size() / 10];
        state.counters["labels"] = static_cast<double>(ratios.size());
    }
}
// One pass is enough, since the result is in the counters and another pass would measure the same
// files again.
BENCHMARK(BM_LabelClearanceAgainstGridSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
