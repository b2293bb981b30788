// Text drawn in the world: centred in its box, crisp when the camera zooms far in, and in the
// scene dump.
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "engine/app/SceneDump.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/WorldText.hpp"

using namespace Engine;
using Engine::UI::WorldText;
using RenderTest::RenderFixture;

namespace {

// Dark pixels of the shot, with their bounding box.
struct Ink {
    int count = 0, grey = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Ink Measure(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto c = RenderTest::At(image, x, y);
            if (c.r < 128) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
            }
            if (c.r > 40 && c.r < 215) ++ink.grey;
        }
    return ink;
}

class WorldTextTest : public RenderFixture {
protected:
    WorldText* AddText(const std::string& text, float box, Vector3 at = {0, 0, 0}) {
        auto* go = GameObject::Create("Label");
        go->transform()->SetPosition(at);
        auto* t = go->AddComponent<WorldText>();
        t->text = text;
        t->size = {box, box};
        t->color = Color::black();
        return t;
    }
};

}  // namespace

TEST_F(WorldTextTest, TextIsCentredInItsBoxAndFitsIt) {
    camera->backgroundColor = Color::white();
    WorldText* t = AddText("8", 4.0f, {1.0f, -1.0f, 0});  // 40 px box, centred at (60, 60) of the shot
    const Ink ink = Measure(Shot());
    ASSERT_GT(ink.count, 50);
    const float cx = (ink.x0 + ink.x1) * 0.5f, cy = (ink.y0 + ink.y1) * 0.5f;
    EXPECT_NEAR(cx, 60.0f, 1.5f);
    EXPECT_NEAR(cy, 60.0f, 1.5f);
    EXPECT_NEAR(ink.y1 - ink.y0 + 1, 0.7f * 40.0f, 3.0f);  // 70 % of the box high
    EXPECT_NEAR(t->lastInkBox().height, 0.7f * 4.0f, 0.3f);

    t->text = "188";  // too wide for the box at that height: narrowed to fit
    const Ink wide = Measure(Shot());
    EXPECT_LE(wide.x1 - wide.x0 + 1, 40);
    EXPECT_LT(wide.y1 - wide.y0 + 1, ink.y1 - ink.y0 + 1);
}

TEST_F(WorldTextTest, RasterSizeFollowsTheZoomSoEdgesStaySharp) {
    camera->backgroundColor = Color::white();
    auto big = std::make_shared<RenderTexture>(400, 400);
    camera->targetTexture = big;
    WorldText* t = AddText("8", 0.35f);
    struct Case {
        float orthographicSize;
        float boxPixels;
    };
    int lastSize = 0;
    for (const Case& k : std::vector<Case>{{5.0f, 14.0f}, {1.0f, 70.0f}, {0.25f, 280.0f}}) {
        camera->orthographicSize = k.orthographicSize;
        const Ink ink = Measure(Shot());
        EXPECT_GT(t->lastPixelSize(), lastSize) << k.orthographicSize;
        lastSize = t->lastPixelSize();
        const float height = static_cast<float>(ink.y1 - ink.y0 + 1);
        EXPECT_NEAR(height, 0.7f * k.boxPixels, 0.08f * k.boxPixels + 2.0f) << k.orthographicSize;
        // Sharp: the soft rim is a pixel or two wide all round the ink, not a blur that grows
        // with the zoom. The outline of an "8" is about 8 times its height.
        EXPECT_LT(ink.grey, static_cast<int>(8.0f * height * 2.5f)) << k.orthographicSize;
    }
    EXPECT_GE(WorldText::PixelSizeFor(280.0f, 0.7f), static_cast<int>(280.0f * 0.7f / 0.73f));
    EXPECT_EQ(WorldText::PixelSizeFor(1e6f, 0.7f), WorldText::kMaxPixelSize);
    EXPECT_EQ(WorldText::PixelSizeFor(0.0f, 0.7f), WorldText::kMinPixelSize);
}

TEST_F(WorldTextTest, SceneDumpShowsTheText) {
    AddText("12", 1.0f, {2, 3, -5});
    const std::string dump = SceneDump::Text();
    EXPECT_NE(dump.find("\"WorldText\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\": \"12\""), std::string::npos) << dump;
}

TEST_F(WorldTextTest, CopiesKeepTheirLookAndNothingDrawsWithoutText) {
    camera->backgroundColor = Color::white();
    WorldText* t = AddText("", 4.0f);
    EXPECT_EQ(Measure(Shot()).count, 0);
    t->text = "3";
    t->color = Color(1, 0, 0, 1);
    GameObject* copy = Instantiate(t->gameObject());
    auto* c = copy->GetComponent<WorldText>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text, "3");
    EXPECT_EQ(c->size, Vector2(4.0f, 4.0f));
    EXPECT_EQ(c->color, Color(1, 0, 0, 1));
}
