// A fling through 10,000 recycled grid cells on a phone-sized canvas, drawn on the headless GL
// context: a whole frame (update, recycling, binding, layout, batching, drawing) while the grid
// flies past at a fast finger's speed, thrown again whenever it slows. Goal: no frame over 8 ms
// of CPU. The slowest frame's CPU time on the main thread is max_frame_cpu_ms (frames over the
// goal: frames_over_8ms), its wall time max_frame_wall_ms.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <time.h>

#include "bench/BenchSupport.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GridAdapter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace {

Window* OpenGl() { return BenchSupport::HeadlessWindow(540, 960, "bench_recycler"); }

struct CellVH : ViewsHolder {
    UI::Image* preview = nullptr;
    Text* label = nullptr;
    void CollectViews() override {
        preview = Find<UI::Image>("Preview");
        label = Find<Text>("Label");
    }
};

class FlingGrid : public GridAdapter<GridParams, CellVH> {
    ENGINE_COMPONENT(FlingGrid)
public:
    int distinctLabels = 10;

protected:
    void UpdateCellViewsHolder(CellVH& cell) override {
        const int i = cell.itemIndex;
        cell.preview->SetColor(Color(float(i % 7) / 7.0f, float(i % 5) / 5.0f, 0.8f));
        cell.label->SetText(std::to_string(i % distinctLabels));
    }
};

// A gallery-like grid of 3 cells a row (a preview and a label each) filling the screen.
FlingGrid* Build() {
    World::Get().Shutdown();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();

    GameObject* cell = GameObject::CreateWith<RectTransform>("Cell", canvas->transform());
    auto* preview =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Preview", cell->transform())->transform());
    preview->SetAnchors({0, 0}, {1, 1});
    preview->SetSizeDelta({-20, -20});
    preview->gameObject()->AddComponent<UI::Image>();
    auto* label =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Label", cell->transform())->transform());
    label->SetAnchors({0, 0}, {1, 0});
    label->SetPivot({0.5f, 0});
    label->SetSizeDelta({0, 60});
    label->gameObject()->AddComponent<Text>()->SetFontSize(40);
    cell->SetActive(false);

    auto* view =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Grid", canvas->transform())->transform());
    view->SetAnchors({0, 0}, {1, 1});
    view->SetSizeDelta({0, 0});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* grid = view->gameObject()->AddComponent<FlingGrid>();
    grid->parameters.itemTemplate = cell;
    grid->parameters.maxCellsPerRow = 3;
    grid->parameters.cellSpacing = 20;
    grid->parameters.spacing = 20;
    grid->parameters.contentPadding = {20, 20, 20, 20};
    grid->ResetItems(10000);
    return grid;
}

void BM_RecyclerGridFling10000(benchmark::State& state) {
    Window* w = OpenGl();
    if (!w) {
        state.SkipWithError("no GL");
        return;
    }
    auto clock = std::make_shared<VirtualClock>();
    Time::Reset(clock);
    Screen::SetSize(w->drawableWidth(), w->drawableHeight());
    FlingGrid* grid = Build();
    grid->distinctLabels = static_cast<int>(state.range(0));
    auto frame = [&] {
        clock->Advance(1.0 / 60.0);
        Time::BeginFrame();
        World::Get().Step();
        Renderer::RenderFrame(w->drawableWidth(), w->drawableHeight());
        glFinish();
    };
    frame();
    frame();
    double slowest = 0.0, slowestWall = 0.0;
    int over = 0;
    for (auto _ : state) {
        // A fast fling, thrown again whenever it slows down; back to the top at the end.
        if (grid->GetVelocity() < 30000.0f) grid->SetVelocity(40000.0f);
        if (grid->GetNormalizedPosition() <= 0.0) grid->SetNormalizedPosition(1.0);
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = BenchSupport::ThreadCpuMs();
        frame();
        const double cpu = BenchSupport::ThreadCpuMs() - c0;
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        slowest = std::max(slowest, cpu);
        slowestWall = std::max(slowestWall, wall);
        if (cpu > 8.0) ++over;
    }
    state.counters["max_frame_cpu_ms"] = slowest;
    state.counters["max_frame_wall_ms"] = slowestWall;
    state.counters["frames_over_8ms"] = over;
    state.counters["holders"] = grid->HoldersCount();
    World::Get().Shutdown();
}
// Argument: how many different label texts the cells show (10: like counts that repeat; 10000:
// every cell a new text, so each bind also renders new glyph runs).
BENCHMARK(BM_RecyclerGridFling10000)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
