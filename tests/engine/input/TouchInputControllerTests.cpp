// Classification of scripted event streams on the virtual clock.
#include <cmath>

#include "InputTestSupport.hpp"

using namespace Engine;
using namespace InputTest;
using Lines = std::vector<std::string>;

namespace {

class Classification : public InputFixture {};

}  // namespace

TEST_F(Classification, ShortPressIsAClickFollowedByFingerUpAndLongTapStop) {
    AddController();
    Frame();
    Press(100, 200, 0.1);
    EXPECT_EQ(journal.Take(), (Lines{"fingerdown 100,200", "click 100,200", "fingerup", "longtapstop"}));
    // Progress is reported every frame the finger is down, and stays at exactly 0 early on.
    ASSERT_EQ(journal.progress.size(), 6u);
    for (float p : journal.progress) EXPECT_EQ(p, 0.0f);
}

TEST_F(Classification, PressHeldPastThresholdWithoutDragOptionIsALongTapClick) {
    struct Case {
        double held;
        bool startsDrag;
        Lines want;
    };
    const Case cases[] = {
        // Released at 0.3 s: a plain click, though the progress showed 0.2.
        {0.3, true, {"fingerdown 50,60", "click 50,60", "fingerup", "longtapstop"}},
        {0.6, false, {"fingerdown 50,60", "click 50,60 long", "fingerup", "longtapstop"}},
        // With the option on, holding turns into a drag flagged as a long tap: no click.
        {0.6, true, {"fingerdown 50,60", "dragstart 50,60 long", "dragstop 50,60", "fingerup", "longtapstop"}},
    };
    for (const auto& c : cases) {
        // The framework runs SetUp and TearDown once around the whole test, so this pair for each
        // case comes on top of that. The fixture sees SetUp twice in a row at the start and
        // TearDown twice at the end, and has to bear both.
        SetUp();
        auto* tc = AddController();
        tc->longTapStartsDrag = c.startsDrag;
        Frame();
        Press(50, 60, c.held);
        EXPECT_EQ(journal.Take(), c.want) << c.held << " " << c.startsDrag;
        // Comparing doubles with == works because both sides come from the same literal; a
        // computed time could miss this branch.
        if (c.held == 0.3) {
            // The last frame before the release had held 17/60 s.
            ASSERT_FALSE(journal.progress.empty());
            // That is 0.0333 / 0.25, about 0.133.
            EXPECT_NEAR(journal.progress.back(), (17.0f / 60.0f - 0.25f) / 0.25f, 1e-4f);
        }
        // Take() empties the lines but not the progress list, so it is cleared by hand before the
        // next case.
        journal.progress.clear();
        TearDown();
    }
}

TEST_F(Classification, LongTapProgressRisesFromTheDelayToOneAtTheThreshold) {
    AddController();
    Frame();
    Down(10, 20);
    Hold(0.5);  // the down and 0.5 s after it
    // The hold covers frames 0 to 29 of the press; this one is frame 30, held for exactly 0.5 s.
    Frame();
    // Frame k of the press has held k/60 s: 0 up to 0.25 s, then linear, exactly 1 at 0.5 s.
    ASSERT_EQ(journal.progress.size(), 31u);
    for (size_t k = 0; k < journal.progress.size(); ++k) {
        const float held = static_cast<float>(k) / 60.0f;
        const float want = std::clamp((held - 0.25f) / 0.25f, 0.0f, 1.0f);
        EXPECT_NEAR(journal.progress[k], want, 1e-4f) << k;
        if (k <= 15) { EXPECT_EQ(journal.progress[k], 0.0f) << k; }
    }
    EXPECT_EQ(journal.progress[30], 1.0f);
    // At exactly the threshold there is still no drag; the held time has to go past it.
    EXPECT_EQ(journal.Take(), (Lines{"fingerdown 10,20"}));
    // Past the threshold the long tap starts a drag and the progress stops.
    Frames(5);
    EXPECT_EQ(journal.Take(), (Lines{"dragstart 10,20 long"}));
    EXPECT_EQ(journal.progress.size(), 31u);
    Up(10, 20);
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"dragstop 10,20", "fingerup", "longtapstop"}));
    // The finger never moved, so a drag begun by holding ends without momentum.
    EXPECT_EQ(journal.lastMomentum, Vector2());
}

TEST_F(Classification, SecondClickWithinTheThresholdIsADoubleClick) {
    AddController();
    Frame();
    Press(100, 100, 0.05);
    // Releases lie 0.25 s apart here and 0.75 s apart after the longer hold, so the third click is
    // a plain one again.
    Hold(0.2);
    Press(100, 100, 0.05);
    Hold(0.7);
    Press(100, 100, 0.05);
    Lines clicks;
    // rfind with position 0 tests for the prefix only, which drops the finger and long tap lines.
    for (auto& l : journal.Take())
        if (l.rfind("click", 0) == 0) clicks.push_back(l);
    EXPECT_EQ(clicks, (Lines{"click 100,100", "click 100,100 double", "click 100,100"}));
}

TEST_F(Classification, MoveBeyondTheDragDistanceStartsADragWithoutAJump) {
    // The drag distance is 0.05 of the shorter side: 20 pixels.
    struct Case {
        float dx;
        bool drag;
    };
    // 19 and 21 sit on either side of the limit; exactly 20 is not tested.
    for (const Case c : {Case{12, false}, Case{19, false}, Case{21, true}, Case{80, true}}) {
        SetUp();
        auto* tc = AddController();
        Vector2 start, current, correction;
        tc->onDragUpdate.Subscribe([&](Vector2 s, Vector2 p, Vector2 o) {
            start = s;
            current = p;
            correction = o;
        });
        Frame();
        Down(100, 100);
        Frame();
        Move(100 + c.dx, 100);
        Frame();
        Frame();
        const Lines got = journal.Take();
        // This has to be an ASSERT, since got[1] is read next and a missing drag start would read
        // past the end.
        ASSERT_EQ(got.size(), c.drag ? 2u : 1u) << c.dx;
        if (c.drag) {
            // The drag is reported at the press point though the finger is already dx further on.
            // The correction takes up that gap: after the next move of (30, 30) the sum gives just
            // (30, 30), and not 51 or 110 in x.
            EXPECT_EQ(got[1], "dragstart 100,100") << c.dx;
            // The finger's way from where the drag began: nothing yet.
            EXPECT_EQ(current + correction - start, Vector2()) << c.dx;
            Move(100 + c.dx + 30, 130);
            Frame();
            EXPECT_EQ(current + correction - start, Vector2(30, 30)) << c.dx;
            EXPECT_EQ(current, Vector2(100 + c.dx + 30, 130));
        }
        // A click is reported where the finger lifts, not where it pressed: for dx 12 the line is
        // "click 112,100".
        Up(100 + c.dx, 100);
        Frame();
        const Lines end = journal.Take();
        EXPECT_EQ(end.front(), c.drag ? "dragstop " + Pt({100 + c.dx, 100}) : "click " + Pt({100 + c.dx, 100})) << c.dx;
        TearDown();
    }
}

TEST_F(Classification, DragMomentumIsTheFingerSpeedAtReleaseAndZeroAfterARest) {
    AddController();
    Frame();
    Down(100, 100);
    for (int i = 1; i <= 20; ++i) {
        Move(100 + 6.0f * i, 100);  // 6 pixels a frame: 360 a second
        Frame();
    }
    // The last move and the release arrive in the same frame, so the speed must be measured up to
    // the release itself.
    Move(100 + 6.0f * 21, 100);
    Up(100 + 6.0f * 21, 100);
    Frame();
    EXPECT_NEAR(journal.lastMomentum.x, 360.0f, 1.0f);
    EXPECT_NEAR(journal.lastMomentum.y, 0.0f, 1e-3f);
    // Steps of 6 pixels pass the 20 pixel distance at the fourth, 24, which leaves well over 10
    // frames of dragging.
    EXPECT_GT(journal.dragUpdates, 10);

    Down(100, 100);
    Frame();
    Move(200, 100);
    // The hold's first frame handles the move and starts the drag; the rest of it lets the speed
    // run out.
    Hold(0.3);
    Up(200, 100);
    Frame();
    EXPECT_EQ(journal.lastMomentum, Vector2());
}

TEST_F(Classification, TwoFingersPinchAndTheFingerLeftAfterItIsIgnored) {
    AddController();
    Frame();
    Finger(SDL_FINGERDOWN, 1, 100, 400);
    Frame();
    Finger(SDL_FINGERDOWN, 2, 300, 400);
    Frame();
    EXPECT_EQ(journal.pinchStartDistance, 200.0f);
    Finger(SDL_FINGERMOTION, 1, 50, 400);
    Finger(SDL_FINGERMOTION, 2, 350, 400);
    Frame();
    // The spread is 350 - 50 = 300 and the centre (50 + 350) / 2 = 200.
    EXPECT_EQ(journal.lastPinchDistance, 300.0f);
    EXPECT_EQ(journal.lastPinchCentre, Vector2(200, 400));
    Finger(SDL_FINGERUP, 2, 350, 400);
    Frame();
    Finger(SDL_FINGERMOTION, 1, 150, 300);
    // 0.8 s is past the long tap threshold and the finger has also moved far enough to drag, yet
    // neither may be reported. The finger up waits for the last finger, while the pinch stops at
    // the first one lifted.
    Hold(0.8);
    Finger(SDL_FINGERUP, 1, 150, 300);
    Frame();
    EXPECT_EQ(journal.Take(),
              (Lines{"fingerdown 100,400", "pinchstart 200,400", "pinchstop", "fingerup", "longtapstop"}));
}

TEST_F(Classification, WheelIsAPinchAroundThePointer) {
    AddController();
    Frame();
    Move(120, 340);
    Wheel(2);
    Frame();
    // A wheel turn opens and closes its pinch within one frame and reports no finger. Each step
    // scales the spread by 1.1, so two give 1.21 and one back gives 1 / 1.1.
    EXPECT_EQ(journal.Take(), (Lines{"pinchstart 120,340", "pinchstop"}));
    EXPECT_EQ(journal.pinchUpdates, 1);
    EXPECT_NEAR(journal.lastPinchDistance / journal.pinchStartDistance, 1.21f, 1e-4f);
    EXPECT_EQ(journal.lastPinchCentre, Vector2(120, 340));
    Wheel(-1);
    Frame();
    EXPECT_NEAR(journal.lastPinchDistance / journal.pinchStartDistance, 1.0f / 1.1f, 1e-4f);
}

TEST_F(Classification, CtrlDragIsAPinchAroundThePressPoint) {
    AddController();
    Frame();
    Key(SDL_KEYDOWN, SDLK_LCTRL);
    Down(200, 300);
    Frame();
    // Dragging up a quarter of the screen height doubles the spread.
    Move(220, 300 + 0.25f * ScreenH);
    Frame();
    Up(220, 300 + 0.25f * ScreenH);
    Key(SDL_KEYUP, SDLK_LCTRL);
    Frame();
    // The first finger is placed a tenth of the screen width left of the press, at 200 - 40 = 160.
    EXPECT_EQ(journal.Take(), (Lines{"fingerdown " + Pt({200 - 0.1f * ScreenW, 300}), "pinchstart 200,300", "pinchstop",
                                     "fingerup", "longtapstop"}));
    EXPECT_NEAR(journal.lastPinchDistance / journal.pinchStartDistance, 2.0f, 1e-4f);
    EXPECT_EQ(journal.lastPinchCentre, Vector2(200, 300));
    // Without ctrl the mouse is one finger again.
    Press(200, 300, 0.05);
    EXPECT_EQ(journal.Take(), (Lines{"fingerdown 200,300", "click 200,300", "fingerup", "longtapstop"}));
}

TEST_F(Classification, UiControlsVetoClicksAndTouchesThatBeginOnThem) {
    // A bottom panel 100 pixels high.
    Input::SetPointerOverUiQuery([](Vector2 p) { return p.y < 100; });
    AddController();
    Frame();
    Press(200, 50, 0.05);  // a button press
    // Finger lines still come for a touch on the panel; only the click and the progress are held
    // back.
    EXPECT_EQ(journal.Take(), (Lines{"fingerdown 200,50", "fingerup", "longtapstop"}));
    EXPECT_TRUE(journal.progress.empty());

    Down(200, 50);  // held on the panel: no long tap, no drag
    Hold(0.8);
    // Leaving the panel does not free the touch: where it began decides, so a move of 250 pixels
    // starts no drag.
    Move(200, 300);
    Frame();
    Up(200, 300);
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"fingerdown 200,50", "fingerup", "longtapstop"}));

    Down(200, 300);  // begins on the picture, released over the panel
    Frame();
    Up(200, 90);
    Frame();
    // The release point counts as well: y = 90 lies on the panel, so a touch that began outside it
    // gives no click.
    EXPECT_EQ(journal.Take(), (Lines{"fingerdown 200,300", "fingerup", "longtapstop"}));

    Press(200, 300, 0.05);
    EXPECT_EQ(journal.Take(), (Lines{"fingerdown 200,300", "click 200,300", "fingerup", "longtapstop"}));
}

TEST_F(Classification, DisablingClosesTheGestureAndThenReportsNothing) {
    auto* tc = AddController();
    Frame();
    Down(10, 10);
    Frame();
    Move(100, 10);
    Frame();
    journal.Take();
    // The closing lines must come from this call itself, as no frame runs before they are read.
    tc->SetEnabled(false);
    EXPECT_EQ(journal.Take(), (Lines{"dragstop 100,10", "fingerup", "longtapstop"}));
    Up(100, 10);
    Frame();
    // Input sent while disabled must be dropped, not queued; otherwise this press and wheel turn
    // would show up once the controller is enabled again.
    Press(10, 10, 0.05);
    Move(10, 10);
    Wheel(1);
    Frame();
    tc->SetEnabled(true);
    Frame();
    EXPECT_TRUE(journal.Take().empty());
    Press(10, 10, 0.05);
    EXPECT_EQ(journal.Take().size(), 4u);
}

// ---- per-frame pointer state ----

class PointerState : public InputFixture {};

TEST_F(PointerState, ButtonEdgesLastOneFrameAndPositionsAreBottomLeft) {
    Down(30, 700);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 700));
    // The held primary mouse button counts as one touch.
    EXPECT_EQ(Input::touchCount(), 1);
    Move(40, 650);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 650));
    // The list holds the events of this frame only; the press from the frame before is gone.
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].kind, PointerEvent::Kind::Move);
    Up(40, 650);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // Down and up within one frame: both edges, not held.
    Feed(Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    Feed(Button(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT));
    Frame();
    // The right button has index 1 here, unlike its SDL number, and it is not counted as a touch.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
    // An index with no button behind it reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(PointerState, FirstFingerIsThePrimaryButtonUntilTheLastIsLifted) {
    Finger(SDL_FINGERDOWN, 11, 100, 200);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    // Finger 12 lands before 11 lifts, so at no moment is the screen free of fingers and the
    // primary button shows no release. Touch 0 is then finger 12: the index follows those still
    // down, not the ids.
    Finger(SDL_FINGERDOWN, 12, 300, 600);
    Finger(SDL_FINGERUP, 11, 100, 200);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 600));
    // Mouse events SDL makes from touches are not a second pointer.
    SDL_Event synth = Button(SDL_MOUSEBUTTONUP, 300, 600);
    synth.button.which = SDL_TOUCH_MOUSEID;
    Feed(synth);
    Finger(SDL_FINGERUP, 12, 300, 600);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // Exactly one event remains, the finger's own; the mouse event is filtered by its
    // SDL_TOUCH_MOUSEID.
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
}

TEST_F(PointerState, LosingFocusReleasesEverything) {
    Down(10, 10);
    Finger(SDL_FINGERDOWN, 1, 50, 50);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(e);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // One release for the mouse and one for the finger, made up by the focus loss, as neither was
    // lifted.
    EXPECT_EQ(Input::pointerEvents().size(), 2u);
}
