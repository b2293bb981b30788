// The vector renderer on the headless GL context: one frame of a 2,000-layer picture at
// 1080x1920 after a single colour change, and the offscreen render used by previews and the
// studio.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Window.hpp"
#include "engine/vector/RenderAssetToImage.hpp"
#include "engine/vector/SvgImport.hpp"
#include "engine/vector/VectorColorModifier.hpp"
#include "engine/vector/VectorRenderer.hpp"

using namespace Engine;

namespace {

bool OpenGl() { return BenchSupport::HeadlessWindow(64, 64, "bench_vector_render") != nullptr; }

// A 40 x 50 grid of 32-sided discs filling a 10 x 12.5 canvas: 2,000 layers, 66,000 vertices.
std::shared_ptr<VectorAsset> Picture() {
    // Each cell is 0.25 wide, so the canvas runs from -6.25 to 6.25 in y, and the first disc (i =
    // 0, j = 0) is centred at (-4.875, -6.125).
    auto asset = std::make_shared<VectorAsset>();
    const int cols = 40, rows = 50, sides = 32;
    const float cell = 10.0f / cols;
    asset->canvas = Rect(-5.0f, -rows * cell / 2, 10.0f, rows * cell);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            VectorShape s;
            const Vector2 c(-5.0f + (i + 0.5f) * cell, asset->canvas.y + (j + 0.5f) * cell);
            // The centre goes in first as vertex 0 and the ring follows as vertices 1 to 32; the
            // triangle indices below rely on that order.
            s.vertices.push_back(c);
            for (int k = 0; k < sides; ++k) {
                const float a = 2.0f * Mathf::PI * k / sides;
                // A radius of 0.45 of a cell leaves a gap of a tenth of a cell between neighbours,
                // so no two discs overlap.
                s.vertices.emplace_back(c.x + 0.45f * cell * std::cos(a), c.y + 0.45f * cell * std::sin(a));
            }
            // A fan around the centre. The modulo closes the ring: k = 0 gives {0, 1, 2}, and the
            // last one, k = 31, gives {0, 32, 1} instead of running past the last vertex.
            for (uint32_t k = 0; k < sides; ++k) s.triangles.insert(s.triangles.end(), {0, k + 1, (k + 1) % sides + 1});
            // The largest products are 39 * 6 = 234 and 49 * 5 = 245, so neither cast wraps; a
            // bigger grid needs smaller factors.
            s.fill = Color32(static_cast<uint8_t>(i * 6), static_cast<uint8_t>(j * 5), 128, 255);
            s.UpdateBounds();
            asset->layers.push_back({"l" + std::to_string(asset->layers.size()), {std::move(s)}});
        }
    return asset;
}

// One colour per layer, as the colouring screen keeps them.
class LayerColors : public VectorColorModifier {
    ENGINE_COMPONENT(LayerColors)
public:
    std::vector<Color32> colors;
    void PrepareForRendering(std::vector<VectorLayer>& layers, const VectorAsset&, bool) override {
        // Unless there is exactly one colour per layer, the fills stay as they were passed in, so
        // the benchmarks must size the list after setting the asset.
        if (colors.size() != layers.size()) return;
        for (size_t i = 0; i < layers.size(); ++i)
            for (VectorShape& s : layers[i].shapes) s.fill = colors[i];
    }
};

void BM_VectorFrameOneColourChange(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL context");
        return;
    }
    // Start from an empty world, so objects left by an earlier benchmark take no part in this one.
    World::Get().Shutdown();
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -20});
    auto* camera = camGo->AddComponent<Camera>();
    camera->SetEnabled(false);
    camera->backgroundColor = Color::white();
    camera->targetTexture = std::make_shared<RenderTexture>(1080, 1920);
    camera->orthographicSize = 8.9f;
    auto* go = GameObject::Create("Picture");
    auto* renderer = go->AddComponent<VectorRenderer>();
    auto* colors = go->AddComponent<LayerColors>();
    renderer->SetAsset(std::shared_ptr<const VectorAsset>(Picture()));
    colors->colors.assign(renderer->layers().size(), Color32(255, 255, 255, 255));
    colors->UpdateRenderer();
    // The first frame is drawn outside the timed loop, so that preparing and uploading the whole
    // picture is not measured; glFinish then waits until the GPU is done with it.
    camera->Render();
    glFinish();
    // Taken after the warm-up frame, so the counter reported at the end covers only the entries
    // uploaded by the loop.
    const uint64_t before = renderer->colorTexture().uploadedEntryCount();
    int n = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 2,000, so the picks jump about (0, 1919, 1838, ...) and touch
        // every layer once before the sequence repeats.
        const size_t layer = static_cast<size_t>(n++ * 7919) % colors->colors.size();
        // n has already been incremented here, so red starts at 1 and wraps at 256. When a layer
        // comes round again n has grown by 2,000, which is not a multiple of 256, so its colour
        // really changes.
        colors->colors[layer] = Color32(static_cast<uint8_t>(n), 100, 200, 255);
        colors->UpdateRenderer();
        camera->Render();
        // GL calls may return before the work is done; waiting here puts the GPU's share of the
        // frame inside the measured time.
        glFinish();
    }
    state.counters["entries_per_frame"] =
        static_cast<double>(renderer->colorTexture().uploadedEntryCount() - before) / std::max(n, 1);
    World::Get().Shutdown();
}
BENCHMARK(BM_VectorFrameOneColourChange)->Unit(benchmark::kMillisecond);

// The renderer's own share of that frame: resetting the fills, the modifier, comparing 2,000
// entries and marking the one that changed (no GL).
void BM_VectorPrepareOneColourChange(benchmark::State& state) {
    World::Get().Shutdown();
    auto* go = GameObject::Create("Picture");
    auto* renderer = go->AddComponent<VectorRenderer>();
    auto* colors = go->AddComponent<LayerColors>();
    renderer->SetAsset(std::shared_ptr<const VectorAsset>(Picture()));
    colors->colors.assign(renderer->layers().size(), Color32(255, 255, 255, 255));
    colors->UpdateRenderer();
    // The first preparation handles the whole new picture, so it is done before timing starts.
    renderer->PrepareForDrawing();
    int n = 0;
    for (auto _ : state) {
        const size_t layer = static_cast<size_t>(n++ * 7919) % colors->colors.size();
        colors->colors[layer] = Color32(static_cast<uint8_t>(n), 100, 200, 255);
        colors->UpdateRenderer();
        renderer->PrepareForDrawing();
    }
    World::Get().Shutdown();
}
BENCHMARK(BM_VectorPrepareOneColourChange)->Unit(benchmark::kMicrosecond);

void BM_RenderAssetToImage512(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL context");
        return;
    }
    // Built once outside the loop, so only the render is timed.
    const auto picture = Picture();
    for (auto _ : state) {
        AssetImageResult r = RenderAssetToImage(*picture, "", 512, VectorColorsMode::Original);
        benchmark::DoNotOptimize(r.image.pixels.data());
    }
}
BENCHMARK(BM_RenderAssetToImage512)->Unit(benchmark::kMillisecond);

// A small picture with its distance-field line art, as the studio renders the content.
void BM_RenderAssetToImage512WithLineArt(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL context");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "tintora-bench-vector-render";
    std::filesystem::create_directories(dir);
    SvgImportOptions options;
    options.rasterFrontPath = (dir / "face_raster_front.png").string();
    // The fixture is found relative to this source file's path as the compiler saw it, so the
    // source tree must still be there when the benchmark runs.
    const auto svg = std::filesystem::path(__FILE__).parent_path() / "../tests/engine/vector/fixtures/line_group.svg";
    const SvgImportResult imported = ImportSvgFile(svg.string(), options);
    // The import can succeed without writing the raster, yet the loop passes that path to the
    // renderer, so both are required.
    if (!imported.ok() || !imported.rasterFrontWritten) {
        state.SkipWithError("cannot import the line-art fixture");
        return;
    }
    for (auto _ : state) {
        AssetImageResult r =
            RenderAssetToImage(imported.asset, options.rasterFrontPath, 512, VectorColorsMode::Original);
        benchmark::DoNotOptimize(r.image.pixels.data());
    }
    // With an error code remove_all reports failure instead of throwing, so a failed cleanup does
    // not end the run.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RenderAssetToImage512WithLineArt)->Unit(benchmark::kMillisecond);

}  // namespace
