// Languages in the menu, on the headless GL context with the shipped catalogue:
//  - BM_LanguageSwitchMenuOpen: with the gallery and the settings panel open, the language
//    changes (Japanese, Korean, Arabic, German, English in turn) and the next frame is drawn;
//    every text takes its new words and font and is shaped again. Goal: under 50 ms a switch.
//    first_switch_ms is the very first switch of the process, to Japanese, which opens the CJK
//    font and rasterises its glyphs for the first time.
//  - BM_MenuFirstFrame/0 (English) and /1 (Japanese): the menu built, its pages made and its
//    first frame drawn; cold_ms is the first such frame of the process in that language (the
//    fonts opened and the glyphs rasterised), the mean the same work with warm font caches.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.hpp"
#include "bench/MenuBenchWorld.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/menu/Settings/SettingsManager.hpp"
#include "app/common/JapanLocalization.hpp"
#include "app/scenes/MenuScene.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/net/Http.hpp"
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
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kW = 540, kH = 960;

Window* OpenGl() { return BenchSupport::HeadlessWindow(kW, kH, "bench_language"); }

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The menu of the shipped catalogue in a fresh data folder.
class Menu {
public:
    explicit Menu(const char* language) {
        Localization::SetLanguage(language);
        JapanLocalization::FollowLanguageForFallback();

        const std::string shipped = Pathes::ContentRoot();
        world_.UseCatalogue(ReadFile(shipped + "/my_tags.xml").bytes.value_or(""),
                            ReadFile(shipped + "/my_data.xml").bytes.value_or(""), true);
        world_.ServeContent(shipped, false);
    }
    void Build() {
        world_.BuildMenu();
        Frame();
        BenchSupport::MenuBenchWorld::FirstPass();
        for (int i = 0; i < 4; ++i) Frame();
    }
    void Frame() { world_.Frame(); }

private:
    BenchSupport::MenuBenchWorld world_{"bench-language", kW, kH};
};

void BM_LanguageSwitchMenuOpen(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    Menu menu("English");
    menu.Build();
    if (auto* settings = FindObjectOfType<SettingsManager>(true)) settings->ShowSetting(false);
    menu.Frame();
    static double firstSwitch = -1.0;
    if (firstSwitch < 0.0) {
        const auto t0 = Steady::now();
        Localization::SetLanguage("Japanese");
        menu.Frame();
        firstSwitch = Ms(Steady::now() - t0);
    }
    const char* cycle[] = {"Korean", "Arabic", "German", "English", "Japanese"};
    size_t i = 0;
    double worst = 0.0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        Localization::SetLanguage(cycle[i++ % 5]);
        menu.Frame();
        worst = std::max(worst, Ms(Steady::now() - t0));
    }
    state.counters["first_switch_ms"] = firstSwitch;
    state.counters["worst_switch_ms"] = worst;
    Localization::SetLanguage("English");
}
BENCHMARK(BM_LanguageSwitchMenuOpen)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_MenuFirstFrame(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    const char* language = state.range(0) ? "Japanese" : "English";
    double cold = -1.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = std::make_unique<Menu>(language);
        state.ResumeTiming();
        const auto t0 = Steady::now();
        menu->Build();
        if (cold < 0.0) cold = Ms(Steady::now() - t0);
        state.PauseTiming();
        menu.reset();
        state.ResumeTiming();
    }
    state.counters["cold_ms"] = cold;
}
BENCHMARK(BM_MenuFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
