// The next-pictures panel on the finish screen: dragged open and closed, as the user lets go.
#include <gtest/gtest.h>

#include "FinishTestSupport.hpp"
#include "app/coloring/Finish/FinishImageNotification.hpp"
#include "app/coloring/Finish/NextPicturesPanel.hpp"
#include "engine/core/Application.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeArea.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

// Brings up the finish screen and moves its panel by calling the drag handlers and ShowPanel
// directly, without real pointer input. The fixture finishes a picture and keeps a raw pointer to
// the panel, which the tests steer while they step the frames themselves. Results are read
// straight after a call where a limit or reset must hold at once, and after enough frames where a
// move has to end first. The same set-up serves the toast's timing, and a second fixture sets
// screen insets before opening the scene, to check the panel's two resting places against the
// headline, the top buttons and the notch.
class FinishPanel : public FinishTest::Fixture {
protected:
    void SetUp() override {
        FinishTest::Fixture::SetUp();
        Open();
        FinishAndWait();
        panel = finish->nextPicsPanel.get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->wasInitialized);
    }
    float Y() const { return panel->transform()->position().y; }
    void Settle() { Frames(80); }  // longer than the 0.6 s move
    // One drag of `dy` screen pixels, in `steps` moves.
    void Drag(float dy, int steps = 4) {
        // The distance is split evenly, so Drag(100) sends four moves of 25. A frame runs after
        // each move, as it would under a real finger, but none after the release: the caller sees
        // the panel where the drag left it.
        UI::PointerEventData e;
        e.position = {270, 100};
        e.pressPosition = e.position;
        panel->OnBeginDrag(e);
        for (int i = 0; i < steps; ++i) {
            e.delta = {0, dy / static_cast<float>(steps)};
            e.position.y += e.delta.y;
            panel->OnDrag(e);
            Frame();
        }
        panel->OnEndDrag(e);
    }
    NextPicturesPanel* panel = nullptr;
};

struct DragCase {
    const char* name;
    bool startShown;
    float dragOfThreshold;  // the drag in units of the panel's threshold; sign is direction
    bool endShown;
};

class FinishPanelDrag : public FinishPanel, public ::testing::WithParamInterface<DragCase> {};

TEST_P(FinishPanelDrag, LettingGoOpensFallsBackOrSpringsBack) {
    const DragCase c = GetParam();
    const float closedY = panel->initialPosition().y;
    // With the two resting places level, the position checks below could not tell open from
    // closed.
    ASSERT_GT(panel->targetPosY, closedY);
    if (c.startShown) {
        panel->ShowPanel();
        Settle();
        ASSERT_NEAR(Y(), panel->targetPosY, 1.0f);
    }
    // The distance scales with the panel's own threshold, so 1.5 is past it and 0.5 short of it
    // whatever its value; a negative factor drags down.
    Drag(c.dragOfThreshold * panel->dragThreshold);
    // Read before settling, so this bounds where the drag itself took the panel, not where it came
    // to rest.
    EXPECT_GE(Y(), closedY - 0.5f);
    EXPECT_LE(Y(), panel->targetPosY + 0.5f);
    Settle();
    EXPECT_EQ(panel->wasPanelShown, c.endShown);
    EXPECT_NEAR(Y(), c.endShown ? panel->targetPosY : closedY, 1.0f);
}

// The eight rows are every mix of start state, direction and length. The last argument turns the
// row's name into the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, FinishPanelDrag,
                         ::testing::Values(DragCase{"LongUpOpens", false, 1.5f, true},
                                           DragCase{"LongUpWhenOpenStays", true, 1.5f, true},
                                           DragCase{"ShortUpFallsBack", false, 0.5f, false},
                                           DragCase{"ShortUpWhenOpenStays", true, 0.5f, true},
                                           DragCase{"LongDownCloses", true, -1.5f, false},
                                           DragCase{"LongDownWhenClosedStays", false, -1.5f, false},
                                           DragCase{"ShortDownSpringsBackOpen", true, -0.5f, true},
                                           DragCase{"ShortDownWhenClosedStays", false, -0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishPanel, NeverMovesBelowItsStartOrAboveItsOpenPlace) {
    const float closedY = panel->initialPosition().y;
    UI::PointerEventData e;
    panel->OnBeginDrag(e);
    // No frame runs between these calls, so the limits have to be applied inside OnDrag. Both
    // deltas are meant to be far larger than the panel's travel, and there is no release that
    // could correct the position afterwards.
    e.delta = {0, -5000};
    panel->OnDrag(e);
    EXPECT_NEAR(Y(), closedY, 0.5f);
    e.delta = {0, 100000};
    panel->OnDrag(e);
    EXPECT_NEAR(Y(), panel->targetPosY, 0.5f);
    EXPECT_NEAR(panel->transform()->position().x, panel->initialPosition().x, 0.5f);
}

TEST_F(FinishPanel, HidingTheScreenPutsThePanelBackAtOnce) {
    panel->ShowPanel();
    Settle();
    ASSERT_TRUE(panel->wasPanelShown);
    engine()->OnBackToWorkButtonClick();
    EXPECT_FALSE(panel->wasPanelShown);
    // No frame has run since the click, so a panel that slid back over time would fail here.
    EXPECT_NEAR(panel->transform()->localPosition().y, panel->initialLocalPosition().y, 0.5f);
    EXPECT_EQ(panel->arrow->color().a, 1.0f);
}

TEST_F(FinishPanel, TheClosedPanelNudgesItselfAndStopsOnceOpen) {
    UI::RectTransform* holder = panel->holder.get();
    const float y0 = holder->anchoredPosition().y;
    float highest = y0;
    for (int i = 0; i < 420; ++i) {  // a little over the 5 s pause and the nudge
        Frame();
        // The nudge returns to where it began, so its height is caught as a running maximum; the
        // final position alone would show nothing.
        highest = std::max(highest, holder->anchoredPosition().y);
    }
    EXPECT_NEAR(highest, y0 + 20.0f, 2.0f);
    EXPECT_NEAR(holder->anchoredPosition().y, y0, 0.5f);
    panel->ShowPanel();
    // The maximum starts over, or the first nudge would still count against the open panel.
    highest = y0;
    for (int i = 0; i < 420; ++i) {
        Frame();
        highest = std::max(highest, holder->anchoredPosition().y);
    }
    EXPECT_NEAR(highest, y0, 0.5f);
}

// The toast's own timing: a publish toast ignores a second one until its cycle is over; the
// save toast does not wait, and ends the publish toast it replaces.
TEST_F(FinishPanel, ThePublishToastTakesNoSecondShowUntilItsCycleEnds) {
    FinishImageNotification* toast = finish->finishImageNotification.get();
    toast->ShowPublishNotif(true);
    EXPECT_TRUE(toast->isShowing);
    // Long enough to be inside the first cycle, not past it. The refused call asks for the failure
    // text, so the unchanged success text proves it had no effect.
    Frames(60);
    toast->ShowPublishNotif(false);
    EXPECT_EQ(toast->text->text(), "Your picture is published");
    ASSERT_TRUE(RunUntil([&] { return !toast->isShowing; }, 400));
    EXPECT_LT(toast->canvasGroup->alpha, 0.01f);
    toast->ShowPublishNotif(false);
    EXPECT_EQ(toast->text->text(), "Could not publish the picture");
    toast->ShowSaveNotif(true);
    EXPECT_EQ(toast->text->text(), "Saved to your photos");
    EXPECT_FALSE(toast->isShowing);
    // Lets whatever timing the replaced publish toast left behind run out before the next one is
    // tried.
    Frames(400);
    toast->ShowPublishNotif(true);
    EXPECT_EQ(toast->text->text(), "Your picture is published") << "a later publish toast is not locked out";
    toast->StopShow();
    EXPECT_FALSE(toast->isShowing);
    EXPECT_EQ(toast->canvasGroup->alpha, 0.0f);
}

}  // namespace

namespace {

struct InsetCase {
    const char* name;
    int top, bottom;  // screen insets in pixels
};

class FinishPanelInsets : public FinishTest::Fixture, public ::testing::WithParamInterface<InsetCase> {
protected:
    void SetUp() override {
        FinishTest::Fixture::SetUp();
        // Set before the scene opens, so that the layout is built with the insets in place.
        UI::SafeArea::SetInsets(0, GetParam().top, 0, GetParam().bottom);
        Open();
        FinishAndWait();
    }
    void TearDown() override {
        // The insets are static state that outlives the fixture, so they are zeroed to keep them
        // from later tests.
        UI::SafeArea::SetInsets(0, 0, 0, 0);
        FinishTest::Fixture::TearDown();
    }
    static Rect ScreenRectOf(const std::string& name) {
        Rect r{};
        // Inactive objects of the same name are passed over. A missing one is recorded as a
        // failure and gives an empty rectangle, since an ASSERT cannot be used in a function that
        // returns a value.
        for (UI::RectTransform* rt : FindObjectsOfType<UI::RectTransform>())
            if (rt->gameObject()->name() == name && rt->gameObject()->activeInHierarchy()) {
                EXPECT_TRUE(rt->GetScreenRect(r)) << name;
                return r;
            }
        ADD_FAILURE() << "no " << name;
        return r;
    }
};

TEST_P(FinishPanelInsets, TheOpenPanelStopsUnderTheTopButtonsAndTheClosedOnePeeksAboveTheInset) {
    const InsetCase c = GetParam();
    NextPicturesPanel* panel = finish->nextPicsPanel.get();
    ASSERT_NE(panel, nullptr);
    const float height = static_cast<float>(Screen::height());
    // Screen y grows upward: the panel's top edge is its position.
    const float closedTop = panel->transform()->position().y;
    Rect headline{};
    for (UI::RectTransform* rt : FindObjectsOfType<UI::RectTransform>()) {
        if (rt->gameObject()->name() == "NextPicsText") { ASSERT_TRUE(rt->GetScreenRect(headline)); }
    }
    EXPECT_GE(headline.y, static_cast<float>(c.bottom)) << "the headline is under the bottom inset";
    EXPECT_GT(closedTop, static_cast<float>(c.bottom));

    panel->ShowPanel();
    Frames(80);
    const float openTop = panel->transform()->position().y;
    for (const char* button : {"BackToColoringButton", "RateUsButton"}) {
        const Rect r = ScreenRectOf(button);
        // A rectangle's y is its lower edge, so the open panel must end at or below it. The
        // button's upper edge is y plus height, and with a top inset of 80 it must stay at least
        // 80 pixels under the screen's top.
        EXPECT_LE(openTop, r.y) << button << " is covered";
        EXPECT_LE(r.y + r.height, height - static_cast<float>(c.top)) << button << " is in the notch";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FinishPanelInsets,
                         ::testing::Values(InsetCase{"NoNotch", 0, 0}, InsetCase{"Notched", 80, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
