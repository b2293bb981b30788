// Rect placement: anchors, pivots, offsets and the canvas scaler.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/core/Application.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UiRenderer.hpp"

using namespace Engine;
using namespace Engine::UI;
using namespace UiTest;

namespace {

// Places rects on a canvas and checks where they land on screen and how their settings read back.
// A table of cases drives one parameterised test, which resolves each placement through a
// CanvasScaler and a nested panel. The other tests build small trees by hand and change one thing
// at a time: offsets, parent size, pivot, parent, template copy or camera. They run Frame or Draw
// where the tree has to settle first, then compare screen rects, world corners, counters or pixels
// with numbers worked out from the anchors.
struct PlacementCase {
    const char* name;
    // Anchors are fractions of the parent, and sizeDelta is added to the span between them.
    // StretchInsetWidth: 1080 - 40 = 1040 wide, the pivot at 540 - 10 = 530, so the left edge is
    // 530 - 520 = 10.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Only 0 and 1 fit here: the test expects a scale of 1 for 0 and of 0.5625 for anything else.
    float match;
    // At match 1 the canvas is 1080 / 0.5625 = 1920 units a side, so StretchInsetHeight is (1920 -
    // 40) * 0.5625 = 1057.5 pixels wide.
    Rect expected;  // screen pixels, origin bottom left
};

// A 1080x1080 screen against the 1080x1920 reference: matching the width scales by 1, matching
// the height by 1080/1920 = 0.5625.
const PlacementCase kCases[] = {
    {"StretchWidth", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 0.0f, {0, 0, 1080, 1080}},
    {"StretchHeight", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1.0f, {0, 0, 1080, 1080}},
    {"StretchInsetWidth", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, 0.0f, {10, 20, 1040, 1020}},
    {"StretchInsetHeight",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-10, -10},
     {-40, -60},
     1.0f,
     {5.625f, 11.25f, 1057.5f, 1046.25f}},
    {"TopRightWidth", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, 0.0f, {870, 970, 200, 100}},
    {"TopRightHeight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, 1.0f, {961.875f, 1018.125f, 112.5f, 56.25f}},
    {"CentreWidth", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -25}, {300, 200}, 0.0f, {440, 415, 300, 200}},
    {"CentreHeight",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {50, -25},
     {300, 200},
     1.0f,
     {483.75f, 469.6875f, 168.75f, 112.5f}},
    {"BottomLeftWidth", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {80, 40}, 0.0f, {100, 50, 80, 40}},
    {"BottomLeftHeight", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {80, 40}, 1.0f, {56.25f, 28.125f, 45, 22.5f}},
    {"TopStripWidth", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, 0.0f, {0, 930, 1080, 150}},
    {"TopStripHeight", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, 1.0f, {0, 995.625f, 1080, 84.375f}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlacementCase. Failures then show the case name instead of raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs a fixture that also carries the parameter, so this joins the two bases and adds
// nothing of its own.
class PlacementTest : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ScreenRectFollowsAnchorsPivotAndScaler) {
    const PlacementCase& c = GetParam();
    Screen::SetSize(1080, 1080);
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    // Through a nested full-screen panel, as real screens are built.
    auto* panel =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Panel", canvas->transform())->transform());
    // Full stretch with no size delta makes the panel as large as the canvas, so the item's
    // anchors resolve against the same units as if it were a direct child.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Item", panel)->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // The scaler was added after the canvas was made, so a frame runs before anything that depends
    // on its scale is read.
    Frame();

    Rect r;
    ASSERT_TRUE(rt->GetScreenRect(r));
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), c.match == 0.0f ? 1.0f : 0.5625f);
    // The placement reads back as it was set.
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
    EXPECT_EQ(rt->sizeDelta(), c.sizeDelta);
}

// The names become part of the test names, so GoogleTest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The anchors span a quarter to three quarters of 160, which is x 40 to 120, and meet at half of
// 120, which is y 60. Every number below is measured from that flat 80-unit line.
TEST_F(UiFixture, OffsetsSizesAndCornersAgree) {
    GameObject* canvas = MakeCanvas();  // 160x120 units
    auto* rt =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("R", canvas->transform())->transform());
    rt->SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
    rt->SetPivot({0, 1});
    Frame();
    // Offsets run from the anchor corners to the rect's corners: left 40 + 5 = 45, right 120 - 5 =
    // 115, bottom 60 - 20 = 40 and top 60 + 10 = 70.
    rt->SetOffsetMin({5, -20});
    rt->SetOffsetMax({-5, 10});
    EXPECT_EQ(rt->offsetMin(), Vector2(5, -20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-5, 10));
    EXPECT_EQ(rt->rect().size(), Vector2(70, 30));  // 80 - 10 wide, 30 high
    EXPECT_EQ(rt->rect().min(), Vector2(0, -30));   // pivot top-left

    // The pivot is on the left edge, so the extra width goes to the right: the rect runs from x 45
    // to 145 afterwards.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 20);  // 100 - the anchors' 80

    const auto corners = rt->GetWorldCorners();
    // Bottom-left, top-left, top-right, bottom-right; the canvas maps units to pixels 1:1.
    EXPECT_NEAR(corners[1].x, 45.0f, 1e-4f);  // 40 + 5 left offset, pivot at the left
    EXPECT_NEAR(corners[1].y, 70.0f, 1e-4f);  // 60 + 10
    EXPECT_NEAR(corners[3].x - corners[0].x, 100.0f, 1e-4f);
    EXPECT_NEAR(corners[1].y - corners[0].y, 30.0f, 1e-4f);
}

// One child stretches with its parent and the other is pinned to its top-right corner, so a resize
// must change the size of the first and only the place of the second.
TEST_F(UiFixture, StretchedChildrenFollowTheirParentAndPivotKeepsAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas->transform(), 10, 10, 100, 50);
    auto* child = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Child", parent)->transform());
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({-20, -20});
    auto* pinned = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Pinned", parent)->transform());
    pinned->SetAnchors({1, 1}, {1, 1});
    pinned->SetSizeDelta({10, 10});
    pinned->SetAnchoredPosition({-5, -5});
    Frame();
    Rect r;
    ASSERT_TRUE(child->GetScreenRect(r));
    EXPECT_EQ(r, Rect(20, 20, 80, 30));

    // No frame runs from here on: the screen rects must reflect each change as soon as they are
    // asked for.
    parent->SetSizeDelta({140, 90});
    ASSERT_TRUE(child->GetScreenRect(r));
    EXPECT_EQ(r, Rect(20, 20, 120, 70));
    ASSERT_TRUE(pinned->GetScreenRect(r));
    EXPECT_EQ(r, Rect(140, 90, 10, 10));  // still 5 from the top-right corner

    // A new pivot keeps the anchored position: the rect moves about it.
    pinned->SetPivot({1, 1});
    // The pivot point stays at (145, 95). With the pivot moved from the centre to the top-right
    // corner, the 10-unit rect now ends there and starts at (135, 85).
    EXPECT_EQ(pinned->anchoredPosition(), Vector2(-5, -5));
    ASSERT_TRUE(pinned->GetScreenRect(r));
    EXPECT_EQ(r, Rect(135, 85, 10, 10));

    // Re-parenting without keeping the world place keeps the local values.
    RectTransform* other = MakeRect("Other", canvas->transform(), 0, 0, 20, 20);
    // The corner of the new parent is at (20, 20), so the pivot lands on (15, 15) and the rect
    // starts at (5, 5).
    pinned->SetParent(other, false);
    ASSERT_TRUE(pinned->GetScreenRect(r));
    EXPECT_EQ(r, Rect(5, 5, 10, 10));
}

TEST_F(UiFixture, CopiesOfATemplateKeepItsPlacementUnderTheirNewParent) {
    GameObject* canvas = MakeCanvas();
    RectTransform* listA = MakeRect("ListA", canvas->transform(), 0, 0, 80, 120);
    RectTransform* listB = MakeRect("ListB", canvas->transform(), 80, 0, 80, 60);
    auto* cell = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Cell", listA)->transform());
    // A strip along the top: its width follows the parent less 10, its height is fixed at 20.
    // Under the 80-wide ListB it must become 70 wide, without any of its values being set again.
    cell->SetAnchors({0, 1}, {1, 1});
    cell->SetPivot({0.5f, 1});
    cell->SetSizeDelta({-10, 20});
    cell->SetAnchoredPosition({0, -5});
    cell->gameObject()->AddComponent<UI::Image>()->SetColor(Color::red());
    Frame();

    GameObject* copy = Instantiate(cell->gameObject(), listB);
    Frame();
    Rect r;
    ASSERT_TRUE(copy->transform()->ScreenRect(r));
    EXPECT_EQ(r, Rect(85, 35, 70, 20));  // 5 in from each side, 5 below the top of ListB
    EXPECT_EQ(copy->GetComponent<UI::Image>()->color(), Color::red());
    EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, -5));
}

TEST_F(UiFixture, AnUnchangedTreeIsNeitherLaidOutNorBatchedAgain) {
    GameObject* canvas = MakeCanvas();
    std::vector<RectTransform*> rects;
    for (int i = 0; i < 20; ++i)
        rects.push_back(MakeImage("I", canvas->transform(), float(i) * 5, 0, 4, 4, Color::white())->rectTransform());
    Draw();
    // Both counters are added so that one comparison covers them. They are read after the first
    // Draw, because that one has to lay out and batch the new tree.
    const unsigned versions = rects[3]->rectVersion() + rects[3]->version();
    const uint64_t rebuilds = UiRenderer::rebuildCount();
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(rects[3]->rectVersion() + rects[3]->version(), versions);
    EXPECT_EQ(UiRenderer::rebuildCount(), rebuilds);
    EXPECT_EQ(UiRenderer::lastDrawCalls(), 1);  // one material, one texture: one batch

    // Moving one rect must cost one rebuild for the next Draw, not one for each image.
    rects[3]->SetAnchoredPosition({100, 100});
    Draw();
    EXPECT_EQ(UiRenderer::rebuildCount(), rebuilds + 1);
}

TEST_F(UiFixture, CanvasOnACameraMapsItsRectsThroughTheCamera) {
    auto target = std::make_shared<RenderTexture>(100, 100);
    auto* camGo = GameObject::Create("UiCamera");
    // With the camera at z -20 and a plane distance of 10, the canvas has to end up at z -10,
    // which the last check confirms.
    camGo->transform()->SetPosition({0, 0, -20});
    auto* cam = camGo->AddComponent<Camera>();
    cam->targetTexture = target;
    cam->backgroundColor = Color::black();
    GameObject* canvasGo = MakeCanvas();
    auto* canvas = canvasGo->GetComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    MakeImage("Red", canvasGo->transform(), 10, 20, 30, 40, Color::red());
    // Draw is needed for its effects, placing the canvas before the camera and filling the target.
    // The window picture it returns is not used, since the camera renders into its own texture.
    Engine::Image shot = Draw();
    (void)shot;
    Rect r;
    ASSERT_TRUE(canvasGo->transform()->GetChild(0)->ScreenRect(r));
    EXPECT_NEAR(r.x, 10, 1e-3);
    EXPECT_NEAR(r.y, 20, 1e-3);
    EXPECT_NEAR(r.width, 30, 1e-3);
    EXPECT_NEAR(r.height, 40, 1e-3);
    const Engine::Image img = target->ReadPixels();
    // Texture rows read top to bottom: screen y 30 is row 69.
    EXPECT_EQ(RenderTest::At(img, 20, 100 - 1 - 30), (RenderTest::Rgb{255, 0, 0}));
    EXPECT_EQ(RenderTest::At(img, 50, 100 - 1 - 30), (RenderTest::Rgb{0, 0, 0}));
    EXPECT_NEAR(canvasGo->transform()->position().z, -10.0f, 1e-4f);
}

}  // namespace
