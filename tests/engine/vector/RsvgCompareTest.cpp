// Our renders (regions in their own colours plus the raster front) against rsvg-convert's of
// the same SVG, at 512 px on white.
#include <gtest/gtest.h>

#include <sstream>

#include "RenderCompare.hpp"
#include "VectorTestUtil.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/RenderAssetToImage.hpp"
#include "engine/vector/SvgImport.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

using namespace Engine;
using namespace VectorTest;

namespace {

// Checks the import's result as pixels. The parameterised test imports one fixture, draws the
// asset with the stroke raster on top where the import wrote one, has rsvg-convert draw the same
// file at the size our image came out, and compares the two. The last test needs no SVG: it builds
// a two-layer asset by hand and probes single pixels to pin down the colour modes, the transparent
// background and the calls that must fail.
struct Case {
    const char* file;
    bool strokes;                // has line art: its coverage is compared too
    const char* drop = nullptr;  // rectangles mentioning this are taken out first
};

// gtest finds this by argument-dependent lookup, so a failing case is reported by its file name
// and not as a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

// Left out: skipped.svg (text, filter and clip-path, which the import drops on purpose),
// and the fixtures that are not pictures (degenerate, no_drawable, not_xml). The gradient
// rectangles of styles.svg go too: a gradient becomes its mean stop colour here.
const Case kCases[] = {
    {"fill_rules.svg", false}, {"shapes.svg", true},  {"styles.svg", false, "#grad"}, {"transforms.svg", false},
    {"use_defs.svg", false},   {"overlap.svg", true}, {"line_group.svg", true},
};

// The fixture as compared: with the dropped lines gone, written into `dir`.
std::string Prepared(const Case& c, const TempDir& dir) {
    if (!c.drop) return FixturePath(c.file);
    std::istringstream in(ReadFixture(c.file));
    std::string text, line;
    // The filter works on whole lines: a rectangle goes only if its tag and the drop text share a
    // line, so the fixture has to keep each such element on one line.
    while (std::getline(in, line))
        if (line.find("<rect") == std::string::npos || line.find(c.drop) == std::string::npos) text += line + "\n";
    const std::string path = dir.Path(c.file);
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and this
    // function returns a string.
    EXPECT_TRUE(AtomicWrite(path, text).ok);
    return path;
}

class RsvgCompareTest : public ::testing::TestWithParam<Case> {};

TEST_P(RsvgCompareTest, AgreesWithRsvg) {
    const Case c = GetParam();
    TempDir dir;
    SvgImportOptions options;
    options.rasterFrontPath = dir.Path("front.png");
    const std::string svg = Prepared(c, dir);
    const SvgImportResult imported = ImportSvgFile(svg, options);
    ASSERT_TRUE(imported.ok()) << imported.error;
    // The strokes flag is a claim about the import as well: a front must be written for the cases
    // with line art and must not be for the others.
    EXPECT_EQ(imported.rasterFrontWritten, c.strokes);

    const AssetImageResult ours =
        RenderAssetToImage(imported.asset, imported.rasterFrontWritten ? options.rasterFrontPath : std::string(), 512,
                           VectorColorsMode::Original);
    ASSERT_TRUE(ours.ok()) << ours.error;
    std::string error;
    // The reference takes its size from our image, not from 512, so the two match pixel for pixel
    // on a canvas that is not square.
    const Image reference = RsvgRender(svg, ours.image.width, ours.image.height, dir.Path(""), error);
    ASSERT_FALSE(reference.empty()) << error;

    Image diff;
    const double agreement = Agreement(ours.image, reference, 24, &diff);
    // The streamed part runs only when the check fails, so a passing case keeps no pictures.
    EXPECT_GE(agreement, 0.97) << c.file << ": see " << KeepForDebugging(diff, std::string(c.file) + ".diff.png")
                               << " and " << KeepForDebugging(ours.image, std::string(c.file) + ".ours.png");
    // Thin lines cover few pixels, so a picture could reach 0.97 with some of them missing. The
    // ink is therefore measured on its own.
    if (c.strokes) {
        const double iou = InkIoU(ours.image, reference);
        EXPECT_GE(iou, 0.95) << c.file << ": see " << KeepForDebugging(ours.image, std::string(c.file) + ".ours.png")
                             << " and " << KeepForDebugging(reference, std::string(c.file) + ".rsvg.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RsvgCompareTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // A gtest parameter name may hold only letters, digits and
                             // underscores, so the extension has to go: "fill_rules.svg" becomes
                             // "fill_rules".
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST(RenderAssetToImageTest, ColourModesSizesAndErrors) {
    VectorAsset asset;
    asset.canvas = Rect(-5, -2.5f, 10, 5);
    VectorShape s;
    s.vertices = {{-4, -2}, {0, -2}, {0, 2}, {-4, 2}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    s.fill = Color32(10, 200, 30, 255);
    asset.layers.push_back({"a", {s}});
    // The first layer holds its own copy of the shape, so moving and recolouring s here changes
    // only what goes into the second layer.
    for (auto& v : s.vertices) v.x += 4.5f;
    s.fill = Color32(200, 10, 30, 255);
    asset.layers.push_back({"b", {s}});

    auto probe = [](const Image& im, int x, int y) { return RenderTest::At(im, x, y); };
    // The canvas is 10 units wide, so 200 px gives 20 px per unit. The first box spans x -4 to 0,
    // columns 20 to 100; the second spans 0.5 to 4.5, columns 110 to 190. Column 195 is past both.
    const AssetImageResult original = RenderAssetToImage(asset, "", 200, VectorColorsMode::Original);
    ASSERT_TRUE(original.ok()) << original.error;
    EXPECT_EQ(original.image.width, 200);
    EXPECT_EQ(original.image.height, 100);
    EXPECT_EQ(original.image.channels, 3);
    EXPECT_EQ(probe(original.image, 40, 50), (RenderTest::Rgb{10, 200, 30}));
    EXPECT_EQ(probe(original.image, 140, 50), (RenderTest::Rgb{200, 10, 30}));
    EXPECT_EQ(probe(original.image, 195, 50), (RenderTest::Rgb{255, 255, 255}));  // background

    const AssetImageResult white = RenderAssetToImage(asset, "", 200, VectorColorsMode::White);
    EXPECT_EQ(probe(white.image, 40, 50), (RenderTest::Rgb{255, 255, 255}));

    AssetImageOptions seeded;
    seeded.seed = 7;
    const AssetImageResult r1 = RenderAssetToImage(asset, "", 200, VectorColorsMode::Random, seeded);
    const AssetImageResult r2 = RenderAssetToImage(asset, "", 200, VectorColorsMode::Random, seeded);
    EXPECT_EQ(r1.image.pixels, r2.image.pixels);
    // Equal renders alone would not show where the colours come from, so they are also tied to
    // RandomLayerColor with the same seed and the layer's index.
    const Color32 c0 = RandomLayerColor(7, 0), c1 = RandomLayerColor(7, 1);
    EXPECT_NE(c0, c1);
    EXPECT_EQ(probe(r1.image, 40, 50), (RenderTest::Rgb{c0.r, c0.g, c0.b}));
    EXPECT_EQ(probe(r1.image, 140, 50), (RenderTest::Rgb{c1.r, c1.g, c1.b}));

    AssetImageOptions clear;
    clear.transparentBackground = true;
    const AssetImageResult transparent = RenderAssetToImage(asset, "", 200, VectorColorsMode::Original, clear);
    ASSERT_EQ(transparent.image.channels, 4);
    EXPECT_EQ(transparent.image.Pixel(195, 50)[3], 0);
    EXPECT_EQ(transparent.image.Pixel(40, 50)[3], 255);
    EXPECT_EQ(transparent.image.Pixel(40, 50)[1], 200);

    // Each failure has its own cause: a front image that cannot be read, a size of zero, and an
    // asset with nothing in it.
    EXPECT_FALSE(RenderAssetToImage(asset, "/nonexistent/front.png", 200, VectorColorsMode::Original).ok());
    EXPECT_FALSE(RenderAssetToImage(asset, "", 0, VectorColorsMode::Original).ok());
    EXPECT_FALSE(RenderAssetToImage(VectorAsset{}, "", 100, VectorColorsMode::Original).ok());

    VectorColorsMode mode;
    EXPECT_TRUE(ParseVectorColorsMode("random", mode));
    EXPECT_EQ(mode, VectorColorsMode::Random);
    EXPECT_FALSE(ParseVectorColorsMode("Random", mode));
}

}  // namespace
