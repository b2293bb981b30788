// Rendering hot paths on the headless GL context: a preview's read-back and PNG encode, and a
// frame of many small meshes.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/BenchSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Window.hpp"

using namespace Engine;

namespace {

// Builds synthetic scenes of flat squares and times drawing them, reading them back and encoding
// them as PNG. Each benchmark first makes sure of a GL context, then lets Scene fill the world and
// return a camera that draws into an off-screen texture, and shuts the world down at the end. The
// two preview benchmarks differ only in the encode step, so the gap between them is roughly its
// cost.
bool OpenGl() { return BenchSupport::HeadlessWindow(64, 64, "bench_render") != nullptr; }

std::shared_ptr<Mesh> Square(float half) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}});
    // Two triangles share the diagonal from corner 0 to corner 2, both wound the same way.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// `count` squares on a grid filling the view of a camera of size 5, coloured in turn; with
// ownMaterials each has its own material, as per-layer overlays do.
Camera* Scene(int count, float half, bool ownMaterials, std::shared_ptr<RenderTexture> target) {
    World::Get().Shutdown();
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -20});
    auto* camera = camGo->AddComponent<Camera>();
    // The benchmarks call Render on this camera themselves.
    camera->SetEnabled(false);
    camera->backgroundColor = Color::white();
    camera->targetTexture = std::move(target);
    auto mesh = Square(half);
    auto shared = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    // Rounding up makes the grid large enough for every square: 300 gives side 18 and 2000 gives
    // 45, with the last row partly empty. At 18 a cell is about 0.56 wide, so squares of half size
    // 0.25 do not overlap.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("Shape");
        // Adding 0.5 centres a square in its cell: with side 18, column 0 sits at about -4.72 and
        // column 17 at about 4.72.
        const float x = -5.0f + 10.0f * (static_cast<float>(i % side) + 0.5f) / static_cast<float>(side);
        const float y = -5.0f + 10.0f * (static_cast<float>(i / side) + 0.5f) / static_cast<float>(side);
        // Neighbours cycle through seven depths from 0 to -0.6, towards the camera at -20.
        go->transform()->SetPosition({x, y, static_cast<float>(i % 7) * -0.1f});
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        if (ownMaterials) {
            auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
            m->SetColor("_Color", Color(static_cast<float>(i % 5) / 4.0f, static_cast<float>(i % 3) / 2.0f, 0.5f, 1));
            r->SetSharedMaterial(m);
        } else {
            r->SetSharedMaterial(shared);
        }
    }
    return camera;
}

// A preview-like picture: a few hundred flat regions.
std::shared_ptr<RenderTexture> Preview() {
    auto target = std::make_shared<RenderTexture>(1024, 1024);
    Scene(300, 0.25f, true, target)->Render();
    // Waits until the scene is drawn, so the first timed read-back does not also pay for the
    // drawing.
    glFinish();
    return target;
}

void BM_PreviewReadBackAndEncode1024(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    auto target = Preview();
    size_t bytes = 0;
    for (auto _ : state) {
        Image image = target->ReadPixels();
        std::string png = Png::Encode(image);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
    World::Get().Shutdown();
}
BENCHMARK(BM_PreviewReadBackAndEncode1024)->Unit(benchmark::kMillisecond);

void BM_PreviewReadBack1024(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    auto target = Preview();
    for (auto _ : state) {
        Image image = target->ReadPixels();
        benchmark::DoNotOptimize(image.pixels.data());
    }
    World::Get().Shutdown();
}
BENCHMARK(BM_PreviewReadBack1024)->Unit(benchmark::kMillisecond);

// Arg: 0 = one shared material, 1 = a material each.
void BM_Draw2000SmallMeshes(benchmark::State& state) {
    if (!OpenGl()) return state.SkipWithError("no GL context");
    Camera* camera = Scene(2000, 0.08f, state.range(0) != 0, std::make_shared<RenderTexture>(1080, 1920));
    // One untimed frame takes the first-use costs before the loop starts.
    camera->Render();
    glFinish();
    for (auto _ : state) {
        camera->Render();
        // Without this wait the loop could time only the issuing of commands, not the drawing
        // itself.
        glFinish();
    }
    World::Get().Shutdown();
}
BENCHMARK(BM_Draw2000SmallMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
