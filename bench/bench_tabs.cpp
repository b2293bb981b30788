// Switching gallery pages with the tabs bar, on the headless GL context, in the menu scene built
// by its own builder: a catalogue of my gallery, the community page and 12 categories of 30
// pictures whose previews are on disk. BM_TabSwitch presses the tabs in turn (my gallery,
// community, all, ...) and runs every frame of the scroll that follows until the list rests,
// drawing each. Goal: no frame over 16 ms of the main thread's wall time on this machine's
// software GL (max_frame_ms, frames_over_16ms; mean_frame_ms over all of them). max_frame_cpu_ms
// is the main thread's own CPU time, which a busy machine does not inflate; the first three
// frames after a press, which bind the page coming into view, are kept apart from the rest.
// Argument 1 runs the same frames with no press, the gallery at rest, for comparison.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/menu/Tabs/TabsManager.hpp"
#include "app/scenes/MenuScene.hpp"
#include "bench/BenchSupport.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;
using namespace Tintora::Menu;
using Tintora::Utils::Pathes;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 540, kH = 960;
constexpr int kPages = 12, kPerPage = 30;

std::string PreviewPng(int seed) {
    Engine::Image image;
    image.width = image.height = 256;
    image.channels = 4;
    image.pixels.resize(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int dx = x - 128, dy = y - 128;
            const bool ink = ((dx * dx + dy * dy) / 900 + seed) % 4 == 0;
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
            p[0] = ink ? 20 : static_cast<uint8_t>(230 + seed % 20);
            p[1] = ink ? 20 : static_cast<uint8_t>(210 + seed % 40);
            p[2] = ink ? 20 : 190;
            p[3] = 255;
        }
    return Png::Encode(image);
}

class Gallery {
public:
    Gallery() {
        root_ = fs::temp_directory_path() / ("tintora-bench-tabs-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        Application::SetPersistentDataPath(root_.string());
        Prefs::Open(root_.string());
        World::Get().Shutdown();
        Routines::Reset();
        Tweens::Reset();
        clock_ = std::make_shared<VirtualClock>();
        Time::Reset(clock_);
        Screen::SetSize(kW, kH);
        Tintora::Utils::GameSessionData::Reset();
        MenuSessionData::Reset();
        MenuApp::ClearOverrides();
        MenuApp::SetConfig(&config_);
        Localization::SetFolder(Pathes::AssetsFolder() + "/l10n");

        std::ostringstream t, d;
        t << "<tags>\n  <tag en=\"My Pictures\" categoryId=\"100\" main=\"false\">my</tag>\n"
          << "  <tag en=\"Community\" categoryId=\"101\" main=\"false\">community</tag>\n";
        d << "<data>\n";
        for (int p = 0; p < kPages; ++p) {
            t << "  <tag en=\"Page " << p << "\" categoryId=\"" << (p + 1) << "\" main=\"" << (p == 0 ? "true" : "false")
              << "\">page" << p << "</tag>\n";
            for (int i = 0; i < kPerPage; ++i)
                d << "  <picture name=\"p" << p << "_" << i << "\" category=\"" << (p + 1)
                  << "\" type=\"Free\" online=\"false\" new=\"false\"><tags><tag name=\"page" << p << "\" order=\"" << i
                  << "\" /></tags></picture>\n";
        }
        t << "</tags>\n";
        d << "</data>\n";
        catalogue_ = std::make_shared<Tintora::Struct::Vindel::Categories>();
        catalogue_->DeserializationTags(t.str());
        catalogue_->DeserializationData(d.str());
        catalogue_->LoadSavedData();
        for (const auto& item : catalogue_->allItems) item->enabled = true;
        MenuApp::SetCatalogue(catalogue_);

        const std::string shipped = (root_ / "shipped").string();
        std::vector<std::string> bytes;
        for (int s = 0; s < 16; ++s) bytes.push_back(PreviewPng(s));
        int n = 0;
        for (const auto& item : catalogue_->allItems) {
            const std::string path = shipped + "/" + Pathes::GetPreviewContentPath(item->categoryId, item->itemName);
            fs::create_directories(fs::path(path).parent_path());
            AtomicWrite(path, bytes[static_cast<size_t>(n++ % 16)]);
        }
        ContentCatalogResult built = ContentCatalog::BuildFromFolder(shipped);
        built.catalog.Save(shipped + "/content_catalog.json");
        content_ = std::make_unique<ContentService>((root_ / "content_cache").string());
        content_->SetShippedContentRoot(shipped);
        MenuApp::SetContent(content_.get());

        Scene scene;
        Tintora::Scenes::BuildMenuScene(scene);
        Frame();
        Frame();
        MenuSessionData::wasFirstDataRecycled = true;
        FindObjectOfType<CategoriesManager>()->LoadCategories();
        for (int i = 0; i < 240; ++i) Frame();
        tabs = FindObjectOfType<TabsManager>();
        pages = FindObjectOfType<CategoriesGridAdapter>();
    }
    ~Gallery() {
        World::Get().Shutdown();
        Http::Shutdown();
        MainThread::Clear();
        Routines::Reset();
        Tweens::Reset();
        MenuApp::ClearOverrides();
        content_.reset();
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // One frame, drawn and finished; its wall time in ms, and the main thread's CPU time.
    double Frame(double* cpuMs = nullptr) {
        Window* w = BenchSupport::HeadlessWindow(kW, kH, "bench_tabs");
        const auto start = std::chrono::steady_clock::now();
        const double cpu0 = ThreadCpuMs();
        clock_->Advance(1.0 / 60.0);
        Time::BeginFrame();
        World::Get().Step();
        if (w) Renderer::RenderFrame(w->drawableWidth(), w->drawableHeight());
        glFinish();
        if (cpuMs) *cpuMs = ThreadCpuMs() - cpu0;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    static double ThreadCpuMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    }

    TabsManager* tabs = nullptr;
    CategoriesGridAdapter* pages = nullptr;

private:
    fs::path root_;
    std::shared_ptr<VirtualClock> clock_;
    Tintora::Configs::GameConfig config_;
    std::shared_ptr<Tintora::Struct::Vindel::Categories> catalogue_;
    std::unique_ptr<ContentService> content_;
};

void BM_TabSwitch(benchmark::State& state) {
    if (!BenchSupport::HeadlessWindow(kW, kH, "bench_tabs")) {
        state.SkipWithError("no GL");
        return;
    }
    Gallery gallery;
    if (!gallery.tabs || !gallery.pages) {
        state.SkipWithError("no tabs bar");
        return;
    }
    double worst = 0.0, total = 0.0, worstCpu = 0.0, worstFirst = 0.0, worstRest = 0.0;
    int64_t frames = 0, over = 0, switches = 0;
    int next = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            switch (next++ % 3) {
                case 0: gallery.tabs->ScrollToMyGallery(); break;
                case 1: gallery.tabs->ScrollToCommunity(); break;
                default: gallery.tabs->ScrollToAll(); break;
            }
            ++switches;
        }
        // The 0.7 s scroll and a few frames of rest after it.
        for (int i = 0; i < 50; ++i) {
            double cpu = 0.0;
            const double ms = gallery.Frame(&cpu);
            worst = std::max(worst, ms);
            worstCpu = std::max(worstCpu, cpu);
            (i < 3 ? worstFirst : worstRest) = std::max(i < 3 ? worstFirst : worstRest, ms);
            total += ms;
            ++frames;
            if (ms > 16.0) ++over;
        }
    }
    state.counters["max_frame_ms"] = worst;
    state.counters["max_frame_cpu_ms"] = worstCpu;
    state.counters["max_first3_frames_ms"] = worstFirst;
    state.counters["max_later_frames_ms"] = worstRest;
    state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) : 0.0;
    state.counters["frames_over_16ms"] = static_cast<double>(over);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["switches"] = static_cast<double>(switches);
}
BENCHMARK(BM_TabSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
