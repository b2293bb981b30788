// The picture's surroundings: bars beside a non-square picture, shadow, background colour, and
// the draw order of line art and bars over the overlays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ColoringViewSupport.hpp"
#include "app/coloring/View/ColoringSurroundManager.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/app/Driver.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/render/Shader.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/vector/SdfImage.hpp"
#include "engine/vector/SdfPng.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ColoringViewTest;
using RenderTest::Rgb;
namespace fs = std::filesystem;

namespace {

// Builds by hand the scene parts the manager works on: a bar to copy, the shadow and the
// background quad. They are set before a test calls Init, which uses them. Line art and content
// stay unset except in the tests that load a picture.
class SurroundFixture : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        // Black shows wherever nothing is drawn, so a pixel outside the canvas can be told from
        // the background colour.
        camera->backgroundColor = Color::black();
        auto* go = GameObject::Create("ColoringSurroundManager");
        surround = go->AddComponent<ColoringSurroundManager>();
        auto* bar = GameObject::Create("Bound", go->transform());
        // The square is one unit across, so an object's scale is its size in units: at scale (6,
        // 10) it covers x from -3 to 3 and y from -5 to 5.
        bar->AddComponent<MeshFilter>()->SetSharedMesh(RenderTest::Square(0.5f));
        bar->AddComponent<MeshRenderer>()->SetSharedMaterial(RenderTest::ColorMaterial(Color::white()));
        // Inactive, so that the template itself is not drawn over the middle of the picture.
        bar->SetActive(false);
        surround->boundTemplate = bar->transform();
        auto* shadowGo = GameObject::Create("Shadow", go->transform());
        surround->shadow = shadowGo->AddComponent<SpriteRenderer>();
        auto* quad = GameObject::Create("BackColor", go->transform());
        // A lower z is nearer to the viewer here. The background at 2 lies behind the line art at
        // -10 and the bars at -15.
        quad->transform()->SetLocalPosition({0, 0, 2});
        quad->AddComponent<MeshFilter>()->SetSharedMesh(RenderTest::Square(0.5f));
        surround->backColorMeshRenderer = quad->AddComponent<MeshRenderer>();
        surround->backColorMeshRenderer->SetSharedMaterial(RenderTest::ColorMaterial(Color::white()));
    }
    ColoringSurroundManager* surround = nullptr;
};

struct BarCase {
    float width, height, offset;
    std::vector<std::pair<Vector3, Vector3>> bars;  // scale, world position
};

}  // namespace

// The difference between the sides is split over two bars. For 14 x 10 it is 4, so 2 a side, and
// the offset of 0.5 turns that into 1.5 on the right and 2.5 on the left. The outer edges stay 5
// units from the centre: 4.25 + 0.75 and -3.75 - 1.25. A square picture gets no bars.
TEST_F(SurroundFixture, BarsMaskTheSidesOfANonSquarePicture) {
    const BarCase cases[] = {
        {10, 10, 0, {}},
        {10, 14, 0, {{{11, 2, 1}, {0, 4, -15}}, {{11, 2, 1}, {0, -4, -15}}}},
        {14, 10, 0.5f, {{{1.5f, 11, 1}, {4.25f, 0, -15}}, {{2.5f, 11, 1}, {-3.75f, 0, -15}}}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.width);
        Tintora::Struct::Item item("pic");
        item.offset = c.offset;
        // The same manager is set up again for each case, so the bars of the case before have to
        // be gone. Otherwise the third case would find four.
        surround->Init(c.width, c.height, item);
        const auto& bars = surround->currentBounds();
        ASSERT_EQ(bars.size(), c.bars.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i]->localScale(), c.bars[i].first) << i;
            EXPECT_EQ(bars[i]->position(), c.bars[i].second) << i;
            // The bars share one material, so a single change of its alpha shows or hides them
            // together.
            EXPECT_EQ(bars[i]->GetComponent<MeshRenderer>()->sharedMaterial(), surround->boundsMaterial());
        }
        // The shadow reaches 0.2 units past the picture on every side.
        EXPECT_EQ(surround->shadow->size, Vector2(c.width + 0.4f, c.height + 0.4f));
        // Init places the bars but leaves them transparent until they are asked for.
        EXPECT_EQ(surround->boundsMaterial()->GetColor("_Color").a, 0.0f);
    }
}

// The colour string has no alpha digits, and the result must still have alpha 255. The two sampled
// points lie half a unit inside and half a unit outside the right edge at x = 3.
TEST_F(SurroundFixture, BackgroundColourIsOpaqueAndFillsTheCanvas) {
    Tintora::Struct::Item item("pic");
    item.backColorStr = "#336699";
    surround->Init(6, 10, item);
    EXPECT_EQ(surround->BackColor, Color32(0x33, 0x66, 0x99, 255));
    EXPECT_EQ(surround->backColorMeshRenderer->transform()->localScale(), Vector3(6, 10, 1));
    EXPECT_EQ(AtWorld(Shot(), 2.5f, 4.5f), (Rgb{0x33, 0x66, 0x99}));
    EXPECT_EQ(AtWorld(Shot(), 3.5f, 0), (Rgb{0, 0, 0}));
}

TEST_F(SurroundFixture, FinishShowsTheBarsAndReturningHidesThem) {
    Tintora::Struct::Item item("pic");
    surround->Init(6, 10, item);
    surround->FinishSurrounds();
    // Finishing is animated, so it gets a little over a second to complete. StartSurrounds further
    // down is checked without a frame in between and has to reset everything at once.
    Frames(70);
    EXPECT_EQ(surround->boundsMaterial()->GetColor("_Color"), Color::white());
    EXPECT_EQ(surround->shadow->color.a, 0.0f);
    surround->StartSurrounds();
    EXPECT_EQ(surround->boundsMaterial()->GetColor("_Color").a, 0.0f);
    EXPECT_EQ(surround->shadow->color, Color::white());
}

// Loads a real line art through the content service and samples points where the red overlay, the
// black line and the white bars overlap, so the colour seen tells which is on top.
TEST_F(SurroundFixture, LineArtDrawsOverTheOverlaysAndBarsOverEverything) {
    // Shipped content with a distance-field line art: one vertical line through the middle.
    const fs::path root =
        fs::temp_directory_path() / ("tintora_surround_" + std::to_string(::getpid()) + "_" +
                                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The folder name has to equal the CollectionId set below, and the file name starts with the
    // item's name.
    fs::create_directories(root / "content" / "3");
    SdfImage sdf;
    sdf.width = sdf.height = 100;
    sdf.spread = 8;
    sdf.pixels.resize(100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // The distance is taken from the pixel's centre, positive inside the line, and 128
            // stands for its edge. Column 49 is 0.5 from the middle, so d = 2.5 and the value is
            // 168. Column 46 is 3.5 away, so d = -0.5 and the value is 120, just outside.
            const float d = 3.0f - std::fabs(static_cast<float>(x) + 0.5f - 50.0f);  // ink within 3 px
            sdf.pixels[static_cast<size_t>(y * 100 + x)] =
                static_cast<uint8_t>(std::clamp(128.0f + 128.0f * d / sdf.spread, 0.0f, 255.0f));
        }
    ASSERT_TRUE(WriteSdfPng((root / "content" / "3" / "pic_raster_front.png").string(), sdf).ok);
    // The picture has to be on disk before the catalog is built from the folder, and the catalog
    // saved there before the content service is pointed at it.
    auto catalog = ContentCatalog::BuildFromFolder((root / "content").string());
    ASSERT_TRUE(catalog.ok()) << catalog.error;
    ASSERT_TRUE(catalog.catalog.Save((root / "content" / ContentCatalog::kFileName).string()).ok);
    ContentService content((root / "cache").string());
    ASSERT_EQ(content.SetShippedContentRoot((root / "content").string()), "");

    Tintora::Utils::GameSessionData::CollectionId = 3;
    auto* front = GameObject::Create("RasterFront");
    front->transform()->SetPosition({0, 0, -10});
    surround->rasterFrontTexture = front->AddComponent<SpriteRenderer>();
    surround->content = &content;

    // One red layer covers the whole 6 x 10 canvas, so line art and bars are both seen against it.
    meshes->Init(Picture({Rect(-3, -5, 6, 10)}), nullptr);
    meshes->SetGradientToFrontMesh(0, {kRed, kRed});
    Tintora::Struct::Item item("pic");
    item.rasterFront = true;
    surround->Init(6, 10, item);
    // Until the decoded line art is in place a script's settle keeps waiting.
    for (int i = 0; i < 500 && !surround->rasterFrontTexture->sprite; ++i) {
        ASSERT_TRUE(surround->IsLoading()) << "frame " << i;
        ASSERT_GT(Driver::PendingCount(), 0) << "frame " << i;
        Frame();
        // Frames alone pass no real time worth speaking of. The short sleep lets background
        // loading get on, and the limit of 500 rounds keeps a failed load from hanging the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(surround->rasterFrontTexture->sprite);
    EXPECT_FALSE(surround->IsLoading());

    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, 0, 0), (Rgb{0, 0, 0}));       // line art over the red overlay
    EXPECT_EQ(AtWorld(shot, 2, 0), (Rgb{255, 0, 0}));     // overlay
    EXPECT_EQ(AtWorld(shot, 2, 4.5f), (Rgb{255, 0, 0}));  // bars still invisible

    surround->ShowBounds();
    Frames(40);
    shot = Shot();
    // Both points 4.5 units from the centre lie under a bar, one of them on the black line as
    // well. The centre stays clear and still shows the line.
    EXPECT_EQ(AtWorld(shot, 0, 4.5f), (Rgb{255, 255, 255}));  // bar over line art
    EXPECT_EQ(AtWorld(shot, 2, -4.5f), (Rgb{255, 255, 255}));
    EXPECT_EQ(AtWorld(shot, 0, 0), (Rgb{0, 0, 0}));

    surround->ClearSurrounds();
    EXPECT_FALSE(surround->rasterFrontTexture->sprite);
    // The content service is a local and is gone before the fixture's TearDown. The pointer is
    // cleared and the world shut down while it still exists, so nothing in the scene can reach it
    // afterwards.
    surround->content = nullptr;
    World::Get().Shutdown();
    // With an error code a failed clean-up of the folder does not throw and cannot fail the test.
    std::error_code ec;
    fs::remove_all(root, ec);
}

TEST_F(SurroundFixture, ALineArtThatDoesNotDecodeOrIsDroppedEndsTheWait) {
    // The process id and the clock keep runs at the same time from sharing a folder.
    const fs::path root =
        fs::temp_directory_path() / ("tintora_surround_bad_" + std::to_string(::getpid()) + "_" +
                                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(root / "content" / "3");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the catalog is built.
    std::ofstream(root / "content" / "3" / "pic_raster_front.png") << "not a png";
    auto catalog = ContentCatalog::BuildFromFolder((root / "content").string());
    ASSERT_TRUE(catalog.ok()) << catalog.error;
    ASSERT_TRUE(catalog.catalog.Save((root / "content" / ContentCatalog::kFileName).string()).ok);
    ContentService content((root / "cache").string());
    ASSERT_EQ(content.SetShippedContentRoot((root / "content").string()), "");

    Tintora::Utils::GameSessionData::CollectionId = 3;
    auto* front = GameObject::Create("RasterFront");
    surround->rasterFrontTexture = front->AddComponent<SpriteRenderer>();
    surround->content = &content;
    Tintora::Struct::Item item("pic");
    item.rasterFront = true;

    // Broken: reported, and nothing is left waiting.
    surround->Init(6, 10, item);
    EXPECT_TRUE(surround->IsLoading());
    // Waits on IsLoading and not on the sprite, which never arrives for a broken file.
    for (int i = 0; i < 500 && surround->IsLoading(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(surround->IsLoading());
    EXPECT_FALSE(surround->rasterFrontTexture->sprite);
    // The failed load must give back its pending count too, or a script waiting for things to
    // settle would never go on.
    EXPECT_EQ(Driver::PendingCount(), 0);

    // Dropped by the next picture before it lands: its late answer is not waited for.
    surround->Init(6, 10, item);
    // No frame runs between Init and ClearSurrounds, so the load is dropped while it is still
    // under way.
    EXPECT_TRUE(surround->IsLoading());
    surround->ClearSurrounds();
    EXPECT_FALSE(surround->IsLoading());
    // Leaves time for the late answer to come in. IsLoading has to stay false in every frame, not
    // just at the end.
    for (int i = 0; i < 100; ++i) {
        Frame();
        EXPECT_FALSE(surround->IsLoading());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    surround->content = nullptr;
    World::Get().Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
}
