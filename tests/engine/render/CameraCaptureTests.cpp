// Banded captures: the same picture as one render, spread over frames, never mixing two moments.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.hpp"
#include "engine/render/CameraCapture.hpp"

using namespace Engine;
using namespace RenderTest;

namespace {

// Starts captures on a small scene of coloured squares, steps frames by hand and checks when the
// result arrives and what its pixels hold. Into() makes the callback that moves the finished
// pixels into a Capture and counts the calls, so a test can tell "not yet" from "done" and from
// "done twice". Size starts at -1 because a capture that ends with nothing reports a width of 0.
// Pixel() then reads the buffer in the same top-down order as a Shot(), so the two can be compared
// directly.
struct Capture {
    CameraCapture::Pixels rgba;
    int width = -1, height = -1;
    int calls = 0;
};

// The callback holds a reference, so the Capture must outlive the capture it is given to; the
// tests declare it before calling Start.
CameraCapture::Done Into(Capture& c) {
    return [&c](CameraCapture::Pixels rgba, int w, int h) {
        c.rgba = std::move(rgba);
        c.width = w;
        c.height = h;
        ++c.calls;
    };
}

// GL's bottom-up RGBA as the shot's top-down RGB.
Rgb Pixel(const Capture& c, int x, int y) {
    // Row 0 of the picture is the last row in the buffer: with height 100, y = 0 reads buffer row
    // 99 and y = 99 reads row 0. The cast keeps the offset arithmetic in size_t.
    const uint8_t* p = c.rgba.get() + (static_cast<size_t>(c.height - 1 - y) * c.width + x) * 4;
    return {p[0], p[1], p[2]};
}

class CameraCaptureTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
        red = AddSquare("Red", Color(1, 0, 0, 1), {-1.5f, 2.0f, 0}, 2.2f);
        // Diagonal edges cross every band border.
        green = AddSquare("Green", Color(0, 1, 0, 1), {1.0f, -1.0f, -1}, 2.5f);
        // At z -1 the green square is nearer than the red one, so it covers red where they
        // overlap.
        green->transform()->SetEulerAngles({0, 0, 30});
        AddSquare("Blue", Color(0, 0, 1, 1), {3.5f, 3.5f, 0}, 0.9f);
    }
    GameObject* red = nullptr;
    GameObject* green = nullptr;
};

TEST_F(CameraCaptureTest, BandsOverFramesMakeTheSamePictureAsOneRenderAndLeaveTheCameraAsItWas) {
    // Taken before the camera loses its target below; this is the reference for the banded
    // picture.
    const Image whole = Shot();
    // The capture gets a target of its own while the camera's is null, so the null check at the
    // end shows that the camera was not left pointing at the capture's texture.
    auto other = std::make_shared<RenderTexture>(100, 100);
    camera->targetTexture = nullptr;
    camera->cullingMask = 0xFFFFFFFFu;
    const Vector3 position = camera->transform()->position();

    Capture c;
    CameraCapture::Options options;
    options.bands = 7;  // rows that do not divide evenly
    CameraCapture::Start(camera, 0xFFFFFFFFu, other, options, Into(c));
    int frames = 0;
    // The limit of 50 frames turns a capture that never finishes into a failed check rather than
    // an endless loop.
    while (c.calls == 0 && frames < 50) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(c.calls, 1);
    // Seven bands take seven frames, and the last one is read in the eighth.
    EXPECT_EQ(frames, 8) << "a band a frame, each read the frame after";
    ASSERT_TRUE(c.rgba);
    ASSERT_EQ(c.width, 100);
    ASSERT_EQ(c.height, 100);
    int differ = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (!Near(Pixel(c, x, y), At(whole, x, y), 8)) ++differ;
    EXPECT_LE(differ, 10) << "at most a few edge pixels where a band border cuts a slanted edge";
    EXPECT_EQ(camera->targetTexture, nullptr);
    // Size, rectangle and position are compared exactly: they must be put back as they were, not
    // worked out again with rounding.
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_EQ(camera->rect.y, 0.0f);
    EXPECT_EQ(camera->rect.height, 1.0f);
    EXPECT_EQ(camera->transform()->position(), position);
    EXPECT_EQ(CameraCapture::activeCount(), 0);
}

TEST_F(CameraCaptureTest, AChangeWhileHoldingStartsTheBandsAgainSoNoImageMixesTwoMoments) {
    bool holding = false;
    Capture c;
    CameraCapture::Options options;
    options.bands = 4;
    // Read through a reference, so flipping the local variable below holds or releases the capture
    // already under way.
    options.holdWhile = [&] { return holding; };
    CameraCapture::Start(camera, 0xFFFFFFFFu, target, options, Into(c));
    Frame();
    Frame();  // the two lower bands drawn, the green square's among them
    holding = true;
    green->GetComponent<MeshRenderer>()->SetSharedMaterial(ColorMaterial(Color(1, 1, 0, 1)));
    // Four bands need five frames when nothing holds them, so twenty leave ample room for a wrong
    // finish to show.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(c.calls, 0) << "nothing finishes while the view is changing";
    holding = false;
    for (int i = 0; i < 20 && c.calls == 0; ++i) Frame();
    ASSERT_EQ(c.calls, 1);
    ASSERT_TRUE(c.rgba);
    // The square spans the bands drawn before the change and after it; all of it is the new colour.
    for (int y : {45, 60, 72}) EXPECT_TRUE(Near(Pixel(c, 60, y), Rgb{255, 255, 0})) << y << ": " << Pixel(c, 60, y);
}

TEST_F(CameraCaptureTest, CapturesOfOneTargetTakeTurnsAndAVanishedCameraEndsWithNothing) {
    Capture first, second, gone;
    CameraCapture::Options options;
    options.bands = 3;
    CameraCapture::Start(camera, 0xFFFFFFFFu, target, options, Into(first));
    CameraCapture::Start(camera, 0xFFFFFFFFu, target, options, Into(second));
    auto* doomedGo = GameObject::Create("Doomed");
    doomedGo->transform()->SetPosition({0, 0, -20});
    auto* doomed = doomedGo->AddComponent<Camera>();
    doomed->SetEnabled(false);
    // This one has its own texture, so it does not queue behind the first two and can end while
    // they are still busy.
    CameraCapture::Start(doomed, 0xFFFFFFFFu, std::make_shared<RenderTexture>(50, 50), options, Into(gone));
    // The camera goes before any frame has run; the capture must still call back once, with null
    // pixels and zero width.
    DestroyImmediate(doomedGo);
    // Three bands plus the frame that reads the last one: the first capture ends in exactly these
    // four frames.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0) << "the second waits for the first's target";
    EXPECT_EQ(gone.calls, 1);
    EXPECT_FALSE(gone.rgba);
    EXPECT_EQ(gone.width, 0);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(second.calls, 1);
    ASSERT_TRUE(first.rgba && second.rgba);
    // Both captures saw an unchanged scene through the same camera, so all 40000 bytes must match,
    // without tolerance.
    EXPECT_TRUE(std::equal(first.rgba.get(), first.rgba.get() + 100 * 100 * 4, second.rgba.get()));
}

TEST_F(CameraCaptureTest, FinishAllDrawsWhatIsLeftAtOnceEvenWhileHolding) {
    Capture c;
    CameraCapture::Options options;
    options.bands = 5;
    // A hold that never lets go: only FinishAll can bring this capture to its end.
    options.holdWhile = [] { return true; };
    CameraCapture::Start(camera, 0xFFFFFFFFu, target, options, Into(c));
    Frame();
    CameraCapture::FinishAll();
    ASSERT_EQ(c.calls, 1);
    ASSERT_TRUE(c.rgba);
    // Column 35, row 30 is the middle of the red square, world (-1.5, 2), in a band that a single
    // frame could not have reached.
    EXPECT_TRUE(Near(Pixel(c, 35, 30), Rgb{255, 0, 0})) << Pixel(c, 35, 30);
    // The background in bytes: 0.1, 0.2 and 0.3 times 255 round to 26, 51 and 77.
    EXPECT_TRUE(Near(Pixel(c, 2, 98), Rgb{26, 51, 77}, 3)) << Pixel(c, 2, 98);
    EXPECT_EQ(CameraCapture::activeCount(), 0);
}

}  // namespace
