// The finish screen's image at 2048 x 2048: what the frame that starts it pays (it is drawn a
// band a frame, each read back the frame after; rows, encoding and the file on the encoder's
// thread), and how long until the file is whole on disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "bench/BenchSupport.hpp"
#include "app/coloring/View/PreviewManager.hpp"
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
        // The first capture of a run also makes the 2048 target; that is left out of the figures.
        const std::string path = manager->MakeSharedImage();
        while (PreviewManager::IsPending(path)) {
            World::Get().Step();
            MainThread::RunPending();
        }
        return manager;
    }();
    return preview;
}

// One frame of the app at 60 frames a second: the frame's own work, then the rest of its
// 16.7 ms, in which the driver's threads finish the band just drawn.
double PacedFrame(double& nextAt) {
    const double t0 = BenchSupport::NowMs();
    World::Get().Step();
    MainThread::RunPending();
    const double cost = BenchSupport::NowMs() - t0;
    nextAt += 1000.0 / 60.0;
    const double wait = nextAt - BenchSupport::NowMs();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(wait * 1000.0)));
    return cost;
}

// The frame in which share is tapped (the call and the frame's first band), and the worst of
// the frames after it until the file is whole.
void BM_FinishImageStartFrame(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    PreviewManager* preview = Scene();
    double worst = 0, sum = 0;
    int frames = 0;
    for (auto _ : state) {
        double nextAt = BenchSupport::NowMs();
        const double t0 = BenchSupport::NowMs();
        const std::string path = preview->MakeSharedImage();
        const double call = BenchSupport::NowMs() - t0;
        const double first = call + PacedFrame(nextAt);
        state.SetIterationTime(first / 1000.0);
        while (PreviewManager::IsPending(path)) {
            const double cost = PacedFrame(nextAt);
            worst = std::max(worst, cost);
            sum += cost;
            ++frames;
        }
    }
    state.counters["later_frame_worst_ms"] = worst;
    state.counters["later_frame_mean_ms"] = frames ? sum / frames : 0;
}
BENCHMARK(BM_FinishImageStartFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// From the tap until the PNG file is whole on disk.
void BM_FinishImageFileReady(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    PreviewManager* preview = Scene();
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        double nextAt = BenchSupport::NowMs();
        const double t0 = BenchSupport::NowMs();
        const std::string path = preview->MakeSharedImage();
        while (PreviewManager::IsPending(path)) PacedFrame(nextAt);
        state.SetIterationTime((BenchSupport::NowMs() - t0) / 1000.0);
        std::error_code ec;
        bytes = std::filesystem::file_size(path, ec);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FinishImageFileReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// For comparison: the whole image drawn and read back in one frame.
void BM_FinishImageInOneFrame(benchmark::State& state) {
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
        Image image = preview->shareRT->ReadPixels();
        benchmark::DoNotOptimize(image.pixels.data());
    }
    camera->cullingMask = PreviewManager::PreviewMask;
}
BENCHMARK(BM_FinishImageInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
