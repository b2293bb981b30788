// The touch camera on a 400x800 screen: orthographic size 5 shows 10 x 5 world units, 80 pixels
// a unit, the camera at the origin looking at z = 0.
#include <cmath>

#include "InputTestSupport.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/TouchCameraController.hpp"
#include "engine/input/TouchCameraFocus.hpp"
#include "engine/input/TouchDraggable.hpp"
#include "engine/render/Camera.hpp"

using namespace Engine;
using namespace InputTest;

namespace {

// 800 pixels of height over 10 units of view; it holds only while the orthographic size is 5.
constexpr float PixelsPerUnit = 80.0f;

// A screen's camera as an app would write one: clicks become world points, and the bounds can
// be switched off for an animation.
class RecordingCamera : public TouchCameraController {
    ENGINE_COMPONENT(RecordingCamera)
public:
    std::vector<Vector3> taps;
    bool ignoreSpring = false;

    // Both overrides read the flag at each call, so it can change between frames. They must go off
    // together: with only the spring off, the clamp would still hold a drag at the margin.
    Vector3 GetClampToBoundaries(Vector3 position, bool includeSpringMargin) override {
        return ignoreSpring ? position : TouchCameraController::GetClampToBoundaries(position, includeSpringMargin);
    }
    Vector3 ComputeOverdragSpringBackVector(Vector3 position) override {
        return ignoreSpring ? Vector3() : TouchCameraController::ComputeOverdragSpringBackVector(position);
    }

protected:
    void InputControllerOnInputClick(Vector2 position, bool isDoubleClick, bool isLongTap) override {
        if (!isDoubleClick && !isLongTap) taps.push_back(ScreenToWorld(position));
    }
};

class TouchCamera : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        GameObject* go = GameObject::Create("MainCamera");
        cam = go->AddComponent<Camera>();
        // z = -30 puts the z = 0 plane 30 units ahead; WorldAt passes that same 30 as depth, so
        // the two numbers must change together.
        cam->transform()->SetPosition({0, 0, -30});
        touch = go->AddComponent<RecordingCamera>();
        touch->contentMin = {-100, -100};
        touch->contentMax = {100, 100};
        touch->camZoomMin = 0.5f;
        touch->camZoomMax = 20.0f;
        Frame();
        ASSERT_TRUE(touch->inputController);
    }
    Vector3 Position() const { return cam->transform()->position(); }
    Vector2 WorldAt(Vector2 screen) const { return cam->ScreenToWorldPoint({screen.x, screen.y, 30}).xy(); }
    // A drag that crosses the drag distance in its first step, then goes `by` pixels further in
    // `steps` frames, and rests or not before lifting.
    void DragBy(Vector2 from, Vector2 by, int steps, bool restBeforeLift) {
        Down(from.x, from.y);
        Frame();
        // These first 30 pixels only pass the drag distance of 20 and do not pan the camera, so
        // the result follows from `by` alone.
        Vector2 p = from + by.Normalized() * 30.0f;
        Move(p.x, p.y);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            const Vector2 q = p + by * (static_cast<float>(i) / static_cast<float>(steps));
            Move(q.x, q.y);
            Frame();
        }
        const Vector2 end = p + by;
        // Resting brings the measured finger speed to zero; without it the release carries
        // momentum and the camera glides on.
        if (restBeforeLift) Hold(0.2);
        Up(end.x, end.y);
        Frame();
    }

    Camera* cam = nullptr;
    RecordingCamera* touch = nullptr;
};

void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace

TEST_F(TouchCamera, PanMovesTheCameraAgainstTheDragInWorldUnits) {
    DragBy({100, 300}, {160, 80}, 8, true);
    // The picture follows the finger: 2 units right and 1 up, so the camera goes the other way.
    ExpectNear(Position(), {-2, -1, -30});
    EXPECT_EQ(touch->scrollVelocity, Vector3());
    // Half a second more shows that the position is final and not the start of a glide.
    Frames(30);
    ExpectNear(Position(), {-2, -1, -30});
    EXPECT_FALSE(touch->isDragging);
    EXPECT_GT(touch->timeRealDragStop, 0.0f);
}

TEST_F(TouchCamera, PinchAndWheelZoomAroundTheFingers) {
    // The world point here is ((100 - 200) / 80, (600 - 400) / 80) = (-1.25, 2.5). Doubling the
    // spread from 100 to 200 pixels halves the size to 2.5, or 160 pixels a unit, so the camera
    // must shift to (-0.625, 1.25) to keep that point under the fingers.
    const Vector2 centre{100, 600};
    const Vector2 before = WorldAt(centre);
    Finger(SDL_FINGERDOWN, 1, 50, 600);
    Finger(SDL_FINGERDOWN, 2, 150, 600);
    Frame();
    EXPECT_TRUE(touch->isPinching);
    EXPECT_EQ(touch->pinchStartSize, 5.0f);
    Finger(SDL_FINGERMOTION, 1, 0, 600);
    Finger(SDL_FINGERMOTION, 2, 200, 600);
    Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f);
    const Vector2 after = WorldAt(centre);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    Finger(SDL_FINGERUP, 1, 0, 600);
    Finger(SDL_FINGERUP, 2, 200, 600);
    Frame();
    EXPECT_FALSE(touch->isPinching);

    const Vector2 pointer{300, 200};
    const Vector2 underPointer = WorldAt(pointer);
    Move(pointer.x, pointer.y);
    // One step back divides the spread by 1.1, so the size grows from 2.5 to 2.75.
    Wheel(-1);
    Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f * 1.1f);
    EXPECT_NEAR(WorldAt(pointer).x, underPointer.x, 1e-4f);
    EXPECT_NEAR(WorldAt(pointer).y, underPointer.y, 1e-4f);

    // The zoom stays inside its range.
    Wheel(40);
    // At 1.1 a step, 40 steps would take 2.75 down to about 0.06, and 80 back would take 0.5 past
    // 1000, so both limits are really met.
    Frame();
    EXPECT_EQ(cam->orthographicSize, touch->camZoomMin);
    Wheel(-80);
    Frame();
    EXPECT_EQ(cam->orthographicSize, touch->camZoomMax);
}

TEST_F(TouchCamera, OverdragIsHeldAtTheSpringMarginAndSpringsBackInside) {
    // The view is 5 x 10 units: on content 10 x 20 the camera may stand 2.5 either side, 5 up or down.
    touch->contentMin = {-5, -10};
    touch->contentMax = {5, 10};
    touch->ComputeCamBoundaries();
    EXPECT_EQ(touch->boundaryMin, Vector2(-2.5f, -5.0f));
    EXPECT_EQ(touch->boundaryMax, Vector2(2.5f, 5.0f));

    Down(380, 400);
    Frame();
    Move(350, 400);
    Frame();
    Move(10, 400);  // would take the camera 4.25 units right
    Frame();
    // The drag asks for 1.75 units past the limit of 2.5, so the cap is met only while
    // springMargin is below 0.35.
    const float margin = touch->springMargin * 5.0f;
    EXPECT_FLOAT_EQ(Position().x, 2.5f + margin);
    // Resting first takes out the momentum, so that the spring alone moves the camera afterwards.
    Hold(0.2);
    Up(10, 400);
    Frame();
    float previous = Position().x;
    // For two seconds the camera may only move left, and may not swing past 2.5 by more than
    // rounding.
    for (int i = 0; i < 120; ++i) {
        Frame();
        EXPECT_LE(Position().x, previous);
        EXPECT_GE(Position().x, 2.5f - 1e-5f);
        previous = Position().x;
    }
    EXPECT_NEAR(Position().x, 2.5f, 1e-5f);
    EXPECT_EQ(Position().y, 0.0f);
}

TEST_F(TouchCamera, InertiaGlidesOnAfterAMovingReleaseAndComesToRest) {
    DragBy({50, 400}, {120, 0}, 20, false);  // 6 pixels a frame
    const float atRelease = Position().x;
    EXPECT_LT(touch->scrollVelocity.x, 0.0f);
    // The camera's speed over the last frames of the drag, slowed by one frame of glide.
    const float decay = std::exp(-touch->inertiaDamping / 60.0f);
    // 6 pixels a frame is 360 pixels or 4.5 units a second, negative because the camera runs
    // against the finger.
    EXPECT_NEAR(touch->scrollVelocity.x, -6.0f * 60.0f / PixelsPerUnit * decay, 0.01f);
    float speed = std::fabs(touch->scrollVelocity.x);
    int frames = 0;
    // The velocity has to become exactly zero, not just small, to end the loop; the count of 600
    // only stops a failing run.
    while (touch->scrollVelocity.SqrMagnitude() > 0.0f && frames < 600) {
        Frame();
        ++frames;
        EXPECT_LE(std::fabs(touch->scrollVelocity.x), speed);
        speed = std::fabs(touch->scrollVelocity.x);
    }
    EXPECT_LT(frames, 180);
    EXPECT_LT(Position().x, atRelease - 0.5f);
    const float rest = Position().x;
    Frames(10);
    EXPECT_EQ(Position().x, rest);
}

TEST_F(TouchCamera, DragStartingOnADraggableMovesItInsteadOfTheCamera) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({1, 1, 0});
    auto* drag = box->AddComponent<TouchDraggable>();
    int started = 0, stopped = 0;
    drag->onDragStart.Subscribe([&] { ++started; });
    drag->onDragStop.Subscribe([&] { ++stopped; });
    Frame();
    // (1, 1) is at screen (280, 480).
    Down(280, 480);
    Frame();
    Move(310, 480);
    Frame();
    // The box follows the whole way from the press, not from where the drag was recognised: 280 to
    // 360 is +1 unit and 480 to 400 is -1, so (1, 1) becomes (2, 0). Counted from 310, x would be
    // only 1.625.
    Move(360, 400);
    Frame();
    EXPECT_TRUE(touch->isDraggingSceneObject);
    ExpectNear(box->transform()->position(), {2, 0, 0});
    Up(360, 400);
    Frame();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(touch->isDraggingSceneObject);
    ExpectNear(Position(), {0, 0, -30});
}

TEST_F(TouchCamera, FocusMovesToThePointWithTheMagnificationAndAFingerStopsIt) {
    auto* focus = cam->gameObject()->AddComponent<TouchCameraFocus>();
    Frame();
    focus->FocusCameraOnTarget({3, 4, 0}, Quaternion::identity(), 2.0f);
    EXPECT_TRUE(focus->isFocusing());
    // The focus must still be under way at 0.25 s and finished by 0.65 s; the curve between is
    // left open.
    Hold(0.25);
    EXPECT_GT(Position().x, 0.5f);
    EXPECT_LT(Position().x, 3.0f);
    Hold(0.4);
    EXPECT_FALSE(focus->isFocusing());
    ExpectNear(Position(), {3, 4, -30});
    EXPECT_EQ(cam->orthographicSize, 2.0f);

    focus->FocusCameraOnTarget({0, 0, 0}, Quaternion::identity(), 5.0f);
    Hold(0.1);
    Down(200, 400);
    Frame();
    Move(240, 400);
    Frame();
    EXPECT_FALSE(focus->isFocusing());
    const Vector3 left = Position();
    const float size = cam->orthographicSize;
    // Together with the 0.1 s before the touch, this is long enough for the focus to have ended
    // had it gone on.
    Hold(0.6);
    ExpectNear(Position(), left);
    EXPECT_EQ(cam->orthographicSize, size);
    Up(240, 400);
    Frame();
}

TEST_F(TouchCamera, SubclassStepsReplaceTheDefaultOnes) {
    Press(280, 480, 0.05);
    ASSERT_EQ(touch->taps.size(), 1u);
    ExpectNear(touch->taps[0], {1, 1, 0});

    // With the bounds bypassed the camera goes and stays past them.
    touch->contentMin = {-3, -6};
    touch->contentMax = {3, 6};
    touch->ComputeCamBoundaries();
    touch->ignoreSpring = true;
    // The limit is 3 - 2.5 = 0.5, yet the full 320 / 80 = 4 units are allowed while the overrides
    // are bypassed. Clearing the flag later, with no new touch, must bring the camera back to 0.5.
    DragBy({380, 400}, {-320, 0}, 4, true);
    ExpectNear(Position(), {4, 0, -30});
    Frames(60);
    ExpectNear(Position(), {4, 0, -30});
    touch->ignoreSpring = false;
    Frames(120);
    ExpectNear(Position(), {0.5f, 0, -30});
}
