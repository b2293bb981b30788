// Cameras drawing real GL into render textures and onto the headless window.
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "engine/core/Application.hpp"
#include "engine/render/Renderer.hpp"

using namespace Engine;
using namespace RenderTest;

namespace {
// Renders small scenes of coloured squares and compares single pixels with colours worked out by
// hand. Most tests draw through the fixture's camera into its 100x100 target, where orthographic
// size 5 gives 10 pixels a unit, so world (x, y) falls at column (x + 5) * 10 and row (5 - y) *
// 10. The viewport tests check the clipped rectangle and the mapping between screen and world, and
// the window test runs whole frames with several cameras. A change to the fixture's camera or
// target size moves the pixel positions written here.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};
}

TEST_F(RenderFixture, KnownQuadGivesItsColourAtItsPlaceAndBlendsOverWhatIsBehind) {
    camera->backgroundColor = Color::blue();
    AddSquare("Red", Color::red(), {2, 3, 0});  // covers x 1..3, y 2..4: columns 60..79, rows 10..29
    AddSquare("HalfGreen", Color(0, 1, 0, 0.5f), {-2, -2, -1});

    Image shot = Shot();
    ASSERT_EQ(shot.width, 100);
    ASSERT_EQ(shot.channels, 3);
    // Two opposite corners of the square are red, and the pixels just outside its left, right, top
    // and bottom edges are background, so a shift of one pixel in any direction fails.
    EXPECT_EQ(At(shot, 60, 10), kRed);
    EXPECT_EQ(At(shot, 79, 29), kRed);
    EXPECT_EQ(At(shot, 59, 10), kBlue);
    EXPECT_EQ(At(shot, 80, 29), kBlue);
    EXPECT_EQ(At(shot, 60, 9), kBlue);
    EXPECT_EQ(At(shot, 60, 30), kBlue);
    EXPECT_EQ(AtWorld(shot, 0, 0), kBlue);
    // Half green over blue.
    EXPECT_TRUE(Near(AtWorld(shot, -2, -2), Rgb{0, 128, 128})) << AtWorld(shot, -2, -2);
}

TEST_F(RenderFixture, NearerDrawsOnTopThenSortingOrderThenTheOneMadeLater) {
    struct Case {
        const char* what;
        Vector3 firstAt, secondAt;
        int firstOrder, secondOrder;
        Rgb expected;  // first is red, second green
    };
    // The camera looks along +z from z -20, so the smaller z is nearer: a square at -15 is 5 units
    // away and one at 0 is 20. The last case sets a lead of one unit against a sorting order of
    // -10 to 10, and depth still wins.
    const Case cases[] = {
        {"second nearer", {0, 0, 0}, {0, 0, -5}, 0, 0, kGreen},
        {"first nearer, made first", {0, 0, -15}, {0, 0, 0}, 0, 0, kRed},
        {"same z, first has the higher order", {0, 0, -5}, {0, 0, -5}, 3, 1, kRed},
        {"same z and order: made later on top", {0, 0, -5}, {0, 0, -5}, 2, 2, kGreen},
        {"nearer wins over sorting order", {0, 0, -1}, {0, 0, 0}, -10, 10, kRed},
    };
    for (const Case& c : cases) {
        // The order of these two calls matters: when z and sorting order are equal, only the time
        // of creation decides.
        auto* a = AddSquare("First", Color::red(), c.firstAt);
        auto* b = AddSquare("Second", Color::green(), c.secondAt);
        a->GetComponent<MeshRenderer>()->sortingOrder = c.firstOrder;
        b->GetComponent<MeshRenderer>()->sortingOrder = c.secondOrder;
        EXPECT_EQ(AtWorld(Shot(), 0, 0), c.expected) << c.what;
        // Removed at once, so that the next case's shot holds only its own two squares.
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

TEST_F(RenderFixture, CullingMaskSelectsLayers) {
    AddSquare("OnLayer0", Color::red(), {-3, 0, 0});
    AddSquare("OnLayer5", Color::green(), {0, 0, 0})->SetLayer(5);
    AddSquare("OnLayer31", Color::blue(), {3, 0, 0})->SetLayer(31);
    struct Case {
        uint32_t mask;
        bool layer0, layer5, layer31;
    };
    // Bit n of the mask stands for layer n: 1u << 5 shows layer 5 alone and its complement
    // everything but layer 5. Layer 31 uses the top bit, which is why the masks are unsigned.
    const Case cases[] = {
        {0xFFFFFFFFu, true, true, true}, {1u << 5, false, true, false}, {~(1u << 5), true, false, true},
        {1u << 31, false, false, true},  {0u, false, false, false},
    };
    for (const Case& c : cases) {
        camera->cullingMask = c.mask;
        Image shot = Shot();
        EXPECT_EQ(AtWorld(shot, -3, 0), c.layer0 ? kRed : kBlack) << std::hex << c.mask;
        EXPECT_EQ(AtWorld(shot, 0, 0), c.layer5 ? kGreen : kBlack) << std::hex << c.mask;
        EXPECT_EQ(AtWorld(shot, 3, 0), c.layer31 ? kBlue : kBlack) << std::hex << c.mask;
    }
}

TEST_F(RenderFixture, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    auto* a = AddSquare("A", Color::red(), {-2, 0, 0});
    auto* b = AddSquare("B", Color::green(), {2, 0, 0});
    // Two different switches: the component alone is turned off on A, the whole object on B.
    a->GetComponent<MeshRenderer>()->SetEnabled(false);
    b->SetActive(false);
    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, -2, 0), kBlack);
    EXPECT_EQ(AtWorld(shot, 2, 0), kBlack);
    b->SetActive(true);
    // Needs a fresh shot, as the image above was read before B came back.
    EXPECT_EQ(AtWorld(Shot(), 2, 0), kGreen);
}

// Viewport rectangles on a 200x100 target, orthographic size 5, camera at (1, 2).
struct ViewportCase {
    const char* what;
    // Fractions of the target, measured from its bottom left corner; they may reach outside 0..1.
    Rect rect;
    Rect pixels;  // expected pixelRect
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.what; }

class CameraViewport : public RenderFixture, public ::testing::WithParamInterface<ViewportCase> {};

// The view is fitted to what is left after clipping. For "past the bottom" the rectangle spans
// pixel rows -50 to 25 and keeps 0 to 25, so the aspect is 200 / 25 = 8 and the half width 40. The
// camera's (1, 2) lies at the centre of that strip, and its lower left corner is world (-39, -3).
TEST_P(CameraViewport, ClipsToTheTargetAndMapsScreenAndWorldThroughTheClippedPart) {
    const ViewportCase& c = GetParam();
    camera->targetTexture = std::make_shared<RenderTexture>(200, 100);
    camera->transform()->SetPosition({1, 2, -20});
    camera->rect = c.rect;
    const Rect pr = camera->pixelRect();
    EXPECT_EQ(pr, c.pixels) << c.what;
    // With no area left there is no ratio to take: aspect() must answer 1 instead of dividing by
    // zero, and the mapping checks are skipped.
    if (pr.width <= 0 || pr.height <= 0) {
        EXPECT_EQ(camera->aspect(), 1.0f);
        return;
    }
    const float aspect = pr.width / pr.height;
    EXPECT_FLOAT_EQ(camera->aspect(), aspect) << c.what;
    // Orthographic size is half the height in world units whatever the rectangle, so only the
    // width follows the aspect.
    const float halfW = 5.0f * aspect;

    struct Point {
        Vector3 screen;
        Vector3 world;
    };
    // Screen z is the distance from the camera at z -20: 20 lands on world z 0, 30 on 10 and 5 on
    // -15. The last point sits a quarter across and three quarters up, giving x = 1 - halfW / 2
    // and y = -3 + 7.5 = 4.5.
    const Point points[] = {
        {{pr.center().x, pr.center().y, 20}, {1, 2, 0}},
        {{pr.xMin(), pr.yMin(), 20}, {1 - halfW, -3, 0}},
        {{pr.xMax(), pr.yMax(), 30}, {1 + halfW, 7, 10}},
        {{pr.xMin() + pr.width * 0.25f, pr.yMin() + pr.height * 0.75f, 5}, {1 - halfW * 0.5f, 4.5f, -15}},
    };
    for (const Point& p : points) {
        const Vector3 w = camera->ScreenToWorldPoint(p.screen);
        EXPECT_NEAR(w.x, p.world.x, 1e-4f) << c.what;
        EXPECT_NEAR(w.y, p.world.y, 1e-4f) << c.what;
        EXPECT_NEAR(w.z, p.world.z, 1e-4f) << c.what;
        // Fed with the computed point rather than the expected one, so this checks that the two
        // functions undo each other. The looser limit is in pixels: at 10 pixels a unit, 1e-4 in
        // the world is 1e-3 on screen.
        const Vector3 s = camera->WorldToScreenPoint(w);
        EXPECT_NEAR(s.x, p.screen.x, 1e-3f) << c.what;
        EXPECT_NEAR(s.y, p.screen.y, 1e-3f) << c.what;
        EXPECT_NEAR(s.z, p.screen.z, 1e-4f) << c.what;
    }
}

// Both sides are clipped separately: "past top and bottom" runs from row -100 to 200 and keeps 0
// to 100. "wholly outside" starts at column 240, so its start is pulled back to 200 and its width
// becomes 0.
INSTANTIATE_TEST_SUITE_P(Rects, CameraViewport,
                         ::testing::Values(ViewportCase{"whole", {0, 0, 1, 1}, {0, 0, 200, 100}},
                                           ViewportCase{"right half", {0.5f, 0, 0.5f, 1}, {100, 0, 100, 100}},
                                           ViewportCase{"past the left edge", {-0.5f, 0, 1, 1}, {0, 0, 100, 100}},
                                           ViewportCase{"past the right edge", {0.75f, 0, 1, 1}, {150, 0, 50, 100}},
                                           ViewportCase{"past the bottom", {0, -0.5f, 1, 0.75f}, {0, 0, 200, 25}},
                                           ViewportCase{"past top and bottom", {0.25f, -1, 0.5f, 3}, {50, 0, 100, 100}},
                                           ViewportCase{"wholly outside", {1.2f, 0, 0.5f, 1}, {200, 0, 0, 100}}));

TEST_F(RenderFixture, ViewportPastAnEdgeDrawsOnlyInsideAndCentresOnTheClippedPart) {
    // Fill the target red, then draw a view whose rectangle reaches past the right edge.
    camera->backgroundColor = Color::red();
    Shot();
    auto* go = GameObject::Create("Right");
    go->transform()->SetPosition({0, 0, -20});
    auto* right = go->AddComponent<Camera>();
    right->SetEnabled(false);
    right->targetTexture = target;
    right->backgroundColor = Color::blue();
    right->rect = {0.5f, 0, 1, 1};  // the part inside: columns 50..99, aspect 0.5
    AddSquare("Green", Color::green(), {0, 0, 0}, 0.5f);
    Image shot = Shot(right);
    // Column 49 keeps the red of the earlier shot, so the second camera's clear stays within its
    // own rectangle.
    EXPECT_EQ(At(shot, 49, 50), kRed);
    EXPECT_EQ(At(shot, 51, 10), kBlue);
    // Size 5 over 100 rows, 10 pixels a unit: the square spans columns 70..79 around 75.
    EXPECT_EQ(At(shot, 75, 50), kGreen);
    // Centred on the unclipped rectangle, columns 50 to 149, the square would lie around column
    // 100, off the target.
    EXPECT_EQ(At(shot, 70, 50), kGreen);
    EXPECT_EQ(At(shot, 69, 50), kBlue);
    EXPECT_EQ(At(shot, 80, 50), kBlue);
}

TEST_F(RenderFixture, EnabledCamerasDrawEachFrameInDepthOrderAndTheClearColourShowsWithoutAny) {
    const int w = Screen::width(), h = Screen::height();
    ASSERT_GT(w, 0);
    Renderer::SetClearColor(Color(0, 0, 1, 1));
    Renderer::RenderFrame(w, h);
    EXPECT_EQ(At(Gl().window.ReadPixels(), w / 2, h / 2), kBlue);

    auto makeCamera = [](const char* name, float depth, Color background, Rect rect) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, -20});
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        c->backgroundColor = background;
        c->rect = rect;
        return c;
    };
    // Made before "Below" though it must be drawn after it, so creation order cannot pass for
    // depth order.
    makeCamera("Above", 5, Color::green(), {0, 0, 0.5f, 1});
    makeCamera("Below", -1, Color::red(), {0, 0, 1, 1});
    Camera* preview = makeCamera("Preview", 0, Color(1, 1, 0, 1), {0, 0, 1, 1});
    // Its depth lies between the other two and its rectangle is full: drawn to the window by
    // mistake, its yellow would cover the red checked on the right.
    preview->targetTexture = target;

    Renderer::RenderFrame(w, h);
    Image screen = Gl().window.ReadPixels();
    EXPECT_EQ(At(screen, w / 4, h / 2), kGreen);
    EXPECT_EQ(At(screen, w * 3 / 4, h / 2), kRed);
    EXPECT_EQ(At(target->ReadPixels(), 50, 50), (Rgb{255, 255, 0}));
    // The clear colour belongs to the renderer and not to the fixture's scene, so it is put back
    // for the tests that follow.
    Renderer::SetClearColor(Color::gray());
}

TEST_F(RenderFixture, MainCameraIsTheFirstEnabledOneNamedMainCamera) {
    // The fixture already has a camera; it does not count as the main one.
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = GameObject::Create("MainCamera")->AddComponent<Camera>();
    auto* second = GameObject::Create("MainCamera")->AddComponent<Camera>();
    GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    // Neither a disabled component nor an inactive object qualifies, and the enabled camera named
    // "Other" is no fallback.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderFixture, RenderOnDemandWithATargetAndMaskSetJustBefore) {
    AddSquare("Picture", Color::red(), {0, 0, 0})->SetLayer(8);
    // Nearer than the picture and in front of it: if the mask set below were ignored, the centre
    // would be green.
    AddSquare("Bar", Color::green(), {0, 0, -15})->SetLayer(9);
    auto preview = std::make_shared<RenderTexture>(50, 50);
    camera->targetTexture = preview;
    camera->cullingMask = 1u << 8;
    camera->Render();
    Image shot = preview->ReadPixels();
    ASSERT_EQ(shot.width, 50);
    EXPECT_EQ(At(shot, 25, 25), kRed);
}

TEST_F(RenderFixture, CameraCopiedByInstantiateKeepsItsSettings) {
    camera->orthographicSize = 2.5f;
    camera->cullingMask = 6;
    camera->depth = 3;
    camera->rect = {0.1f, 0.2f, 0.3f, 0.4f};
    auto* copy = Instantiate(camera);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->orthographicSize, 2.5f);
    EXPECT_EQ(copy->cullingMask, 6u);
    EXPECT_EQ(copy->depth, 3.0f);
    EXPECT_EQ(copy->rect, camera->rect);
    // The copy draws into the very same texture, not a duplicate of it.
    EXPECT_EQ(copy->targetTexture, target);
}
