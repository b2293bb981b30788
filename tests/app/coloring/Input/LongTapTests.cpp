// A touch held on the picture: its progress events in time, the marker that shows them, the
// long tap that completes at the click time, and the stopwatch of completed long taps.
#include <algorithm>

#include "CameraTestSupport.hpp"
#include "app/coloring/Input/LongTapManager.hpp"
#include "app/coloring/Input/LongtapStopwatch.hpp"
#include "app/core/Utils/ColoringUtils.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"

using namespace Engine;
using namespace CameraTest;
using Tintora::Coloring::LongTapManager;
using Tintora::Coloring::LongtapStopwatch;
using Tintora::Utils::ColoringUtils;

namespace {

class LongTap : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // The stopwatch reads the wall clock; set, it follows the virtual clock.
        WallClock::SetUnixSeconds(1.8e9);
        ColoringUtils::longTapLoggedToday = false;
        marker = built.longTapManager;
        ASSERT_NE(marker, nullptr);
        marker->onLongTapStarted.Subscribe([this] { ++started; });
        marker->onLongTapFinished.Subscribe([this] { ++finished; });
    }
    void TearDown() override {
        WallClock::Unset();
        ColoringUtils::longTapLoggedToday = false;
        CameraFixture::TearDown();
    }
    float Slider() const { return marker->progressMaterial()->GetFloat(LongTapManager::SliderValue); }
    Vector3 MarkerPosition() const { return marker->longTapTransform->position(); }

    LongTapManager* marker = nullptr;
    int started = 0, finished = 0;
};

TEST_F(LongTap, ATouchReleasedBeforeTheClickTimeIsATapAfterSomeProgress) {
    Down(120, 300);
    Frame();
    // 0.25 s of zero progress: the marker follows the finger, sized for the zoom.
    Hold(0.2);
    ASSERT_FALSE(recorder.starts.empty());
    EXPECT_TRUE(std::all_of(recorder.progress.begin(), recorder.progress.end(), [](float p) { return p == 0.0f; }));
    EXPECT_EQ(recorder.starts.back(), (Vector2{120, 300}));
    EXPECT_FLOAT_EQ(recorder.startScales.back(), 1.0f);
    const Vector3 world = touch->ScreenToWorld({120, 300});
    EXPECT_NEAR(MarkerPosition().x, world.x, 1e-4f);
    EXPECT_NEAR(MarkerPosition().y, world.y, 1e-4f);
    EXPECT_EQ(MarkerPosition().z, LongTapManager::MarkerZ);
    Hold(0.1);
    // About 0.3 s held: (0.3 - 0.25) / 0.25.
    EXPECT_NEAR(recorder.progress.back(), 0.2f, 0.07f);
    EXPECT_NEAR(Slider(), recorder.progress.back(), 1e-6f);
    Up(120, 300);
    Frame();
    EXPECT_EQ(recorder.taps.size(), 1u);
    EXPECT_TRUE(recorder.longTaps.empty());
    EXPECT_EQ(recorder.progress.back(), 0.0f);
    EXPECT_EQ(Slider(), 0.0f);
    EXPECT_EQ(started, 0);
    // Progress back at 0 after a partial fill still reads as "finished" to the marker.
    EXPECT_EQ(finished, 1);
}

TEST_F(LongTap, HeldToTheClickTimeItCompletesMovesTheMarkerAndGivesNoTap) {
    Pinch({200, 400}, 10.0f, 2.0f, 4);  // the marker keeps its screen size at any zoom
    Frames(60);
    recorder = Recorder();  // still the one the camera reports to
    const Vector2 at{250, 520};
    Down(at.x, at.y);
    Hold(0.52);
    ASSERT_FALSE(recorder.progress.empty());
    EXPECT_EQ(recorder.progress.back(), 1.0f);
    ASSERT_EQ(recorder.longTaps.size(), 1u);
    EXPECT_EQ(recorder.longTaps[0], at);
    EXPECT_EQ(Slider(), 1.0f);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(recorder.startScales.back(), 0.5f, 1e-3f);
    EXPECT_NEAR(marker->longTapTransform->localScale().x, 0.5f * 1.6f, 1e-3f);
    // Held on: a drag flagged as a long tap starts in place, progress stays full.
    Hold(0.3);
    EXPECT_TRUE(touch->isLongTapDrag());
    EXPECT_EQ(Slider(), 1.0f);
    // The drag's start reports the long tap once more, where it is.
    ASSERT_EQ(recorder.longTaps.size(), 2u);
    EXPECT_EQ(recorder.longTaps[1], at);
    Up(at.x, at.y);
    Frame();
    EXPECT_TRUE(recorder.taps.empty());
    EXPECT_FALSE(touch->isLongTapDrag());
    EXPECT_EQ(Slider(), 0.0f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    const Vector3 world = touch->ScreenToWorld(at);
    EXPECT_NEAR(MarkerPosition().x, world.x, 1e-4f);
    EXPECT_NEAR(MarkerPosition().y, world.y, 1e-4f);
}

TEST_F(LongTap, ProgressIsRaisedOnlyWhenItChangesAndASecondFingerCancelsIt) {
    marker->SetProgress(0.5f);
    marker->SetProgress(1.0f);
    marker->SetProgress(1.0f);
    EXPECT_EQ(started, 1);
    marker->SetProgress(0.0f);
    marker->SetProgress(0.0f);
    EXPECT_EQ(finished, 1);

    Finger(SDL_FINGERDOWN, 1, 150, 400);
    Hold(0.35);
    EXPECT_GT(Slider(), 0.0f);
    Finger(SDL_FINGERDOWN, 2, 250, 400);
    Frame();
    EXPECT_EQ(Slider(), 0.0f);
    Finger(SDL_FINGERUP, 1, 150, 400);
    Finger(SDL_FINGERUP, 2, 250, 400);
    Frame();
    EXPECT_EQ(recorder.progress.back(), 0.0f);
    EXPECT_TRUE(recorder.taps.empty());
    EXPECT_TRUE(recorder.longTaps.empty());
}

TEST_F(LongTap, AnActionGivenToInitGetsTheWorldPointAFrameLater) {
    std::vector<Vector2> points;
    std::vector<float> offsets;
    marker->Init([&](Vector2 p, float o) {
        points.push_back(p);
        offsets.push_back(o);
    });
    marker->DoLongTap({300, 200, 0});
    EXPECT_TRUE(points.empty());
    Frame();
    ASSERT_EQ(points.size(), 1u);
    const Vector3 world = touch->ScreenToWorld({300, 200});
    EXPECT_NEAR(points[0].x, world.x, 1e-4f);
    EXPECT_NEAR(points[0].y, world.y, 1e-4f);
    EXPECT_EQ(offsets[0], LongTapManager::LongTapOffset);
}

TEST_F(LongTap, TheStopwatchMarksTheRunAfterALongTapOfThreeSecondsOrMore) {
    auto* watch = marker->gameObject()->GetComponent<LongtapStopwatch>();
    ASSERT_NE(watch, nullptr);
    struct Case {
        double held;  // after the long tap completed
        bool logged;
    };
    const Case cases[] = {{2.9, false}, {3.5, true}, {61.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        ColoringUtils::longTapLoggedToday = false;
        Down(200, 400);
        Hold(0.52);
        ASSERT_EQ(Slider(), 1.0f);
        Hold(c.held);
        Up(200, 400);
        Frame();
        EXPECT_NEAR(watch->timeElapsed(), c.held, 0.05);
        EXPECT_EQ(ColoringUtils::longTapLoggedToday, c.logged);
        Frames(40);
    }
}

}  // namespace
