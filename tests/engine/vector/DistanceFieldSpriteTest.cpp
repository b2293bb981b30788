// The line art's distance field as a sprite: loaded with the right material and placement, it
// draws the source line art at 1x and keeps edges about a pixel wide when zoomed far in.
#include <gtest/gtest.h>

#include "RenderCompare.hpp"
#include "VectorTestUtil.hpp"
#include "engine/render/DistanceFieldShader.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/RasterFrontSprite.hpp"
#include "engine/vector/RenderAssetToImage.hpp"
#include "engine/vector/SvgImport.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

using namespace Engine;
using namespace VectorTest;

namespace {

// line_group.svg's line art alone: the ring, the eyes and the mouth.
const char* kLineArtOnly = R"(<svg viewBox="0 0 72 72" xmlns="http://www.w3.org/2000/svg">
  <circle cx="36" cy="36" r="23" fill="none" stroke="#000000" stroke-width="2"/>
  <path d="M30,31a2,2,0,1,1-4,0a2,2,0,1,1,4,0"/>
  <path d="M46,31a2,2,0,1,1-4,0a2,2,0,1,1,4,0"/>
  <path fill="none" stroke="#000000" stroke-linecap="round" stroke-linejoin="round" stroke-width="2" d="M45.8149,44.9293 c-2.8995,1.6362-6.2482,2.5699-9.8149,2.5699s-6.9153-0.9336-9.8149-2.5699"/>
</svg>)";

// Imports line_group.svg anew for each test and has the importer write its field as a PNG, so the
// tests start from a real file on disk and not from a field made by hand.
class DistanceFieldSpriteTest : public RenderTest::RenderFixture {
protected:
    // The base set-up comes first, as the tests draw with the fixture's camera. A failed ASSERT
    // here makes gtest skip the test body, so no test runs on a missing field.
    void SetUp() override {
        RenderFixture::SetUp();
        SvgImportOptions options;
        options.rasterFrontPath = dir.Path("face_raster_front.png");
        imported = ImportSvgFile(FixturePath("line_group.svg"), options);
        ASSERT_TRUE(imported.ok()) << imported.error;
        ASSERT_TRUE(imported.rasterFrontWritten);
        frontPath = options.rasterFrontPath;
    }
    TempDir dir;
    SvgImportResult imported;
    std::string frontPath;
};

TEST_F(DistanceFieldSpriteTest, LoadsAFieldWithItsMaterialAndAnOrdinaryImageAsASprite) {
    RasterFrontSprite field = LoadRasterFrontSprite(frontPath);
    ASSERT_TRUE(field.ok()) << field.error;
    EXPECT_TRUE(field.isDistanceField);
    ASSERT_TRUE(field.sprite && field.material && field.material->shader());
    EXPECT_EQ(field.material->shader()->name(), "Sprites/DistanceField");
    EXPECT_FLOAT_EQ(field.material->GetFloat("_Spread"), 16.0f);
    // The field is 2048 pixels on its longer side and is placed 10 world units wide, which gives
    // 204.8 pixels per unit.
    EXPECT_FLOAT_EQ(field.sprite->pixelsPerUnit(), 204.8f);
    EXPECT_EQ(field.sprite->size(), Vector2(10, 10));
    EXPECT_EQ(field.sprite->pivot(), Vector2(0.5f, 0.5f));

    Image plain;
    plain.width = 40, plain.height = 20, plain.channels = 3;
    plain.pixels.assign(40 * 20 * 3, 90);
    ASSERT_TRUE(AtomicWrite(dir.Path("plain.png"), Png::Encode(plain)).ok);
    RasterFrontSprite ordinary = LoadRasterFrontSprite(dir.Path("plain.png"));
    ASSERT_TRUE(ordinary.ok()) << ordinary.error;
    EXPECT_FALSE(ordinary.isDistanceField);
    EXPECT_EQ(ordinary.material, SpriteRenderer::defaultMaterial());
    // An unmarked image follows the same placement rule: 40 pixels over 10 units give 4 per unit,
    // so the 20 rows become 5 units high.
    EXPECT_FLOAT_EQ(ordinary.sprite->pixelsPerUnit(), 4.0f);
    EXPECT_EQ(ordinary.sprite->size(), Vector2(10, 5));

    const RasterFrontSprite missing = LoadRasterFrontSprite(dir.Path("none.png"));
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("none.png"), std::string::npos) << missing.error;
    // Starts with the first bytes of a PNG signature but holds no image. It has to end in an error
    // that names the file, just as a missing file does.
    ASSERT_TRUE(AtomicWrite(dir.Path("junk.png"), "\x89PNG not really").ok);
    const RasterFrontSprite junk = LoadRasterFrontSprite(dir.Path("junk.png"));
    EXPECT_FALSE(junk.ok());
    EXPECT_NE(junk.error.find("junk.png"), std::string::npos) << junk.error;
}

TEST_F(DistanceFieldSpriteTest, DrawsTheSourceLineArtAt1x) {
    // The reference holds the line art alone, so the regions are drawn white to keep them from
    // adding ink of their own.
    const AssetImageResult ours = RenderAssetToImage(imported.asset, frontPath, 512, VectorColorsMode::White);
    ASSERT_TRUE(ours.ok()) << ours.error;
    ASSERT_TRUE(AtomicWrite(dir.Path("lines.svg"), kLineArtOnly).ok);
    std::string error;
    const Image reference = RsvgRender(dir.Path("lines.svg"), 512, 512, dir.Path(""), error);
    ASSERT_FALSE(reference.empty()) << error;
    double inkOurs = 0, inkReference = 0, difference = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const double a = Ink(ours.image, x, y), b = Ink(reference, x, y);
            // The sums catch different errors. A line shifted sideways keeps its total ink, so
            // only the per-pixel difference grows, while lines that are evenly too thick show up
            // in the ratio of the totals.
            inkOurs += a, inkReference += b, difference += std::abs(a - b);
        }
    EXPECT_GE(InkIoU(ours.image, reference), 0.95) << KeepForDebugging(ours.image, "lines.ours.png");
    EXPECT_NEAR(inkOurs / inkReference, 1.0, 0.03);
    EXPECT_LT(difference / inkReference, 0.15);
}

TEST_F(DistanceFieldSpriteTest, AFieldKeptInOneChannelDrawsExactlyAsTheFourChannelImage) {
    RasterFrontSprite front = LoadRasterFrontSprite(frontPath);
    ASSERT_TRUE(front.ok()) << front.error;
    // The comparison texture comes from the same file but skips the sprite loader. Wrap and filter
    // modes are set by hand because another sampling mode alone would change pixels and break the
    // exact comparison.
    auto full = Texture2D::LoadFromFile(frontPath);
    ASSERT_TRUE(full);
    full->SetWrapMode(TextureWrapMode::Clamp);
    full->SetFilterMode(FilterMode::Bilinear);
    const Rect rect = front.sprite->rect();
    auto fullSprite = Sprite::Create(full, rect, front.sprite->pivot(), front.sprite->pixelsPerUnit());

    auto* sprite = GameObject::Create("Front")->AddComponent<SpriteRenderer>();
    sprite->SetSharedMaterial(front.material);
    camera->targetTexture = std::make_shared<RenderTexture>(512, 512);
    camera->backgroundColor = Color::white();
    // At 1x and far in, where the field's texels are interpolated across many pixels.
    for (const float zoom : {1.0f, 24.0f}) {
        // At 24x the view is 10 / 24 = 0.417 units wide, so a field texel covers about 6 screen
        // pixels. Around x = 3.2, y = 0.4 it still shows both edges of the ring, which cross that
        // height near x = 3.03 and 3.31.
        camera->orthographicSize = 5.0f / zoom;
        camera->transform()->SetPosition({3.2f, 0.4f, -20});
        sprite->sprite = front.sprite;
        const Image oneChannel = Shot();
        // Only the sprite is swapped between the two shots. Camera, object and material stay the
        // same, so any differing byte comes from the texture.
        sprite->sprite = fullSprite;
        const Image fourChannels = Shot();
        ASSERT_FALSE(oneChannel.empty());
        int inked = 0, soft = 0;
        for (int y = 0; y < 512; y += 2)
            for (int x = 0; x < 512; x += 2) {
                const double ink = Ink(oneChannel, x, y);
                inked += ink > 0.5;
                soft += ink > 0.05 && ink < 0.95;
            }
        // Two blank pictures would also be equal. These counts, taken from every second pixel in
        // each direction, make sure that the view holds solid ink as well as blended edges.
        EXPECT_GT(inked, 100) << zoom << "x";
        EXPECT_GT(soft, 10) << zoom << "x";
        EXPECT_EQ(oneChannel.pixels, fourChannels.pixels)
            << zoom << "x " << KeepForDebugging(oneChannel, "one_channel.png");
    }
}

struct Zoom {
    float factor;
    int maxSoftPixels;  // pixels of the row between 10 % and 90 % ink
};

// gtest finds this overload by the argument's type and uses it to print the parameter, so a
// failing case shows as "8x" instead of raw bytes.
void PrintTo(const Zoom& z, std::ostream* os) { *os << z.factor << "x"; }

class DistanceFieldZoomTest : public DistanceFieldSpriteTest, public ::testing::WithParamInterface<Zoom> {};

TEST_P(DistanceFieldZoomTest, EdgesStayCrispWhenZoomedIn) {
    RasterFrontSprite front = LoadRasterFrontSprite(frontPath);
    ASSERT_TRUE(front.ok()) << front.error;
    auto* go = GameObject::Create("Front");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = front.sprite;
    sprite->SetSharedMaterial(front.material);

    // The ring's outer edge crosses the x axis at 24 user units right of the centre.
    const float edge = 24.0f * 10.0f / 72.0f;
    auto rt = std::make_shared<RenderTexture>(512, 512);
    camera->targetTexture = rt;
    camera->backgroundColor = Color::white();
    camera->orthographicSize = 5.0f / GetParam().factor;
    // Centring the camera on the edge puts it at column 256 at any zoom, so the checks below can
    // use fixed columns.
    camera->transform()->SetPosition({edge, 0, -20});
    const Image shot = Shot();
    // The view is twice the orthographic size: 1.25 units at 8x, or 409.6 pixels per unit, and
    // 0.15625 units at 64x, or 3276.8.
    const float pixelsPerUnit = 512.0f / (10.0f / GetParam().factor);

    int soft = 0, lastInk = -1, firstClear = -1;
    for (int x = 0; x < 512; ++x) {
        const double ink = Ink(shot, x, 256);
        if (ink > 0.1 && ink < 0.9) ++soft;
        // Keeps the rightmost inked column. At 8x the ring's inner edge is also in the row, near
        // column 142, and overwriting the value lets the outer edge win.
        if (ink >= 0.5) lastInk = x;
        if (ink < 0.5 && firstClear < 0 && lastInk >= 0) firstClear = x;
    }
    EXPECT_LE(soft, GetParam().maxSoftPixels) << KeepForDebugging(shot, "zoom.png");
    // Ink up to the edge at the middle of the view, paper beyond it.
    EXPECT_GT(Ink(shot, 200, 256), 0.95);
    EXPECT_LT(Ink(shot, 511, 256), 0.05);
    const float edgeError = std::abs(static_cast<float>(lastInk) + 0.5f - 256.0f) / pixelsPerUnit;
    // The tolerance comes to 2 screen pixels at 8x and 9 at 64x, because the half texel grows with
    // the zoom while the extra pixel does not.
    EXPECT_LT(edgeError, 0.5f / 204.8f + 1.0f / pixelsPerUnit) << lastInk;  // half a field texel
}

// 8x: the ring's inner and outer edges are both in view; 64x: only the outer one, each field
// texel 16 screen pixels wide.
INSTANTIATE_TEST_SUITE_P(Zooms, DistanceFieldZoomTest, ::testing::Values(Zoom{8, 4}, Zoom{64, 2}),
                         [](const ::testing::TestParamInfo<Zoom>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and each must be unique, so two zooms with the same whole number
                             // would clash.
                             return "x" + std::to_string(static_cast<int>(info.param.factor));
                         });

}  // namespace
