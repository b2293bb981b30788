// UI hot paths on the headless GL context: a frame of a 500-element canvas when nothing changed
// and after one change, and filling a glyph atlas with 500 distinct characters.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Null means no GL context could be had; each benchmark here checks for that and skips itself with
// an error.
Window* OpenGl() { return BenchSupport::HeadlessWindow(540, 960, "bench_ui"); }

// The clock moves first, so that Step and the drawing see the new frame's time. glFinish blocks
// until GL has completed its commands, which puts the cost of drawing inside the measured frame
// and not in a later one.
void RunFrame(Window* w) {
    Time::BeginFrame();
    World::Get().Step();
    Renderer::RenderFrame(w->drawableWidth(), w->drawableHeight());
    glFinish();
}

// A phone-sized canvas: a grid of 400 cells (an image each) and 100 labels.
std::vector<RectTransform*> BuildCanvas() {
    // Clears what an earlier benchmark left, so that only this canvas is stepped and drawn.
    World::Get().Shutdown();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    auto* grid =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Grid", canvas->transform())->transform());
    grid->SetAnchors({0, 0}, {1, 1});
    grid->SetSizeDelta({0, 0});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({50, 50});
    layout->SetSpacing({4, 4});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // 400 cells in 20 columns make 20 rows; a row is 20 * 50 + 19 * 4 = 1076 units wide.
    layout->SetConstraintCount(20);
    // The order matters to callers: indices 0 to 399 are the cells, 400 to 499 the labels.
    std::vector<RectTransform*> items;
    for (int i = 0; i < 400; ++i) {
        GameObject* cell = GameObject::CreateWith<RectTransform>("Cell", grid);
        cell->AddComponent<UI::Image>()->SetColor(Color(float(i % 7) / 7.0f, 0.5f, 0.8f));
        items.push_back(static_cast<RectTransform*>(cell->transform()));
    }
    for (int i = 0; i < 100; ++i) {
        auto* rt = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("Label", canvas->transform())->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({200, 40});
        // Five labels to a row, 20 rows, with i / 5 as whole-number division. Label 7 is in column
        // 2 of row 1, at x = 110 + 2 * 210 = 530 and y = 1200 + 35 = 1235.
        rt->SetAnchoredPosition({110.0f + float(i % 5) * 210.0f, 1200.0f + float(i / 5) * 35.0f});
        rt->gameObject()->AddComponent<Text>()->SetText("Label " + std::to_string(i));
        items.push_back(rt);
    }
    return items;
}

void BM_Canvas500_NothingChanged(benchmark::State& state) {
    Window* w = OpenGl();
    if (!w) {
        state.SkipWithError("no GL");
        return;
    }
    BuildCanvas();
    // Two frames outside the timed loop take the first layout and drawing of the new canvas, which
    // would otherwise count as work of an unchanged one.
    RunFrame(w);
    RunFrame(w);
    for (auto _ : state) RunFrame(w);
    World::Get().Shutdown();
}
BENCHMARK(BM_Canvas500_NothingChanged)->Unit(benchmark::kMillisecond);

void BM_Canvas500_AfterOneChange(benchmark::State& state) {
    Window* w = OpenGl();
    if (!w) {
        state.SkipWithError("no GL");
        return;
    }
    auto items = BuildCanvas();
    RunFrame(w);
    int n = 0;
    for (auto _ : state) {
        // A cell of the grid changes size (the grid lays out again) and a label its text.
        items[static_cast<size_t>(n % 400)]->gameObject()->SetActive(n % 2 == 0);
        // The offset of 400 skips the cells. The number in the text makes each string new, so the
        // label really changes: at n = 205, items[405] gets "Changed 205".
        items[400 + static_cast<size_t>(n % 100)]->gameObject()->GetComponent<Text>()->SetText("Changed " +
                                                                                               std::to_string(n));
        ++n;
        RunFrame(w);
    }
    World::Get().Shutdown();
}
BENCHMARK(BM_Canvas500_AfterOneChange)->Unit(benchmark::kMillisecond);

void BM_GlyphAtlasWarmUp500(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no GL");
        return;
    }
    // Without a font for "ja" the path stays empty, and the check after Load decides whether the
    // run can go on.
    const std::string path = Font::ForLanguage("ja") ? Font::ForLanguage("ja")->path() : std::string();
    std::vector<std::string> chars;
    // 500 code points from the start of the CJK Unified Ideographs block, 0x4E00 to 0x4FF3, with
    // no repeats, so no character can reuse the glyph of an earlier one.
    for (uint32_t c = 0x4E00; c < 0x4E00 + 500; ++c) {
        std::string s;
        // UTF-8 in its three-byte form, which fits because the whole range lies between 0x0800 and
        // 0xFFFF. 0x4E00 becomes E4 B8 80.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
        chars.push_back(s);
    }
    for (auto _ : state) {
        // Clearing the world and loading the font are kept out of the time; rendering, flushing
        // and the upload are in it.
        state.PauseTiming();
        World::Get().Shutdown();
        // A font object nobody else holds: its atlas starts empty.
        std::shared_ptr<Font> font = Font::Load(path);
        state.ResumeTiming();
        if (!font) {
            state.SkipWithError("no CJK font");
            break;
        }
        for (const auto& ch : chars) benchmark::DoNotOptimize(font->Render(48, ch));
        font->atlas().Flush();
        // The upload happens at the first draw that samples a page.
        for (int p = 0; p < font->atlas().pageCount(); ++p) font->atlas().page(p)->Bind(0);
        // Waits for the uploads set off by the binds, so their cost falls in this iteration.
        glFinish();
    }
}
BENCHMARK(BM_GlyphAtlasWarmUp500)->Unit(benchmark::kMillisecond);

}  // namespace
