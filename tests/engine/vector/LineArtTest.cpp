// Line art (strokes and the "line" group) leaves the regions and becomes a distance field that
// lines up with them; the field travels as a grey PNG marked by a text chunk.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "VectorTestUtil.hpp"
#include "engine/vector/SdfPng.hpp"

using namespace Engine;
using namespace VectorTest;

namespace {
constexpr double kPi = 3.14159265358979323846;

SvgImportOptions FieldOf(int size) {
    SvgImportOptions o;
    o.fieldSize = size;
    return o;
}

// The field's value at a point given in user units of a square viewBox `viewBox` wide.
int ValueAt(const SdfImage& f, double viewBox, double x, double y) {
    const double k = f.width / viewBox;
    return f.At(static_cast<int>(x * k), static_cast<int>(y * k));
}

TEST(LineArtTest, LineGroupLeavesTheRegionsAndFillsTheField) {
    const SvgImportResult r = ImportSvg(ReadFixture("line_group.svg"));
    ASSERT_TRUE(r.ok()) << r.error;
    // Only the face is colourable; the eyes, drawn in the line group, are cut out of it.
    ASSERT_EQ(r.asset.layers.size(), 1u);
    const VectorLayer& face = r.asset.layers[0];
    EXPECT_EQ(face.name, "circle0");
    const double k = (10.0 / 72) * (10.0 / 72);
    const double faceArea = LayerArea(face) / k;
    EXPECT_LT(faceArea, kPi * 22 * 22 - 8 * kPi);       // inside the outline, less the eyes
    EXPECT_GT(faceArea, kPi * 22 * 22 - 8 * kPi - 60);  // ... and less the mouth
    auto world = [](double x, double y) { return Vector2(float((x - 36) * 10 / 72), float((36 - y) * 10 / 72)); };
    EXPECT_FALSE(LayerContains(face, world(28, 31)));
    EXPECT_TRUE(LayerContains(face, world(36, 36)));

    ASSERT_TRUE(r.lineArt.has_value());
    const SdfImage& f = *r.lineArt;
    EXPECT_EQ(f.width, 2048);
    EXPECT_EQ(f.height, 2048);
    EXPECT_FLOAT_EQ(f.PixelsPerUnit(), 204.8f);
    EXPECT_EQ(ValueAt(f, 72, 59, 36), 255);       // the middle of the outline ring
    EXPECT_EQ(ValueAt(f, 72, 28, 31), 255);       // an eye
    EXPECT_EQ(ValueAt(f, 72, 36, 36), 0);         // the middle of the face
    EXPECT_EQ(ValueAt(f, 72, 1, 1), 0);           // far outside
    EXPECT_NEAR(ValueAt(f, 72, 60, 36), 128, 8);  // the ring's outer edge
    // Across the edge the field falls steadily.
    int last = 256;
    for (int x = 1690; x < 1725; ++x) {
        EXPECT_LE(f.At(x, 1024), last) << x;
        last = f.At(x, 1024);
    }
    EXPECT_FALSE(r.rasterFrontWritten);
}

TEST(LineArtTest, EveryElementOfTheLineGroupIsLineArtWhateverItsColour) {
    const SvgImportResult r =
        ImportSvg(Svg100("<rect id='paper' width='100' height='100' fill='#fff'/>"
                         "<g id='line'><rect x='10' y='10' width='20' height='20' fill='#f00'/></g>"),
                  FieldOf(256));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.asset.layers.size(), 1u);
    EXPECT_NEAR(LayerArea(r.asset.layers[0]), UserArea(10000 - 400), 1e-3);
    ASSERT_TRUE(r.lineArt);
    EXPECT_EQ(ValueAt(*r.lineArt, 100, 20, 20), 255);
    // A group of another name is ordinary colourable content.
    SvgImportOptions other = FieldOf(256);
    other.lineArtGroupId = "outlines";
    const SvgImportResult r2 = ImportSvg(Svg100("<g id='line'><rect width='20' height='20'/></g>"), other);
    EXPECT_EQ(r2.asset.layers.size(), 1u);
    EXPECT_FALSE(r2.lineArt.has_value());
}

TEST(LineArtTest, InkAreaAndPositionMatchTheGeometry) {
    // A 10-unit-wide stroke along y = 50 on a 100-unit canvas, at 512 px: 5.12 px per unit.
    const SvgImportResult r = ImportSvg(
        Svg100("<rect width='100' height='100' fill='#fff'/><path d='M10 50 H90' stroke='#000' stroke-width='10'/>"),
        FieldOf(512));
    ASSERT_TRUE(r.ok() && r.lineArt);
    const SdfImage& f = *r.lineArt;
    // Edge pixels carry their coverage: (v - 128) / 8 + 0.5 at a spread of 16.
    double ink = 0;
    for (uint8_t v : f.pixels) ink += std::clamp((v - 128) / 8.0 + 0.5, 0.0, 1.0);
    EXPECT_NEAR(ink, 800 * 5.12 * 5.12, 800 * 5.12 * 5.12 * 0.002);
    EXPECT_EQ(f.At(256, 256), 255);
    EXPECT_EQ(f.At(256, 200), 0);
    EXPECT_EQ(f.At(30, 256), 0);  // left of the butt end at x = 10
}

TEST(LineArtTest, FieldEdgeLinesUpWithTheRegionEdge) {
    // A square region whose own outline is line art: the region starts where the ink ends.
    const SvgImportResult r =
        ImportSvg(Svg100("<rect x='20' y='20' width='60' height='60' fill='#0f0' stroke='#000' stroke-width='2'/>"),
                  FieldOf(512));
    ASSERT_TRUE(r.ok() && r.lineArt);
    const SdfImage& f = *r.lineArt;
    const Rect b = r.asset.layers.at(0).shapes[0].bounds;
    // The sprite: pixels per unit = longer side / 10, pivot at the centre.
    const double ppu = f.PixelsPerUnit();
    const double regionLeftPx = b.xMin() * ppu + f.width / 2.0;
    EXPECT_NEAR(regionLeftPx, 21 * 5.12, 1e-3);
    // Where the field crosses the edge value along the middle row, between pixel centres.
    const int row = f.height / 2;
    double crossing = -1;
    for (int x = 90; x < 120; ++x) {
        const double a = f.At(x, row), c = f.At(x + 1, row);
        if (a >= 128 && c < 128) crossing = x + 0.5 + (a - 128) / (a - c);
    }
    EXPECT_NEAR(crossing, regionLeftPx, 0.3);
}

TEST(LineArtTest, FieldIsWrittenAsAMarkedGreyPng) {
    TempDir dir;
    SvgImportOptions o = FieldOf(300);
    o.fieldSpread = 12;
    o.rasterFrontPath = dir.Path("_raster_front.png");
    const SvgImportResult r = ImportSvg(ReadFixture("line_group.svg"), o);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.rasterFrontWritten);
    const SdfPngInfo info = ReadSdfPngInfoFile(o.rasterFrontPath);
    ASSERT_TRUE(info.ok()) << info.error;
    EXPECT_TRUE(info.isDistanceField);
    EXPECT_FLOAT_EQ(info.spread, 12.0f);
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.height, 300);

    // Any PNG reader sees an ordinary grey image with the field's bytes.
    const std::string png = EncodeSdfPng(*r.lineArt);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                  static_cast<int>(png.size()), &w, &h, &channels, 0);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(channels, 1);
    ASSERT_EQ(w * h, static_cast<int>(r.lineArt->pixels.size()));
    EXPECT_TRUE(std::equal(pixels, pixels + w * h, r.lineArt->pixels.begin()));
    stbi_image_free(pixels);
}

TEST(LineArtTest, PngInfoTellsMarkedPlainAndBrokenFilesApart) {
    SdfImage img;
    img.width = 8;
    img.height = 4;
    img.pixels.assign(32, 128);
    const std::string png = EncodeSdfPng(img);
    ASSERT_TRUE(ReadSdfPngInfo(png).isDistanceField);

    // Without its text chunk it is a plain PNG.
    const size_t text = png.find("tEXt");
    ASSERT_NE(text, std::string::npos);
    const uint32_t length = (uint8_t(png[text - 4]) << 24) | (uint8_t(png[text - 3]) << 16) |
                            (uint8_t(png[text - 2]) << 8) | uint8_t(png[text - 1]);
    std::string plain = png;
    plain.erase(text - 4, 12 + length);
    const SdfPngInfo p = ReadSdfPngInfo(plain);
    EXPECT_TRUE(p.ok()) << p.error;
    EXPECT_FALSE(p.isDistanceField);
    EXPECT_EQ(p.width, 8);
    EXPECT_EQ(p.height, 4);

    std::string damaged = png;
    damaged[text + 6] ^= 0x20;  // inside the keyword: the chunk's checksum no longer matches
    EXPECT_NE(ReadSdfPngInfo(damaged).error.find("checksum"), std::string::npos);
    for (size_t cut = 0; cut < png.size(); cut += 5) EXPECT_FALSE(ReadSdfPngInfo(png.substr(0, cut)).ok()) << cut;
    EXPECT_EQ(ReadSdfPngInfo("GIF89a....").error, "not a PNG file");
}

TEST(LineArtTest, NoLineArtMeansNoField) {
    TempDir dir;
    SvgImportOptions o = FieldOf(128);
    o.rasterFrontPath = dir.Path("front.png");
    const SvgImportResult r = ImportSvg(Svg100("<rect width='50' height='50'/>"), o);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.lineArt.has_value());
    EXPECT_FALSE(r.rasterFrontWritten);
    EXPECT_FALSE(std::filesystem::exists(o.rasterFrontPath));
    // Line art alone is a picture too, if one without colourable regions.
    const SvgImportResult lines = ImportSvg(Svg100("<path d='M0 0 L100 100' stroke='#000'/>"), o);
    ASSERT_TRUE(lines.ok()) << lines.error;
    EXPECT_TRUE(lines.asset.layers.empty());
    EXPECT_TRUE(lines.rasterFrontWritten);
}

TEST(LineArtTest, WideCanvasGivesAWideField) {
    const SvgImportResult r = ImportSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 100'><path d='M0 50 H200' stroke='#000' "
        "stroke-width='40'/></svg>",
        FieldOf(400));
    ASSERT_TRUE(r.ok() && r.lineArt);
    EXPECT_EQ(r.lineArt->width, 400);
    EXPECT_EQ(r.lineArt->height, 200);
    EXPECT_EQ(r.lineArt->At(200, 100), 255);
    EXPECT_EQ(r.lineArt->At(200, 10), 0);
}

}  // namespace
