// The colouring screen on a generated 2,000-layer picture, on a 1080x1920 headless window:
// - opening it with the app object running, as from the menu: the scene built, the picture's asset loaded through the
// content service from a
//   temporary content folder, the colouring data made and the first frame with the picture
//   drawn (goal: under 150 ms); line_art_ms is when its line art came in, slowest_frame_cpu_ms
//   the longest frame on the way;
// - saving its free-mode preview at 1024 px: what the save adds to the frame that starts it
//   (rendering, reading back, handing the image to the encoder; goal: under 4 ms; the time
//   shown), the whole frame (start_frame_cpu_ms), and how long until the file is whole on disk
//   (written_ms). For comparison: the render alone (render_cpu_ms), a read back through
//   RenderTexture::ReadPixels (read_back_cpu_ms), and the file's atomic write on its own
//   (file_write_wall_ms), which runs on the encoder's thread.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <time.h>

#include "bench/BenchSupport.hpp"
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/View/FreeModeFrontMeshesManager.hpp"
#include "app/coloring/View/ColoringSurroundManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/scenes/ColoringScene.hpp"
#include "app/scenes/StartScene.hpp"
#include "app/game/GameManager.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/vector/VectorAsset.hpp"

using namespace Engine;
using namespace Tintora;
using namespace Tintora::Coloring;
using Tintora::Utils::GameSessionData;
namespace fs = std::filesystem;

namespace {

constexpr int kCollection = 7;
constexpr const char* kPicture = "grid2000_color";

Window* OpenGl() { return BenchSupport::HeadlessWindow(1080, 1920, "bench_coloring_open"); }

// A data folder and a shipped-content folder holding the picture, its line art (a shipped
// picture's) and the catalogue; removed at exit.
struct Folders {
    std::string data, content;
    bool ok = false;
    ~Folders() {
        std::error_code ec;
        if (!data.empty()) fs::remove_all(fs::path(data).parent_path(), ec);
    }
};

const Folders& Prepare() {
    static Folders f = [] {
        Folders out;
        char pattern[] = "/tmp/bench-coloring-open-XXXXXX";
        if (!mkdtemp(pattern)) return out;
        const fs::path root(pattern);
        out.data = (root / "data").string();
        out.content = (root / "content").string();
        std::error_code ec;
        fs::create_directories(root / "data", ec);
        fs::create_directories(root / "content" / std::to_string(kCollection), ec);
        const fs::path base = root / "content" / std::to_string(kCollection) / kPicture;
        if (FileResult r = BenchSupport::Picture2000().Save(base.string() + ".asset"); !r.ok) {
            std::fprintf(stderr, "bench_coloring_open: %s\n", r.error.c_str());
            return out;
        }
        // The shipped catalogue files, so the scene reads a whole catalogue.
        for (const auto& entry : fs::directory_iterator(Utils::Pathes::ContentRoot(), ec))
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
                fs::copy_file(entry.path(), root / "content" / entry.path().filename(), ec);
        const fs::path lineArt = fs::path(Utils::Pathes::ContentRoot()) / "1" / "fox_color_raster_front.png";
        fs::copy_file(lineArt, base.string() + "_raster_front.png", ec);
        if (ec) std::fprintf(stderr, "bench_coloring_open: no line art (%s)\n", ec.message().c_str());
        auto catalog = ContentCatalog::BuildFromFolder(out.content);
        if (!catalog.ok() || !catalog.catalog.Save((fs::path(out.content) / ContentCatalog::kFileName).string()).ok) {
            std::fprintf(stderr, "bench_coloring_open: %s\n", catalog.error.c_str());
            return out;
        }
        out.ok = true;
        return out;
    }();
    return f;
}

struct Session {
    Window* window = nullptr;
    std::shared_ptr<VirtualClock> clock;
    double slowestFrameCpu = 0.0, slowestFrameWall = 0.0;

    void Frame() {
        const double c0 = BenchSupport::ThreadCpuMs(), t0 = BenchSupport::NowMs();
        clock->Advance(1.0 / 60.0);
        Time::BeginFrame();
        World& w = World::Get();
        w.FrameStart();
        w.UpdatePhase();
        w.LateUpdatePhase();
        Renderer::RenderFrame(window->drawableWidth(), window->drawableHeight());
        glFinish();
        w.EndOfFrame();
        slowestFrameCpu = std::max(slowestFrameCpu, BenchSupport::ThreadCpuMs() - c0);
        slowestFrameWall = std::max(slowestFrameWall, BenchSupport::NowMs() - t0);
    }
};

void Reset() {
    World::Get().Shutdown();
    Png::WaitForEncodes();
    MainThread::RunPending();
    Tweens::Reset();
    Routines::Reset();
}

bool Start(Session& s) {
    s.window = OpenGl();
    if (!s.window || !Prepare().ok) return false;
    s.clock = std::make_shared<VirtualClock>();
    Time::Reset(s.clock);
    Screen::SetSize(s.window->drawableWidth(), s.window->drawableHeight());
    Application::SetPersistentDataPath(Prepare().data);
    Utils::Pathes::SetContentRoot(Prepare().content);
    if (!SceneManager::IsRegistered("ColoringScene"))
        SceneManager::Register("ColoringScene", Scenes::BuildColoringScene);
    if (!SceneManager::IsRegistered("BenchStart"))
        SceneManager::Register("BenchStart", [](Scene&) {
            GameManager* app = Scenes::BuildAppObject(false);
            if (!app->itemsData) app->LoadLocalItemsData();
        });
    return true;
}

// The app object as the first scene leaves it: built, its catalogue read. A picture is opened
// from the menu with it already running, so its making is not part of an open.
bool StartApp(Session& s) {
    SceneManager::LoadScene("BenchStart");
    for (int i = 0; i < 3; ++i) s.Frame();
    return GameManager::Instance.get() && GameManager::Instance->itemsData;
}

// The picture as the menu hands it over.
void ChoosePicture() {
    GameSessionData::Reset();
    GameSessionData::CollectionId = kCollection;
    GameSessionData::CollectionName = "Bench";
    auto item = std::make_shared<Struct::Item>(kPicture);
    item->categoryId = kCollection;
    item->backColorStr = "#FFFFFF";
    item->rasterFront = true;
    GameSessionData::Item = item;
}

bool PictureShown() {
    auto* m = FindObjectOfType<GeneralColoringManager>();
    ColoringFreeModeManager* f = m ? m->coloringFreeMode.get() : nullptr;
    VectorRenderer* r = m ? m->GetSvgRenderer() : nullptr;
    return f && f->Data && r && r->asset() && r->asset()->layers.size() == 2000;
}

bool LineArtShown() {
    auto* s = FindObjectOfType<ColoringSurroundManager>();
    SpriteRenderer* front = s ? s->rasterFrontTexture.get() : nullptr;
    return front && front->sprite;
}

// Opens the picture and runs frames until it is drawn; false when it never is (a guard
// against a hang, not a timing).
bool Open(Session& s, double& shownMs, double& lineArtMs, int& frames) {
    ChoosePicture();
    const double t0 = BenchSupport::NowMs();
    SceneManager::LoadScene("ColoringScene");
    frames = 0;
    shownMs = lineArtMs = -1.0;
    for (; frames < 20000 && (shownMs < 0 || lineArtMs < 0); ++frames) {
        s.Frame();
        if (shownMs < 0 && PictureShown()) shownMs = BenchSupport::NowMs() - t0;
        if (lineArtMs < 0 && LineArtShown()) lineArtMs = BenchSupport::NowMs() - t0;
        if (shownMs >= 0 && lineArtMs < 0 && BenchSupport::NowMs() - t0 > 5000.0) break;  // no line art at all
    }
    return shownMs >= 0;
}

void BM_OpenPicture2000Layers(benchmark::State& state) {
    Session s;
    if (!Start(s)) return state.SkipWithError("no GL context or no content folder");
    double worst = 0.0, worstLineArt = 0.0, slowest = 0.0;
    int frames = 0;
    for (auto _ : state) {
        Reset();
        // A fresh picture: no saved state from an earlier round.
        std::error_code ec;
        fs::remove_all(fs::path(Prepare().data) / std::to_string(kCollection), ec);
        if (!StartApp(s)) {
            state.SkipWithError("the app object never read its catalogue");
            break;
        }
        s.slowestFrameCpu = 0.0;
        double shown = 0.0, lineArt = 0.0;
        if (!Open(s, shown, lineArt, frames)) {
            state.SkipWithError("the picture was never drawn");
            break;
        }
        state.SetIterationTime(shown / 1000.0);
        worst = std::max(worst, shown);
        worstLineArt = std::max(worstLineArt, lineArt);
        slowest = std::max(slowest, s.slowestFrameCpu);
    }
    state.counters["max_open_ms"] = worst;
    state.counters["line_art_ms"] = worstLineArt;
    state.counters["frames_to_line_art"] = frames;
    state.counters["slowest_frame_cpu_ms"] = slowest;
    Reset();
}
BENCHMARK(BM_OpenPicture2000Layers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SavePreviewFreeMode1024(benchmark::State& state) {
    Session s;
    if (!Start(s)) return state.SkipWithError("no GL context or no content folder");
    Reset();
    double shown = 0.0, lineArt = 0.0;
    int frames = 0;
    if (!Open(s, shown, lineArt, frames)) return state.SkipWithError("the picture was never drawn");
    // A picture well under way: every seventh region coloured.
    auto* m = FindObjectOfType<GeneralColoringManager>();
    FreeModeFrontMeshesManager* meshes = m->coloringFreeMode->meshesManager.get();
    for (int i = 0; i < 2000; i += 7)
        meshes->SetGradientToFrontMesh(i, {Color32(255, 80, 0, 255), Color32(40, 0, 200, 255)});
    for (int i = 0; i < 3; ++i) s.Frame();
    PreviewManager* preview = m->previewManager.get();
    const std::string path = Utils::Pathes::GetPathToCurrentPreviewFreeMode();

    double worstStart = 0.0, worstCall = 0.0, worstWritten = 0.0, slowestWaiting = 0.0, slowestWaitingWall = 0.0;
    double render = 0.0, submit = 0.0, readBack = 0.0, sumStart = 0.0;
    for (auto _ : state) {
        // What the save's parts cost on their own: drawing the picture into the target, and
        // reading it back.
        {
            Camera* camera = preview->previewCamera.get();
            camera->targetTexture = preview->previewRT;
            const double r0 = BenchSupport::ThreadCpuMs();
            camera->Render();
            const double rs = BenchSupport::ThreadCpuMs();
            glFinish();
            const double r1 = BenchSupport::ThreadCpuMs();
            benchmark::DoNotOptimize(preview->previewRT->ReadPixels());
            render = std::max(render, r1 - r0);
            submit = std::max(submit, rs - r0);
            readBack = std::max(readBack, BenchSupport::ThreadCpuMs() - r1);
        }
        // The frame that starts it: the save asked for from inside the frame, as Done does.
        const double t0 = BenchSupport::NowMs(), c0 = BenchSupport::ThreadCpuMs();
        s.clock->Advance(1.0 / 60.0);
        Time::BeginFrame();
        World& w = World::Get();
        w.FrameStart();
        w.UpdatePhase();
        const double call0 = BenchSupport::ThreadCpuMs();
        const bool started = preview->SavePreviewFreeMode();
        const double call = BenchSupport::ThreadCpuMs() - call0;
        w.LateUpdatePhase();
        Renderer::RenderFrame(s.window->drawableWidth(), s.window->drawableHeight());
        glFinish();
        w.EndOfFrame();
        const double startCpu = BenchSupport::ThreadCpuMs() - c0;
        if (!started) {
            state.SkipWithError("the preview was not rendered");
            break;
        }
        // Frames go on until the file is whole on disk.
        s.slowestFrameCpu = s.slowestFrameWall = 0.0;
        while (PreviewManager::IsPending(path)) s.Frame();
        const double written = BenchSupport::NowMs() - t0;
        state.SetIterationTime(call / 1000.0);
        sumStart += startCpu;
        worstStart = std::max(worstStart, startCpu);
        worstCall = std::max(worstCall, call);
        worstWritten = std::max(worstWritten, written);
        slowestWaiting = std::max(slowestWaiting, s.slowestFrameCpu);
        slowestWaitingWall = std::max(slowestWaitingWall, s.slowestFrameWall);
    }
    state.counters["start_frame_cpu_ms"] = benchmark::Counter(sumStart, benchmark::Counter::kAvgIterations);
    state.counters["max_start_frame_cpu_ms"] = worstStart;
    state.counters["max_save_call_cpu_ms"] = worstCall;
    state.counters["render_cpu_ms"] = render;
    state.counters["render_submit_cpu_ms"] = submit;
    state.counters["read_back_cpu_ms"] = readBack;
    state.counters["written_ms"] = worstWritten;
    state.counters["slowest_frame_cpu_ms"] = slowestWaiting;
    state.counters["slowest_frame_wall_ms"] = slowestWaitingWall;
    std::error_code ec;
    state.counters["file_kb"] = static_cast<double>(fs::file_size(path, ec)) / 1024.0;
    // The whole-file write with its flush to disk, on its own.
    const std::string png = ReadFile(path).bytes.value_or(std::string());
    double writeMs = 0.0;
    for (int i = 0; i < 5; ++i) {
        const double t0 = BenchSupport::NowMs();
        AtomicWrite(path + ".copy", png);
        writeMs = std::max(writeMs, BenchSupport::NowMs() - t0);
    }
    fs::remove(path + ".copy", ec);
    state.counters["file_write_wall_ms"] = writeMs;
    Reset();
}
BENCHMARK(BM_SavePreviewFreeMode1024)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
