// The colouring camera: its fit to the picture and the screen, its bounds under drags, pinches
// and the wheel, taps turned into world points, the eyedropper's edge scroll, the zoom-out,
// the focus tool and the camera toggle.
#include <cmath>

#include "CameraTestSupport.hpp"
#include "app/coloring/Camera/CameraToggle.hpp"
#include "app/coloring/Camera/CustomFocusTool.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;
using namespace CameraTest;
using Tintora::Coloring::CameraScreenArea;
using Tintora::Coloring::CustomTouchCamera;

namespace {

class Camera_ : public CameraFixture {};

// Frames until the camera stops moving (at most ten seconds).
int Settle(Camera* cam, std::function<void()> frame) {
    Vector3 last = cam->transform()->position();
    for (int i = 0; i < 600; ++i) {
        frame();
        const Vector3 now = cam->transform()->position();
        if ((now - last).Magnitude() < 1e-6f && i > 2) return i;
        last = now;
    }
    return -1;
}

TEST_F(Camera_, FitsThePictureToThePhoneOrTabletAndTheFreeScreenArea) {
    struct Case {
        const char* name;
        Vector2 image;
        bool tablet;
        CameraScreenArea area;
        float widest;
        float offset;
    };
    // 400x800: aspect 0.5 with the whole screen; a bottom panel of 0.2 leaves 400x640 (0.625).
    const Case cases[] = {
        {"square on a phone", {10, 10}, false, {}, 9.8f, 0.0f},
        {"square on a tablet", {10, 10}, true, {}, 12.6f, 0.0f},
        {"tall picture", {4, 20}, false, {}, 9.8f, 0.0f},
        // Under a notch the picture fits the 576 pixels below it.
        {"panels and notch",
         {10, 10},
         false,
         {0.2f, 160.0f, 64.0f},
         16.0f * 0.49f * 640.0f / 576.0f,
         16.0f * 0.49f * 640.0f / 576.0f * 64.0f / 640.0f},
    };
    Tintora::Configs::GameConfig config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.isTablet = c.tablet;
        touch->gameConfig = &config;
        touch->screenArea = [area = c.area] { return area; };
        touch->Init(c.image);
        EXPECT_NEAR(touch->widestZoom(), c.widest, 1e-4f);
        EXPECT_NEAR(touch->closestZoom(), c.widest / 10.0f, 1e-5f);
        EXPECT_NEAR(Size(), c.widest, 1e-4f);
        EXPECT_NEAR(Position().x, 0.0f, 1e-5f);
        EXPECT_NEAR(Position().y, c.offset, 1e-4f);
        EXPECT_EQ(Position().z, CustomTouchCamera::CameraZ);
        EXPECT_FLOAT_EQ(cam->rect.y, c.area.bottomRelative);
        EXPECT_FLOAT_EQ(touch->GetScaleFactor(), 1.0f);
        EXPECT_FALSE(touch->ignoreSpring);
        // Edge lines: 8 % in from the sides, 2 % of the height inside the panels.
        EXPECT_FLOAT_EQ(touch->leftEdgeAreaColoring, 32.0f);
        EXPECT_FLOAT_EQ(touch->rightEdgeAreaColoring, 368.0f);
        EXPECT_FLOAT_EQ(touch->topEdgeAreaColoring, 800.0f - c.area.topBoundaryPx - 16.0f);
        EXPECT_FLOAT_EQ(touch->botEdgeAreaColoring, c.area.botBoundaryPx + 16.0f);
        // Fitting leaves the camera at rest where it was put.
        Frames(5);
        EXPECT_NEAR(Position().y, c.offset, 1e-4f);
    }
}

TEST_F(Camera_, BoundsFollowThePictureAndTheZoom) {
    // Widest zoom 9.8 on a 10 x 10 picture: the camera's centre may reach 5.5 - 0.25 * size.
    EXPECT_NEAR(touch->boundaryMin.x, -5.5f + 0.25f * 9.8f * 0.5f, 1e-4f);
    EXPECT_NEAR(touch->boundaryMax.x, 5.5f - 0.25f * 9.8f * 0.5f, 1e-4f);
    EXPECT_NEAR(touch->boundaryMin.y, -5.5f + 0.25f * 9.8f, 1e-4f);
    EXPECT_NEAR(touch->boundaryMax.y, 5.5f - 0.25f * 9.8f, 1e-4f);
    // A tall picture above a bottom panel and under a notch: it fits the 576 pixels below the
    // notch (9.8 x 640 / 576), and the vertical bounds make room for the camera's offset
    // (size x 64 / 640).
    touch->screenArea = [] { return CameraScreenArea{0.2f, 160.0f, 64.0f}; };
    touch->Init({4, 20});
    const float s = 9.8f * 640.0f / 576.0f;
    ASSERT_NEAR(Size(), s, 1e-4f);
    EXPECT_NEAR(touch->boundaryMin.x, -2.2f + 0.25f * s * 0.625f, 1e-4f);
    EXPECT_NEAR(touch->boundaryMax.x, 2.2f - 0.25f * s * 0.625f, 1e-4f);
    EXPECT_NEAR(touch->boundaryMin.y, -11.0f + 0.25f * s, 1e-4f);
    EXPECT_NEAR(touch->boundaryMax.y, 11.0f + 2.0f * s * 0.1f - 0.25f * s, 1e-4f);
}

TEST_F(Camera_, DragsFarOutsideTheBoundsStopAtThemAndFlingsSettleInside) {
    struct Case {
        const char* name;
        Vector2 by;
        bool rest;
    };
    const Case cases[] = {
        {"far right, resting", {3000, 0}, true},
        {"far down-left, flung", {-2500, -2500}, false},
        {"far up, flung", {0, 4000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touch->RefreshCamera();
        Frame();
        Down(200, 400);
        Frame();
        Move(200 + c.by.Normalized().x * 30, 400 + c.by.Normalized().y * 30);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            const Vector2 q = Vector2{200, 400} + c.by * (static_cast<float>(i) / 10.0f);
            Move(q.x, q.y);
            Frame();
            EXPECT_TRUE(InsideBounds()) << i;
        }
        if (c.rest) Hold(0.2);
        Up(200 + c.by.x, 400 + c.by.y);
        Frame();
        ASSERT_GE(Settle(cam, [this] { Frame(); }), 0);
        EXPECT_TRUE(InsideBounds());
        EXPECT_EQ(touch->scrollVelocity.SqrMagnitude(), 0.0f);
    }
    // The far-up drag moves the view down: the camera ends on its lowest bound.
    EXPECT_NEAR(Position().y, touch->boundaryMin.y, 1e-3f);
    EXPECT_TRUE(recorder.taps.empty());
}

TEST_F(Camera_, PinchesPastTheZoomLimitsStopAtThemAndSpringBackInside) {
    struct Case {
        const char* name;
        float startSize;
        Vector2 centre;
        float factor;
        float size;
        bool overdrags;  // the fingers' point held under them takes the camera past its bounds
    };
    const Case cases[] = {
        {"spread far at a corner", 9.8f, {30, 770}, 40.0f, 0.98f, true},
        // Out to the widest zoom the camera is led home, inside the bounds.
        {"pinched far at the other corner", 2.0f, {370, 30}, 0.02f, 9.8f, false},
        {"spread in the middle", 9.8f, {200, 400}, 3.0f, 9.8f / 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touch->RefreshCamera();
        cam->orthographicSize = c.startSize;
        touch->ComputeCamBoundaries();
        Frame();
        recorder.zoomButton.clear();
        recorder.zoomFactors.clear();
        Pinch(c.centre, 5.0f, c.factor, 12);
        EXPECT_NEAR(Size(), c.size, 1e-3f);
        EXPECT_GE(Size(), touch->closestZoom());
        EXPECT_LE(Size(), touch->widestZoom());
        EXPECT_EQ(!InsideBounds(), c.overdrags);
        // Never further out than the spring margin.
        EXPECT_TRUE(InsideBounds(touch->springMargin * Size() + 1e-3f));
        ASSERT_GE(Settle(cam, [this] { Frame(); }), 0);
        EXPECT_TRUE(InsideBounds());
        // The labels follow the zoom, and the zoom-out button shows once zoomed in.
        ASSERT_FALSE(recorder.zoomFactors.empty());
        const float t = 1.0f - (Size() - 0.98f) / (9.8f - 0.98f);
        EXPECT_NEAR(recorder.zoomFactors.back(), 0.33f - 0.329f * t, 1e-4f);
        ASSERT_EQ(recorder.zoomButton.size(), 1u);
        EXPECT_EQ(recorder.zoomButton[0], c.size < 9.7f);
    }
    EXPECT_TRUE(recorder.taps.empty());
}

TEST_F(Camera_, WheelAndCtrlDragZoomAroundThePointerInsideTheLimits) {
    const Vector2 pointer{120, 500};
    const Vector3 under = touch->ScreenToWorld(pointer);
    Move(pointer.x, pointer.y);
    Wheel(3);
    Frame();
    EXPECT_NEAR(Size(), 9.8f / std::pow(1.1f, 3.0f), 1e-3f);
    const Vector3 after = touch->ScreenToWorld(pointer);
    EXPECT_NEAR(after.x, under.x, 1e-3f);
    EXPECT_NEAR(after.y, under.y, 1e-3f);
    for (int i = 0; i < 40; ++i) {
        Wheel(5);
        Frame();
    }
    EXPECT_NEAR(Size(), touch->closestZoom(), 1e-4f);
    ASSERT_GE(Settle(cam, [this] { Frame(); }), 0);
    EXPECT_TRUE(InsideBounds());

    // Ctrl held, a drag upward spreads two made-up fingers around the press point.
    touch->RefreshCamera();
    Frame();
    Key(SDL_KEYDOWN, SDLK_LCTRL);
    Down(200, 400);
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Move(200, 400 + 20.0f * static_cast<float>(i));
        Frame();
    }
    Up(200, 600);
    Key(SDL_KEYUP, SDLK_LCTRL);
    Frame();
    EXPECT_LT(Size(), 9.8f * 0.75f);
    ASSERT_GE(Settle(cam, [this] { Frame(); }), 0);
    EXPECT_TRUE(InsideBounds());
    EXPECT_TRUE(recorder.taps.empty());
}

TEST_F(Camera_, ZoomingOutAfterAPanEndsWhereInitPlacedThePicture) {
    // With panels and a notch the home point sits above the picture's centre.
    touch->screenArea = [] { return CameraScreenArea{0.2f, 160.0f, 64.0f}; };
    touch->Init({10, 10});
    const Vector3 home = Position();
    ASSERT_GT(home.y, 0.0f);
    struct Case {
        const char* name;
        bool wheel;
    };
    const Case cases[] = {{"pinched out", false}, {"wheeled out", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touch->RefreshCamera();
        Frame();
        Pinch({100, 600}, 20.0f, 3.0f, 8);
        ASSERT_GE(Settle(cam, [this] { Frame(); }), 0);
        // Far to one side; then at the widest zoom the bounds still allow such a pan.
        DragBy({200, 400}, {250, -120}, 6, true);
        ASSERT_GE(Settle(cam, [this] { Frame(); }), 0);
        ASSERT_GT(std::fabs(Position().x - home.x), 1.0f);
        if (c.wheel) {
            Move(330, 250);
            for (int i = 0; i < 8; ++i) {
                Wheel(-4);
                Frame();
            }
        } else {
            Pinch({330, 250}, 120.0f, 0.1f, 10);
        }
        ASSERT_NEAR(Size(), touch->widestZoom(), 1e-4f);
        ASSERT_GE(Settle(cam, [this] { Frame(); }), 0);
        EXPECT_NEAR(Position().x, home.x, 1e-3f);
        EXPECT_NEAR(Position().y, home.y, 1e-3f);
    }
    EXPECT_TRUE(recorder.taps.empty());
}

TEST_F(Camera_, TapsBecomeWorldPointsUnderAnyZoomAndPanel) {
    struct Case {
        const char* name;
        CameraScreenArea area;
        float pinchFactor;
    };
    const Case cases[] = {
        {"widest zoom, whole screen", {}, 1.0f},
        {"zoomed in", {}, 4.0f},
        {"zoomed in above a bottom panel", {0.2f, 160.0f, 40.0f}, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touch->screenArea = [area = c.area] { return area; };
        touch->Init({10, 10});
        Frame();
        if (c.pinchFactor != 1.0f) Pinch({150, 450}, 10.0f, c.pinchFactor, 8);
        Settle(cam, [this] { Frame(); });
        recorder.taps.clear();
        const Vector2 screen{300, 500};
        Press(screen.x, screen.y, 0.1);
        ASSERT_EQ(recorder.taps.size(), 1u);
        EXPECT_EQ(recorder.tapOffsets.back(), CustomTouchCamera::TapOffset);
        // The view spans 2 x size world units over the height of the screen above the panel.
        const float viewH = 800.0f - c.area.botBoundaryPx;
        const float perPixel = 2.0f * Size() / viewH;
        const Vector3 p = Position();
        const Vector2 want{p.x + (screen.x - 200.0f) * perPixel,
                           p.y + (screen.y - (c.area.botBoundaryPx + viewH / 2.0f)) * perPixel};
        EXPECT_NEAR(recorder.taps[0].x, want.x, 1e-3f);
        EXPECT_NEAR(recorder.taps[0].y, want.y, 1e-3f);
    }
}

TEST_F(Camera_, LongPressesAndADisabledCameraGiveNoTap) {
    Press(200, 400, 0.3);
    EXPECT_EQ(recorder.taps.size(), 1u);
    // Held past the click time: a long tap (it starts a drag that never moved).
    Press(200, 400, 0.8);
    EXPECT_EQ(recorder.taps.size(), 1u);
    touch->SetEnabled(false);
    Frame();
    Press(200, 400, 0.1);
    EXPECT_EQ(recorder.taps.size(), 1u);
    touch->SetEnabled(true);
    Frame();
    Frames(40);  // past the double-click time
    Press(200, 400, 0.1);
    EXPECT_EQ(recorder.taps.size(), 2u);
}

TEST_F(Camera_, WithTheEyedropperOnADragMovesTheLoupeAndCreepsAtTheEdgesInsideTheBounds) {
    bool eyedropper = true;
    touch->isEyedropperActive = [&eyedropper] { return eyedropper; };
    Pinch({200, 400}, 10.0f, 3.0f, 6);
    Settle(cam, [this] { Frame(); });
    const Vector3 start = Position();

    // Inside the edge lines: the loupe follows the finger and the picture holds still.
    Down(200, 400);
    Frame();
    Move(240, 420);
    Frame();
    Move(260, 430);
    Frame();
    EXPECT_EQ(Position(), start);
    ASSERT_FALSE(recorder.longTaps.empty());
    EXPECT_EQ(recorder.longTaps.back(), (Vector2{260, 430}));

    // Resting past the left line: 0.2 world units a drag update toward the finger.
    Move(10, 400);
    Frame();
    const float x0 = Position().x;
    Frames(3);
    const float expectStep = CustomTouchCamera::EdgeScrollStep;
    EXPECT_LT(Position().x, x0);
    const Vector3 dirScreen = Vector3{10, 400, 0} - cam->WorldToScreenPoint(Position());
    EXPECT_NEAR(x0 - Position().x, 3.0f * expectStep * std::fabs(dirScreen.x) / dirScreen.Magnitude(), 0.05f);

    // Resting there for long: the camera stops at its bound, not past it.
    Frames(300);
    EXPECT_NEAR(Position().x, touch->boundaryMin.x, 1e-3f);
    EXPECT_TRUE(InsideBounds());
    Up(10, 400);
    Frame();
    EXPECT_TRUE(recorder.taps.empty());

    // Off again: a drag pans.
    eyedropper = false;
    const Vector3 before = Position();
    DragBy({200, 400}, {-100, 0}, 5, true);
    EXPECT_GT(Position().x, before.x);
}

TEST_F(Camera_, ZoomOutTakesHalfASecondAtLeastAndEndsCentredAtTheWidestZoom) {
    struct Case {
        float below;
        float seconds;
    };
    const Case cases[] = {{1.0f, 0.5f}, {7.0f, 1.0f}, {8.82f, 8.82f / 7.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        touch->RefreshCamera();
        cam->orthographicSize = 9.8f - c.below;
        touch->ComputeCamBoundaries();
        cam->transform()->SetPosition({1.0f, -1.0f, CustomTouchCamera::CameraZ});
        recorder.zoomButton.clear();
        int done = 0;
        touch->DoZoomOut([&done] { ++done; });
        Frame();
        EXPECT_TRUE(touch->ignoreSpring);
        Hold(c.seconds - 2.0 / 60.0);
        EXPECT_EQ(done, 0);
        EXPECT_LT(Size(), 9.8f);
        Frames(3);
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(Size(), 9.8f, 1e-4f);
        EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
        EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
        EXPECT_FALSE(touch->ignoreSpring);
        ASSERT_FALSE(recorder.zoomButton.empty());
        EXPECT_FALSE(recorder.zoomButton.back());
    }
    // A finger ends the animation where it is, with the bounds back on.
    cam->orthographicSize = 3.0f;
    touch->DoZoomOut(nullptr);
    Frames(5);
    Down(200, 400);
    Frame();
    Move(200, 460);
    Frame();
    EXPECT_FALSE(touch->ignoreSpring);
    EXPECT_FALSE(Tweens::IsTweening(cam));
    Up(200, 460);
    Frame();
}

TEST_F(Camera_, RefreshReturnsToTheWidestZoomCentredWithInputOn) {
    Pinch({100, 300}, 10.0f, 5.0f, 5);
    DragBy({200, 400}, {150, 120}, 5, false);
    touch->SetEnabled(false);
    touch->RefreshCamera();
    EXPECT_TRUE(touch->enabled());
    EXPECT_EQ(Size(), touch->widestZoom());
    EXPECT_EQ(Position(), (Vector3{0, 0, CustomTouchCamera::CameraZ}));
    EXPECT_EQ(touch->scrollVelocity.SqrMagnitude(), 0.0f);
    Frames(30);
    EXPECT_EQ(Position(), (Vector3{0, 0, CustomTouchCamera::CameraZ}));
}

TEST_F(Camera_, ToggleSwitchesInputOnThenOffWithAZoomOut) {
    Tintora::Common::CameraToggle* toggle = built.cameraToggle;
    ASSERT_NE(toggle, nullptr);
    touch->SetEnabled(false);
    toggle->OnToggleCameraClick();
    EXPECT_TRUE(toggle->currentState());
    EXPECT_TRUE(touch->enabled());
    EXPECT_FALSE(Tweens::IsTweening(cam));
    cam->orthographicSize = 4.0f;
    toggle->OnToggleCameraClick();
    EXPECT_FALSE(toggle->currentState());
    EXPECT_FALSE(touch->enabled());
    EXPECT_TRUE(Tweens::IsTweening(cam));
    Hold(1.5);
    EXPECT_NEAR(Size(), 9.8f, 1e-4f);
}

TEST_F(Camera_, FocusMovesToThePointAndKeepsTheZoomButtonUpToDate) {
    Tintora::Coloring::CustomFocusTool* focus = built.focusTool;
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->camera(), touch);
    touch->screenArea = [] { return CameraScreenArea{0.2f, 160.0f, 64.0f}; };
    touch->Init({10, 10});
    recorder.zoomButton.clear();
    focus->FocusOnPosition({2.0f, -1.0f, 0.0f});
    Hold(1.0);
    // Bounds below zero make the closest zoom the size; the point sits in the free area's centre.
    const float size = touch->closestZoom();
    EXPECT_NEAR(Size(), size, 1e-4f);
    EXPECT_NEAR(Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Position().y, -1.0f + touch->GetOffsetByOrthoSize(size), 1e-4f);
    ASSERT_FALSE(recorder.zoomButton.empty());
    EXPECT_TRUE(recorder.zoomButton.back());
    EXPECT_FALSE(focus->isFocusing());
}

}  // namespace
