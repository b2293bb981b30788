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
#include "bench/MenuBenchWorld.hpp"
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

class Gallery {
public:
    Gallery() {
        std::ostringstream t, d;
        t << "<tags>\n  <tag en=\"My Pictures\" categoryId=\"100\" main=\"false\">my</tag>\n"
          << "  <tag en=\"Community\" categoryId=\"101\" main=\"false\">community</tag>\n";
        d << "<data>\n";
        for (int p = 0; p < kPages; ++p) {
            t << "  <tag en=\"Page " << p << "\" categoryId=\"" << (p + 1) << "\" main=\""
              << (p == 0 ? "true" : "false") << "\">page" << p << "</tag>\n";
            for (int i = 0; i < kPerPage; ++i)
                d << "  <picture name=\"p" << p << "_" << i << "\" category=\"" << (p + 1)
                  << "\" type=\"Free\" online=\"false\" new=\"false\"><tags><tag name=\"page" << p << "\" order=\"" << i
                  << "\" /></tags></picture>\n";
        }
        t << "</tags>\n";
        d << "</data>\n";
        world_.UseCatalogue(t.str(), d.str(), true);
        const std::string shipped = (world_.root() / "shipped").string();
        world_.WritePreviews([&](const auto& item) {
            return shipped + "/" + Pathes::GetPreviewContentPath(item.categoryId, item.itemName);
        });
        world_.ServeContent(shipped, true);
        world_.BuildMenu();
        Frame();
        Frame();
        BenchSupport::MenuBenchWorld::FirstPass();
        for (int i = 0; i < 240; ++i) Frame();
        tabs = FindObjectOfType<TabsManager>();
        pages = FindObjectOfType<CategoriesGridAdapter>();
    }
    // One frame, drawn and finished; its wall time in ms, and the main thread's CPU time.
    double Frame(double* cpuMs = nullptr) { return world_.Frame(cpuMs); }

    TabsManager* tabs = nullptr;
    CategoriesGridAdapter* pages = nullptr;

private:
    BenchSupport::MenuBenchWorld world_{"bench-tabs", kW, kH};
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
