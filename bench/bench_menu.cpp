// The gallery on the headless GL context, built by the menu scene's own builder:
//  - BM_MenuFirstPage2000: the pages of a 2,000-picture catalogue (40 pages of 50) built when
//    the updater's first pass ends, until the main page's cells are bound and drawn. Goal: the
//    first page drawn within 100 ms of the first pass ending. first_page_work_ms is the main
//    thread's wall time for it (first_page_cpu_ms its CPU time), first_page_frames the frames
//    it took (at 60 frames a second each adds 16.7 ms), first_page_ms_at_60fps both together;
//    previews_ms until every cell in view shows its preview.
//  - BM_MenuFling500: a fling through a 500-picture page with every preview on disk (argument
//    0: catalogue previews through the content service, 1: the user's own previews through the
//    own-preview queue), thrown again whenever it slows. Goal: no frame over 12 ms of CPU on
//    the main thread (max_frame_cpu_ms, frames_over_12ms).
//  - BM_MenuPreviewDecode: 500 own previews (256 x 256 PNG) read and decoded off the main
//    thread while frames run as fast as they can (the queue starts one a frame):
//    previews_per_s, and the main thread's slowest frame meanwhile; worker_decodes_per_s is
//    what the HTTP worker decodes when given all 500 at once.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "bench/BenchSupport.hpp"
#include "bench/MenuBenchWorld.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/CategoriesManager.hpp"
#include "app/menu/LocalImageDownloader.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/menu/RemoteImageBehaviour.hpp"
#include "app/scenes/MenuScene.hpp"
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
#include "engine/render/Window.hpp"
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

Window* OpenGl() { return BenchSupport::HeadlessWindow(kW, kH, "bench_menu"); }

std::string Catalogue(int pages, int perPage, std::string& tags) {
    std::ostringstream t, d;
    t << "<tags>\n  <tag en=\"My Pictures\" categoryId=\"100\" main=\"false\">my</tag>\n";
    d << "<data>\n";
    for (int p = 0; p < pages; ++p) {
        t << "  <tag en=\"Page " << p << "\" categoryId=\"" << (p + 1) << "\" main=\"" << (p == 0 ? "true" : "false")
          << "\">page" << p << "</tag>\n";
        for (int i = 0; i < perPage; ++i)
            d << "  <picture name=\"p" << p << "_" << i << "\" category=\"" << (p + 1) << "\" type=\""
              << (i % 5 == 0 ? "Ads" : "Free") << "\" online=\"false\" new=\"" << (i % 7 == 0 ? "true" : "false")
              << "\"><tags><tag name=\"page" << p << "\" order=\"" << i << "\" /></tags></picture>\n";
    }
    t << "</tags>\n";
    d << "</data>\n";
    tags = t.str();
    return d.str();
}

// One gallery world: a data folder, the catalogue, previews on disk and the menu scene.
class Gallery {
public:
    Gallery(int pages, int perPage, bool ownPreviews, bool writePreviews) {
        std::string tags;
        const std::string data = Catalogue(pages, perPage, tags);
        world_.UseCatalogue(tags, data, true);
        const std::string shipped = (world_.root() / "shipped").string();
        if (writePreviews)
            world_.WritePreviews([&](const auto& item) {
                return ownPreviews ? Pathes::GetPathToPreviewFreeMode(item.categoryId, item.itemName)
                                   : shipped + "/" + Pathes::GetPreviewContentPath(item.categoryId, item.itemName);
            });
        world_.ServeContent(shipped, true);
        world_.BuildMenu();
        Frame();
        Frame();
    }

    void Frame() { world_.Frame(); }

    void FirstPass() { BenchSupport::MenuBenchWorld::FirstPass(); }

    CategoriesGridAdapter* Pages() const { return FindObjectOfType<CategoriesGridAdapter>(); }
    CategoryGridAdapter* Grid() const {
        CategoriesGridAdapter* pages = Pages();
        CategoryVH* vh = pages ? pages->GetCurrentCategoryVH() : nullptr;
        return vh ? vh->CategoryGridAdapter : nullptr;
    }
    bool AllVisibleShown() const {
        CategoryGridAdapter* grid = Grid();
        if (!grid || grid->GetCellsCount() == 0) return false;
        for (int i = 0; i < grid->GetCellsCount(); ++i)
            if (ImageCellVH* cell = grid->GetCellViewsHolderIfVisible(i))
                if (!cell->previewImage->texture()) return false;
        return true;
    }

private:
    BenchSupport::MenuBenchWorld world_{"bench-menu", kW, kH};
};

void BM_MenuFirstPage2000(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    double work = 0, cpu = 0, frames = 0, previews = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Gallery gallery(40, 50, false, true);
        state.ResumeTiming();
        const double t0 = BenchSupport::NowMs();
        const double c0 = BenchSupport::ThreadCpuMs();
        gallery.FirstPass();
        int n = 0;
        for (; n < 60; ++n) {
            gallery.Frame();
            CategoryGridAdapter* grid = gallery.Grid();
            if (grid && grid->GetCellsCount() > 0 && grid->VisibleItemsCount() > 0) break;
        }
        const double t1 = BenchSupport::NowMs();
        cpu += BenchSupport::ThreadCpuMs() - c0;
        for (int m = 0; m < 600 && !gallery.AllVisibleShown(); ++m) {
            gallery.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double t2 = BenchSupport::NowMs();
        state.PauseTiming();
        work += t1 - t0;
        frames += n + 1;
        previews += t2 - t0;
        ++runs;
        state.ResumeTiming();
    }
    state.counters["first_page_work_ms"] = work / runs;
    state.counters["first_page_cpu_ms"] = cpu / runs;
    state.counters["first_page_frames"] = frames / runs;
    state.counters["first_page_ms_at_60fps"] = std::max(work / runs, frames / runs * 1000.0 / 60.0);
    state.counters["previews_ms"] = previews / runs;
}
BENCHMARK(BM_MenuFirstPage2000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MenuFling500(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    const bool own = state.range(0) == 1;
    Gallery gallery(1, 500, own, true);
    gallery.FirstPass();
    for (int i = 0; i < 30; ++i) gallery.Frame();
    CategoryGridAdapter* grid = gallery.Grid();
    if (!grid || grid->GetCellsCount() != 500) {
        state.SkipWithError("page not built");
        return;
    }
    double slowest = 0, total = 0;
    int over = 0, frames = 0;
    for (auto _ : state) {
        // Fast enough to pass a screenful of rows in a few frames; back to the top at the end.
        if (grid->GetVelocity() < 12000.0f) grid->SetVelocity(16000.0f);
        if (grid->GetNormalizedPosition() <= 0.0) grid->SetNormalizedPosition(1.0);
        const double c0 = BenchSupport::ThreadCpuMs();
        gallery.Frame();
        const double cpu = BenchSupport::ThreadCpuMs() - c0;
        slowest = std::max(slowest, cpu);
        total += cpu;
        ++frames;
        if (cpu > 12.0) ++over;
        // The decode threads run beside a 60-frames-a-second main thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    state.counters["max_frame_cpu_ms"] = slowest;
    state.counters["mean_frame_cpu_ms"] = total / frames;
    state.counters["frames_over_12ms"] = over;
}
BENCHMARK(BM_MenuFling500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(900);

void BM_MenuPreviewDecode(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    Gallery gallery(1, 500, true, true);
    double rate = 0, worker = 0, slowest = 0;
    int runs = 0;
    for (auto _ : state) {
        LocalImageDownloader* queue = LocalImageDownloader::Instance();
        queue->MaxConcurrentRequests = 200;
        int done = 0;
        std::vector<std::shared_ptr<Texture2D>> kept;
        for (int i = 0; i < 500; ++i) {
            LocalImageDownloader::Request r;
            r.url = "file://" + Pathes::GetPathToPreviewFreeMode(1, "p0_" + std::to_string(i));
            r.onDone = [&done, &kept](LocalImageDownloader::Result result) {
                kept.push_back(result.usedTex);
                ++done;
            };
            r.onError = [&done] { ++done; };
            queue->Enqueue(std::move(r));
        }
        const double t0 = BenchSupport::NowMs();
        while (done < 500) {
            const double c0 = BenchSupport::ThreadCpuMs();
            gallery.Frame();
            slowest = std::max(slowest, BenchSupport::ThreadCpuMs() - c0);
        }
        rate += 500.0 / ((BenchSupport::NowMs() - t0) / 1000.0);
        // The same files straight to the HTTP worker at once: what its one thread decodes.
        int direct = 0;
        const double d0 = BenchSupport::NowMs();
        for (int i = 0; i < 500; ++i)
            Http::GetTexture("file://" + Pathes::GetPathToPreviewFreeMode(1, "p0_" + std::to_string(i)),
                             [&direct](HttpResponse&&) { ++direct; });
        while (direct < 500) {
            MainThread::RunPending();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        worker += 500.0 / ((BenchSupport::NowMs() - d0) / 1000.0);
        ++runs;
    }
    state.counters["previews_per_s"] = rate / runs;
    state.counters["worker_decodes_per_s"] = worker / runs;
    state.counters["max_frame_cpu_ms"] = slowest;
}
BENCHMARK(BM_MenuPreviewDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
