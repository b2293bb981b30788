// The recycling list and grid on a real canvas, scrolled by ScrollRect drags, flings, the
// position setters and smooth scrolls on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/DataList.hpp"
#include "engine/ui/GridAdapter.hpp"
#include "engine/ui/ListAdapter.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Drives the recycling list and grid through resets, inserts, scrolls and drags, and checks which
// holders show which items. TestList, TestGrid and Pages record what the adapters' callbacks tell
// them, and the tests compare those records with the holders in view. The fixture builds each view
// with an inactive item template, and a Frame has to run before items are set so that the
// component has started. Drags are fed to the ScrollRect as pointer events with a frame for each
// step. Parked holders count towards HoldersCount but not towards VisibleItemsCount.
struct ItemVH : ViewsHolder {
    Engine::UI::Image* background = nullptr;
    // Starts at -1, which matches no item index, so a holder shown without ever being bound fails
    // the consistency check.
    int boundTo = -1;  // the item the last binding showed
    void CollectViews() override { background = Find<Engine::UI::Image>(""); }
};

// One recycle callback: the item a holder showed and the item it goes to next, or -1 when it is
// parked with no new item.
struct Notice {
    int from, to;
    bool operator==(const Notice&) const = default;
};

// A list that logs its callbacks. It works with or without data: tests that only need a count call
// ResetItems on the list and leave the data empty, and then each item shows its index.
class TestList : public ListAdapter<RecyclerParams, ItemVH> {
    ENGINE_COMPONENT(TestList)
public:
    DataList<int> data;
    // Grows in call order and is never emptied by the list, so a test clears it just before the
    // step it wants to look at.
    std::vector<Notice> recycled;
    // Points to a vector outside the list, because the entries are written while the list is being
    // destroyed and read afterwards. Null means no log is kept.
    std::vector<std::pair<int, bool>>* destroyLog = nullptr;
    int binds = 0;

    // What a holder of the item shows: its value when the list has data, else its index.
    int Shown(int index) const { return data.Count() > 0 ? data[index] : index; }

protected:
    // The data is attached before the base class starts. This runs in the first frame, which is
    // why the tests call Frame before they set any items.
    void Start() override {
        data.Attach(this);
        ListAdapter::Start();
    }
    void UpdateViewsHolder(ItemVH& vh) override {
        ++binds;
        vh.boundTo = Shown(vh.itemIndex);
    }
    // At this point the holder still carries the index of its old item, so both ends of the move
    // can be recorded.
    void OnBeforeRecycleOrDisableViewsHolder(ItemVH& vh, int newItemIndex) override {
        recycled.push_back({vh.itemIndex, newItemIndex});
    }
    void OnBeforeDestroyViewsHolder(ItemVH& vh, bool isActive) override {
        if (destroyLog) destroyLog->emplace_back(vh.itemIndex, isActive);
    }
};

struct CellVH : ViewsHolder {
    int boundTo = -1;
};

class TestGrid : public GridAdapter<GridParams, CellVH> {
    ENGINE_COMPONENT(TestGrid)
public:
    int created = 0;

protected:
    void OnCellViewsHolderCreated(CellVH& cell, CellGroup& group) override {
        (void)cell, (void)group;
        ++created;
    }
    void UpdateCellViewsHolder(CellVH& cell) override { cell.boundTo = cell.itemIndex; }
};

// Keeps one canvas and the helpers for building, dragging and checking views. The tweens are
// static state shared by all tests, so they are reset on both sides of each test to keep one
// test's smooth scroll out of the next.
class RecyclerTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Tweens::Reset();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        Tweens::Reset();
        UiFixture::TearDown();
    }

    // A 100x100 viewport at (10, 10) with an item template of a plain image.
    template <class T>
    T* MakeView(RecyclerParams::Orientation orientation = RecyclerParams::Orientation::Vertical) {
        RectTransform* view = MakeRect("List", canvas->transform(), 10, 10, 100, 100);
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* item = MakeImage("Item", canvas->transform(), 0, 0, 10, 10, Color::white())->rectTransform();
        // The template only serves as the source of the copies, so it is switched off and does not
        // show on the canvas itself.
        item->gameObject()->SetActive(false);
        // The parameters are filled in after the component is added but before it starts. A caller
        // may change them further until its first Frame.
        T* list = view->gameObject()->AddComponent<T>();
        list->parameters.orientation = orientation;
        list->parameters.itemTemplate = item->gameObject();
        // Ten units an item in a 100-unit view: exactly ten items at rest on an edge, eleven when
        // the view starts part way through one.
        list->parameters.defaultItemSize = 10;
        return list;
    }

    // Every visible holder shows its own item and sits where that item belongs.
    static void ExpectConsistent(TestList* list) {
        const bool vertical = list->parameters.vertical();
        for (int i = 0; i < list->VisibleItemsCount(); ++i) {
            ItemVH* vh = list->GetItemViewsHolder(i);
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_NE(vh, nullptr);
            EXPECT_EQ(vh->boundTo, list->Shown(vh->itemIndex));
            if (i > 0) { EXPECT_EQ(vh->itemIndex, list->GetItemViewsHolder(i - 1)->itemIndex + 1); }
            // Screen y grows upwards while the items run down, so the sign is turned for a
            // vertical list.
            const float at = vertical ? -vh->root->anchoredPosition().y : vh->root->anchoredPosition().x;
            // Holds only for lists that keep the item size of 10 from MakeView: item 12 has to sit
            // at 120.
            EXPECT_FLOAT_EQ(at, 10.0f * static_cast<float>(vh->itemIndex));
        }
    }

    // Screen-space centre of an item's rect along y.
    static float CentreY(RectTransform* rt) {
        Rect r;
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(rt->GetScreenRect(r));
        return r.y + r.height * 0.5f;
    }

    // A finger drag on the list's ScrollRect, one frame per step.
    void Drag(ScrollRect* sr, Vector2 from, Vector2 by, int steps, bool release = true) {
        PointerEventData d;
        d.pressPosition = d.position = from;
        sr->OnInitializePotentialDrag(d);
        // The drag begins one step in, and the first OnDrag repeats that position. With a move of
        // 90 in 3 steps, it begins at 30 and the drags come at 30, 60 and 90.
        d.position = from + by * (1.0f / static_cast<float>(steps));
        sr->OnBeginDrag(d);
        for (int i = 1; i <= steps; ++i) {
            d.position = from + by * (static_cast<float>(i) / static_cast<float>(steps));
            sr->OnDrag(d);
            Frame();
        }
        // Without the release the finger stays down, so a test can look at content held past its
        // edge. It then has to send OnEndDrag itself if the list is to spring back.
        if (release) sr->OnEndDrag(d);
    }

    // Until it neither moves nor has a velocity (a spring back settles exactly on its edge).
    void FramesUntilRest(RecyclerView* list, int maxFrames = 600) {
        double last = list->GetScrollOffset();
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            const double now = list->GetScrollOffset();
            // All three conditions are needed: an offset that stands still for one frame does not
            // prove that the velocity is gone or that a smooth scroll has finished.
            if (now == last && list->GetVelocity() == 0.0f && !list->IsSmoothScrolling()) return;
            last = now;
        }
        ADD_FAILURE() << "the list did not come to rest";
    }

    // Tests that shut the world down between cases must make a new canvas and store it here before
    // calling MakeView again.
    GameObject* canvas = nullptr;
    std::vector<std::pair<int, bool>> destroyed;
};

TEST_F(RecyclerTest, TenThousandItemsKeepABoundedHolderCountAndRecycleInOrder) {
    TestList* list = MakeView<TestList>();
    Frame();
    std::vector<int> values(10000);
    for (int i = 0; i < 10000; ++i) values[static_cast<size_t>(i)] = i;
    list->data.ResetItems(values);
    EXPECT_EQ(list->GetItemsCount(), 10000);
    EXPECT_EQ(list->VisibleItemsCount(), 10);  // items 0..9 fill the 100 units exactly
    EXPECT_NEAR(list->GetContentSize(), 100000.0, 0.01);
    ExpectConsistent(list);

    list->recycled.clear();
    // The last two arguments are the point in the view and the point in the item to bring
    // together. The middle of item 2 is at 25, so the view covers 25 to 125.
    list->ScrollTo(2, 0.0f, 0.5f);  // 25 units down: items 2..12
    // Two holders leave the view and are reused for items 10 and 11. Item 12 needs an eleventh
    // holder, which replaces no item and so gives no notice.
    EXPECT_EQ((std::vector<Notice>{{0, 10}, {1, 11}}), list->recycled);
    EXPECT_EQ(list->GetItemViewsHolder(0)->itemIndex, 2);
    EXPECT_EQ(list->VisibleItemsCount(), 11);
    list->recycled.clear();
    list->ScrollTo(0);
    // Three holders leave but only items 0 and 1 come in, so the third is parked.
    EXPECT_EQ((std::vector<Notice>{{10, 0}, {11, 1}, {12, -1}}), list->recycled);
    ExpectConsistent(list);

    // Flings all the way down and back, by drags and inertia.
    int most = 0;
    for (int fling = 0; fling < 40 && list->GetNormalizedPosition() > 0.0; ++fling) {
        // The finger moves up, which carries the list towards its end. The frames that follow let
        // the inertia run on.
        Drag(list->scrollRect(), {60, 20}, {0, 90}, 3);
        for (int f = 0; f < 30; ++f) {
            Frame();
            most = std::max(most, list->HoldersCount());
            ExpectConsistent(list);
        }
    }
    EXPECT_GT(list->GetScrollOffset(), 10000.0);  // the flings went a long way
    list->SetNormalizedPosition(0.0);
    EXPECT_EQ(list->GetItemViewsHolder(list->VisibleItemsCount() - 1)->itemIndex, 9999);
    // Each step moves about 999 units, far more than the view, so none of the items in view stay
    // and the holders are reused all at once.
    for (double n = 0.0; n <= 1.0; n += 0.01) {
        list->SetNormalizedPosition(n);
        most = std::max(most, list->HoldersCount());
        ExpectConsistent(list);
    }
    // At most eleven items can touch the view, and the parked holders are limited by the bin's
    // capacity.
    EXPECT_LE(most, 11 + list->parameters.recycleBinCapacity);
    EXPECT_GE(most, 11);
    // Every recycle of a holder names the item it showed: no holder is handed on twice.
    for (const Notice& n : list->recycled) EXPECT_GE(n.from, 0);
}

TEST_F(RecyclerTest, DestroyingTheListNotifiesEveryHolder) {
    TestList* list = MakeView<TestList>();
    list->destroyLog = &destroyed;
    Frame();
    list->ResetItems(100);
    list->ScrollTo(0, 0.0f, 0.5f);  // 5 units down: 11 in view
    list->ScrollTo(50);             // 10 in view, one parked
    const int visible = list->VisibleItemsCount();
    const int all = list->HoldersCount();
    ASSERT_GT(all, visible);
    // The callbacks run within this call, so the log is complete without another frame.
    DestroyImmediate(list->gameObject());
    ASSERT_EQ(static_cast<int>(destroyed.size()), all);
    int active = 0;
    for (auto& [index, isActive] : destroyed) active += isActive ? 1 : 0;
    EXPECT_EQ(active, visible);
    // The holders in view are reported first, from the top, and the parked one after them.
    EXPECT_EQ(destroyed.front(), std::make_pair(50, true));
    Frame();
}

TEST_F(RecyclerTest, GridLaysOutCellIndicesInRows) {
    TestGrid* grid = MakeView<TestGrid>();
    // A cell width of 0 shares the row evenly between the cells allowed in it, here 100 / 3 each.
    grid->parameters.cellSize = {0, 30};
    grid->parameters.maxCellsPerRow = 3;
    Frame();
    grid->ResetItems(10);
    EXPECT_EQ(grid->CellsPerRow(), 3);
    EXPECT_EQ(grid->VisibleItemsCount(), 4);  // rows of 30: 4 rows = 120 > 100 in view
    for (int row = 0; row < 4; ++row) {
        auto* g = grid->GetCellGroupViewsHolder(row);
        ASSERT_NE(g, nullptr);
        // The last row also has three cells, though only item 9 is left for it: the cells for 10
        // and 11 exist but are inactive.
        ASSERT_EQ(g->cells.size(), 3u);
        for (int j = 0; j < 3; ++j) {
            const int idx = row * 3 + j;
            CellVH& cell = *g->cells[static_cast<size_t>(j)];
            if (idx < 10) {
                EXPECT_EQ(cell.itemIndex, idx);
                EXPECT_EQ(cell.boundTo, idx);
                EXPECT_TRUE(cell.gameObject()->activeSelf());
                Rect r;
                ASSERT_TRUE(cell.root->GetScreenRect(r));
                // 100 units shared by 3 cells: left to right, top row first.
                EXPECT_NEAR(r.x, 10.0f + 100.0f / 3.0f * static_cast<float>(j), 0.01f);
                EXPECT_NEAR(r.width, 100.0f / 3.0f, 0.01f);
                // The view's top edge is at 110, so row 0 starts at 80. Row 3 starts at -10,
                // partly below the view, and still counts as visible.
                EXPECT_NEAR(r.y, 110.0f - 30.0f * static_cast<float>(row + 1), 0.01f);
            } else {
                EXPECT_FALSE(cell.gameObject()->activeSelf());
            }
        }
    }
    EXPECT_EQ(grid->GetCellViewsHolderIfVisible(7), grid->GetCellGroupViewsHolder(2)->cells[1].get());

    // The setter regroups the cells at once, without a frame: row 1 now holds items 2 and 3.
    grid->SetMaxCellsPerRow(2);
    EXPECT_EQ(grid->CellsPerRow(), 2);
    EXPECT_EQ(grid->GetCellGroupViewsHolder(1)->cells[1]->itemIndex, 3);
    EXPECT_EQ(grid->GetCellViewsHolderIfVisible(5)->boundTo, 5);
}

TEST_F(RecyclerTest, GridCellsPerRowFromCellSize) {
    struct Case {
        float cellWidth, spacing;
        int max, expected;
    };
    // Spacing counts only between cells: three of 30 with gaps of 5 take exactly 100, with gaps of
    // 6 they take 102 and only two fit. A maximum above 0 caps the number, and a row never has
    // fewer than one cell.
    const Case cases[] = {{30, 0, 0, 3},  {30, 5, 0, 3}, {30, 6, 0, 2}, {20, 0, 3, 3},
                          {200, 0, 0, 1}, {0, 0, 0, 1},  {0, 4, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellWidth);
        // Takes the previous case's canvas and grid with it, so both are made again.
        World::Get().Shutdown();
        canvas = MakeCanvas();
        TestGrid* grid = MakeView<TestGrid>();
        grid->parameters.cellSize = {c.cellWidth, 20};
        grid->parameters.cellSpacing = c.spacing;
        grid->parameters.maxCellsPerRow = c.max;
        Frame();
        grid->ResetItems(1000);
        EXPECT_EQ(grid->CellsPerRow(), c.expected);
        // The first index of the second row equals the number of cells in the first, which shows
        // that the indices follow the computed count.
        EXPECT_EQ(grid->GetCellGroupViewsHolder(1)->cells[0]->itemIndex, c.expected);
    }
}

TEST_F(RecyclerTest, ScrollToAndSmoothScrollToLandOnTheItem) {
    TestList* list = MakeView<TestList>();
    Frame();
    list->ResetItems(1000);
    RectTransform* view = list->viewport();
    const float viewCentre = CentreY(view);

    // The middle of item 500 is at 5005, so centring it puts the start of the view at 4955.
    list->ScrollTo(500, 0.5f, 0.5f);
    ItemVH* vh = list->GetItemViewsHolderIfVisible(500);
    ASSERT_NE(vh, nullptr);
    EXPECT_NEAR(CentreY(vh->root.get()), viewCentre, 0.01f);

    // Item start at the viewport's start.
    list->ScrollTo(20);
    EXPECT_EQ(list->GetItemViewsHolder(0)->itemIndex, 20);
    EXPECT_NEAR(list->GetScrollOffset(), 200.0, 0.01);

    int done = 0;
    ASSERT_TRUE(list->SmoothScrollTo(800, 0.7f, 0.5f, 0.5f, [&] { ++done; }));
    Frame();
    EXPECT_TRUE(list->IsSmoothScrolling());
    // The cap on the frames turns a scroll that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 60 && done == 0; ++i) Frame();
    EXPECT_EQ(done, 1);
    vh = list->GetItemViewsHolderIfVisible(800);
    ASSERT_NE(vh, nullptr);
    EXPECT_NEAR(CentreY(vh->root.get()), viewCentre, 0.01f);
    // More frames after the arrival show that the callback is not called again.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(done, 1);

    // Near the end the item goes as far as the content lets it.
    list->ScrollTo(999, 0.5f, 0.5f);
    // Centring item 999 would need an offset of 9945, but 10000 units of content in a 100-unit
    // view end at 9900.
    EXPECT_DOUBLE_EQ(list->GetNormalizedPosition(), 0.0);

    // A drag stops a smooth scroll on its way.
    ASSERT_TRUE(list->SmoothScrollTo(0, 1.0f, 0.0f, 0.0f, [&] { ++done; }));
    Frame();
    Drag(list->scrollRect(), {60, 50}, {0, 20}, 2, false);
    EXPECT_FALSE(list->IsSmoothScrolling());
    // The count is unchanged: a scroll that was interrupted does not report an arrival.
    EXPECT_EQ(done, 1);

    // A grid scrolls to the row of the cell.
    TestGrid* grid = MakeView<TestGrid>();
    grid->parameters.cellSize = {0, 25};
    grid->parameters.maxCellsPerRow = 3;
    Frame();
    grid->ResetItems(1000);
    // Cell 301 is in row 100, since 301 / 3 is 100 with 1 left over, and it is that row that gets
    // centred.
    grid->ScrollTo(301, 0.5f, 0.5f);
    CellVH* cell = grid->GetCellViewsHolderIfVisible(301);
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(CentreY(cell->root.get()), CentreY(grid->viewport()), 0.01f);
    bool arrived = false;
    ASSERT_TRUE(grid->SmoothScrollTo(5, 0.3f, 0.0f, 0.0f, [&] { arrived = true; }));
    for (int i = 0; i < 40 && !arrived; ++i) Frame();
    EXPECT_TRUE(arrived);
    // Cell 5 is the third cell of row 1, so with that row at the start of the view it is cell 2 of
    // the first visible group.
    EXPECT_EQ(grid->GetCellGroupViewsHolder(0)->cells[2]->itemIndex, 5);
}

// A vertical list runs from 1 at its start to 0 at its end, a horizontal one from 0 to 1. The same
// values must read back, and reach the subscriber, in both directions.
TEST_F(RecyclerTest, NormalizedPositionRoundTrips) {
    for (auto orientation : {RecyclerParams::Orientation::Vertical, RecyclerParams::Orientation::Horizontal}) {
        World::Get().Shutdown();
        canvas = MakeCanvas();
        TestList* list = MakeView<TestList>(orientation);
        Frame();
        list->ResetItems(500);
        const bool vertical = orientation == RecyclerParams::Orientation::Vertical;
        EXPECT_DOUBLE_EQ(list->GetNormalizedPosition(), vertical ? 1.0 : 0.0);  // at the start
        std::vector<double> heard;
        list->scrollPositionChanged.Subscribe([&](double v) { heard.push_back(v); });
        for (double v : {0.25, 0.0, 0.5, 0.731, 1.0}) {
            list->SetNormalizedPosition(v);
            EXPECT_NEAR(list->GetNormalizedPosition(), v, 1e-6);
            EXPECT_NEAR(list->GetAbsoluteNormalizedPosition(), v, 1e-6);
            ASSERT_FALSE(heard.empty());
            EXPECT_NEAR(heard.back(), v, 1e-6);
            ExpectConsistent(list);
        }
        list->SetNormalizedPosition(vertical ? 0.0 : 1.0);  // the end
        EXPECT_EQ(list->GetItemViewsHolder(list->VisibleItemsCount() - 1)->itemIndex, 499);
        list->SetNormalizedPosition(2.0);  // clamped
        EXPECT_DOUBLE_EQ(list->GetNormalizedPosition(), 1.0);
    }
}

TEST_F(RecyclerTest, ResetItemsKeepsVelocityAndTheStartEdge) {
    TestList* list = MakeView<TestList>();
    Frame();
    list->ResetItems(1000);
    list->ScrollTo(100);
    list->SetVelocity(2000.0f);
    const double at = list->GetScrollOffset();

    // The two flags choose whether the end edge is held in place and whether the velocity is kept.
    // Here the start edge is held, so the offset stays the same although the content grew.
    list->ResetItems(1200, false, true);
    EXPECT_FLOAT_EQ(list->GetVelocity(), 2000.0f);
    EXPECT_DOUBLE_EQ(list->GetScrollOffset(), at);
    EXPECT_EQ(list->GetItemViewsHolder(0)->itemIndex, 100);
    ExpectConsistent(list);
    Frame();
    EXPECT_GT(list->GetScrollOffset(), at);  // the fling went on

    const double now = list->GetScrollOffset();
    // 100 more items of 10 units add 1000. Holding the end edge puts all of that above the view,
    // so the offset grows by the same amount.
    list->ResetItems(1300, true, false);  // end edge held: the content grew above the view
    EXPECT_FLOAT_EQ(list->GetVelocity(), 0.0f);
    EXPECT_NEAR(list->GetScrollOffset(), now + 1000.0, 0.01);

    // Shrunk below the view: back inside the bounds.
    list->ResetItems(5);
    EXPECT_DOUBLE_EQ(list->GetScrollOffset(), 0.0);
    EXPECT_EQ(list->VisibleItemsCount(), 5);
    ExpectConsistent(list);
}

TEST_F(RecyclerTest, InsertAtZeroShowsTheNewItemsFirst) {
    TestList* list = MakeView<TestList>();
    Frame();
    // The values differ from the indices on purpose: after the insert, a holder that was not bound
    // again still shows the right value while its index has moved on.
    list->data.ResetItems({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    ItemVH* firstBefore = list->GetItemViewsHolder(0);
    list->binds = 0;
    list->data.InsertItemsAtStart({1, 2, 3});
    EXPECT_EQ(list->data.Count(), 15);
    EXPECT_EQ(list->GetItemsCount(), 15);
    ExpectConsistent(list);
    EXPECT_EQ(list->GetItemViewsHolder(0)->itemIndex, 0);
    EXPECT_EQ(list->data[list->GetItemViewsHolder(0)->itemIndex], 1);
    // The holders that stayed in view kept their views: only the three new items were bound.
    EXPECT_EQ(list->binds, 3);
    // The same holder has moved from index 0 to 3 along with its item.
    EXPECT_EQ(firstBefore->itemIndex, 3);

    list->binds = 0;
    list->Refresh();
    EXPECT_EQ(list->binds, list->VisibleItemsCount());
}

TEST_F(RecyclerTest, PullPastTheStartRaisesTheAbsolutePositionAboveOne) {
    TestGrid* grid = MakeView<TestGrid>();
    grid->parameters.cellSize = {0, 30};
    grid->parameters.maxCellsPerRow = 3;
    Frame();
    grid->ResetItems(30);
    std::vector<double> heard;
    grid->absoluteScrollPositionChanged.Subscribe([&](double v) { heard.push_back(v); });

    Drag(grid->scrollRect(), {60, 80}, {0, -60}, 6, false);  // finger down: pulled past the top
    const double pulled = -grid->GetScrollOffset();
    ASSERT_GT(pulled, 5.0);
    // The overshoot is measured against the whole content: ten rows of 30 make 300 units, so a
    // pull of 30 would read as 1.1. The plain normalized position stays at 1.
    const double abs = grid->GetAbsoluteNormalizedPosition();
    EXPECT_GT(abs, 1.0);
    EXPECT_NEAR((abs - 1.0) * grid->GetContentSize(), pulled, 0.01);
    EXPECT_DOUBLE_EQ(grid->GetNormalizedPosition(), 1.0);
    ASSERT_FALSE(heard.empty());
    EXPECT_GT(heard.back(), 1.0);

    // The release comes from where the drag ended, 60 below its start, so it adds no movement of
    // its own.
    PointerEventData up;
    up.position = {60, 20};
    grid->scrollRect()->OnEndDrag(up);
    FramesUntilRest(grid);
    EXPECT_DOUBLE_EQ(heard.back(), 1.0);  // sprang back to the start
    EXPECT_DOUBLE_EQ(grid->GetScrollOffset(), 0.0);

    // Pulled past the end it goes below 0.
    grid->SetNormalizedPosition(0.0);
    Drag(grid->scrollRect(), {60, 20}, {0, 50}, 5, false);
    EXPECT_LT(grid->GetAbsoluteNormalizedPosition(), 0.0);
}

TEST_F(RecyclerTest, EmptyAndHugeListsWork) {
    TestList* list = MakeView<TestList>();
    Frame();
    list->ResetItems(0);
    EXPECT_EQ(list->HoldersCount(), 0);
    EXPECT_EQ(list->GetItemViewsHolder(0), nullptr);
    EXPECT_DOUBLE_EQ(list->GetNormalizedPosition(), 1.0);
    // None of the calls up to the next Frame has an item to act on. They must leave the list
    // empty, and the smooth scroll must refuse to start.
    list->ScrollTo(5, 0.5f, 0.5f);
    EXPECT_FALSE(list->SmoothScrollTo(5, 0.5f));
    list->SetNormalizedPosition(0.3);
    list->Refresh();
    list->InsertItems(0, 0);
    Frame();
    EXPECT_EQ(list->HoldersCount(), 0);

    list->ResetItems(-4);
    EXPECT_EQ(list->GetItemsCount(), 0);

    // These items reach 100 million units, beyond 16777216, where a float no longer holds every
    // whole number. The checks therefore ask only whether the item is in view, not for its exact
    // place.
    list->ResetItems(10'000'000);
    list->SetNormalizedPosition(0.0);
    EXPECT_NE(list->GetItemViewsHolderIfVisible(9'999'999), nullptr);
    list->ScrollTo(5'000'000, 0.5f, 0.5f);
    EXPECT_NE(list->GetItemViewsHolderIfVisible(5'000'000), nullptr);
    EXPECT_LE(list->HoldersCount(), 12 + list->parameters.recycleBinCapacity);
    Frame();

    TestGrid* grid = MakeView<TestGrid>();
    grid->parameters.maxCellsPerRow = 3;
    Frame();
    grid->ResetItems(0);
    EXPECT_EQ(grid->VisibleItemsCount(), 0);
    grid->ScrollTo(10);
    grid->ResetItems(3'000'000);
    grid->ScrollTo(2'999'999);
    EXPECT_NE(grid->GetCellViewsHolderIfVisible(2'999'999), nullptr);
}

// Each holder looks up the grid on its own copy of the page, so the pages do not share the
// template's grid.
struct PageVH : ViewsHolder {
    TestGrid* grid = nullptr;
    void CollectViews() override { grid = Find<TestGrid>(""); }
};
// Since a holder may be reused for another page, the scroll position of a page is kept here by
// item index, saved when the page leaves and restored when it is bound.
class Pages : public ListAdapter<RecyclerParams, PageVH> {
    ENGINE_COMPONENT(Pages)
public:
    // One entry for each of the five pages, each at the start of a vertical grid. It is indexed
    // without a check, so it has to be at least as long as the item count.
    std::vector<double> saved = std::vector<double>(5, 1.0);

protected:
    std::unique_ptr<PageVH> CreateViewsHolder(int itemIndex) override {
        // The base class makes the copy and collects its views, so the grid pointer can be used
        // only after this call.
        auto vh = ListAdapter::CreateViewsHolder(itemIndex);
        vh->grid->SetMaxCellsPerRow(itemIndex == 0 ? 3 : 2);
        return vh;
    }
    void UpdateViewsHolder(PageVH& vh) override {
        // The items come first, as a position means nothing without content. The count differs
        // from page to page, which shows which page a grid was filled for.
        vh.grid->ResetItems(100 + vh.itemIndex);
        vh.grid->SetNormalizedPosition(saved[static_cast<size_t>(vh.itemIndex)]);
    }
    void OnBeforeRecycleOrDisableViewsHolder(PageVH& vh, int) override {
        saved[static_cast<size_t>(vh.itemIndex)] = vh.grid->GetNormalizedPosition();
    }
};

TEST_F(RecyclerTest, HorizontalPagesWithAGridEachFromOneTemplate) {
    // A page list whose page template holds its own grid (the gallery's shape).
    RectTransform* pages = MakeRect("Pages", canvas->transform(), 10, 10, 100, 100);
    RectTransform* pageTemplate = MakeRect("Page", canvas->transform(), 0, 0, 100, 100);
    RectTransform* cell = MakeImage("Cell", canvas->transform(), 0, 0, 10, 10, Color::white())->rectTransform();
    cell->gameObject()->SetActive(false);
    auto* inner = pageTemplate->gameObject()->AddComponent<TestGrid>();
    inner->parameters.itemTemplate = cell->gameObject();
    inner->parameters.cellSize = {0, 20};
    inner->parameters.maxCellsPerRow = 2;
    // Switched off before the first frame. Only the copies made from it are meant to run as grids.
    pageTemplate->gameObject()->SetActive(false);

    auto* list = pages->gameObject()->AddComponent<Pages>();
    list->parameters.orientation = RecyclerParams::Orientation::Horizontal;
    list->parameters.itemTemplate = pageTemplate->gameObject();
    list->parameters.defaultItemSize = 0;  // a page is as wide as the view
    Frame();
    list->ResetItems(5);
    ASSERT_EQ(list->VisibleItemsCount(), 1);
    PageVH* page = list->GetItemViewsHolder(0);
    ASSERT_NE(page->grid, nullptr);
    EXPECT_NE(page->grid, inner);
    EXPECT_EQ(page->grid->GetItemsCount(), 100);
    // Three, though the template asks for two: the count set when the holder was created takes
    // effect.
    EXPECT_EQ(page->grid->CellsPerRow(), 3);
    page->grid->SetNormalizedPosition(0.5);
    Frame();

    // A horizontal drag moves the pages; the page's grid keeps its own position.
    list->ScrollTo(1);
    EXPECT_EQ(list->GetItemViewsHolder(0)->itemIndex, 1);
    EXPECT_NEAR(list->saved[0], 0.5, 1e-6);
    list->ScrollTo(0);
    page = list->GetItemViewsHolder(0);
    EXPECT_EQ(page->grid->CellsPerRow(), 3);
    // The position comes back through the saved value: page 0 was left at 0.5, and binding it
    // again fills the grid before the position is set.
    EXPECT_NEAR(page->grid->GetNormalizedPosition(), 0.5, 1e-6);
    Frame();
}

}  // namespace
