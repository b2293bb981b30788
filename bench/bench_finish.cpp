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

#include "bench/BenchSupport.hpp"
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

bool OpenGl() { return BenchSupport::HeadlessWindow(64, 64, "bench_finish") != nullptr; }

// A coloured picture of 2,000 twelve-sided regions, each in its own colour.
VectorAsset Picture() { return BenchSupport::RegionGrid(2000, 45, Rect(-5, -5, 10, 10), true); }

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
