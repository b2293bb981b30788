// The finish screen's image at 2048 x 2048: what the frame that starts it pays (render and read
// back on the main thread, the encode handed to the worker) and how long until the file is
// whole on disk.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/coloring/PreviewManager.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Window.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/vector/VectorRenderer.hpp"

using namespace Engine;
using Tintora::Coloring::PreviewManager;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kSize = 2048;

bool OpenGl() {
    static Window* window = [] {
        auto* w = new Window();
        WindowSettings settings;
        settings.width = 64;
        settings.height = 64;
        settings.headless = true;
        std::string error;
        if (!w->Open(settings, error)) std::fprintf(stderr, "bench_finish: %s\n", error.c_str());
        return w;
    }();
    return window->isOpen();
}

// A coloured picture of 2,000 twelve-sided regions, each in its own colour.
VectorAsset Picture() {
    VectorAsset asset;
    asset.canvas = Rect(-5, -5, 10, 10);
    const int side = 45;
    const float cell = 10.0f / side;
    for (int i = 0; i < 2000; ++i) {
        const float cx = -5.0f + cell * (static_cast<float>(i % side) + 0.5f);
        const float cy = -5.0f + cell * (static_cast<float>(i / side) + 0.5f);
        VectorShape s;
        s.fill = Color32(static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91), static_cast<uint8_t>(i * 13), 255);
        s.vertices.push_back({cx, cy});
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / 12.0f;
            s.vertices.push_back({cx + 0.48f * cell * std::cos(a), cy + 0.48f * cell * std::sin(a)});
        }
        for (uint32_t k = 0; k < 12; ++k) s.triangles.insert(s.triangles.end(), {0u, 1 + k, 1 + (k + 1) % 12});
        s.UpdateBounds();
        VectorLayer layer;
        layer.name = "layer" + std::to_string(i);
        layer.shapes.push_back(std::move(s));
        asset.layers.push_back(std::move(layer));
    }
    return asset;
}

PreviewManager* Scene() {
    static PreviewManager* preview = [] {
        const std::string data = (std::filesystem::temp_directory_path() / "bench_finish").string();
        std::filesystem::create_directories(data);
        Application::SetPersistentDataPath(data);
        World::Get().Shutdown();
        GameObject* picture = GameObject::Create("Picture");
        picture->AddComponent<VectorRenderer>()->SetAsset(Picture());
        GameObject* go = GameObject::Create("PreviewManager");
        auto* manager = go->AddComponent<PreviewManager>();
        auto* camera = go->AddComponent<Camera>();
        camera->backgroundColor = Color::white();
        camera->cullingMask = PreviewManager::PreviewMask;
        camera->SetEnabled(false);
        manager->previewCamera = camera;
        manager->shareRT = std::make_shared<RenderTexture>(kSize, kSize, true);
        manager->InitCamera(10, 10, 0);
        World::Get().Step();
        return manager;
    }();
    return preview;
}

void WaitWritten(const std::string& path) {
    while (PreviewManager::IsPending(path)) {
        MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The frame that starts the image: render, read back, hand to the worker.
void BM_FinishImageStartFrame(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    PreviewManager* preview = Scene();
    for (auto _ : state) {
        const auto t0 = SteadyClock::now();
        const std::string path = preview->MakeSharedImage();
        const auto t1 = SteadyClock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        WaitWritten(path);
    }
}
BENCHMARK(BM_FinishImageStartFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// From the start of that frame until the PNG file is whole on disk, the main thread free
// between frames.
void BM_FinishImageFileReady(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    PreviewManager* preview = Scene();
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = SteadyClock::now();
        const std::string path = preview->MakeSharedImage();
        WaitWritten(path);
        const auto t1 = SteadyClock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        std::error_code ec;
        bytes = std::filesystem::file_size(path, ec);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FinishImageFileReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The two halves of the starting frame: drawing the picture into the target, and reading the
// target back into memory.
void BM_FinishImageDrawOnly(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    PreviewManager* preview = Scene();
    Camera* camera = preview->previewCamera.get();
    camera->targetTexture = preview->shareRT;
    camera->cullingMask = PreviewManager::ImageMask;
    for (auto _ : state) {
        camera->Render();
        glFinish();
    }
}
BENCHMARK(BM_FinishImageDrawOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FinishImageReadBackOnly(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    PreviewManager* preview = Scene();
    Camera* camera = preview->previewCamera.get();
    camera->targetTexture = preview->shareRT;
    camera->Render();
    glFinish();
    for (auto _ : state) {
        Image image = preview->shareRT->ReadPixels();
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_FinishImageReadBackOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
