// The SVG side of the import: shapes, transforms, use/defs, fill rules, styles, canvas, errors.
#include <cmath>

#include <gtest/gtest.h>

#include "VectorTestUtil.hpp"

using namespace Engine;
using namespace VectorTest;

namespace {
// Feeds SVG text to the importer and judges the asset by measured areas, boxes, fills, layer
// names, warnings and error messages, not by exact vertices, so the triangulation may change
// freely. Tests on fixtures mostly start from ImportFixture, and those about geometry pass their
// expected figures to ExpectLayer in the SVG's user units, which it compares with the asset
// through conversion helpers. Small special cases are written inline. The later tests cover
// damaged input, the rules every imported mesh must keep, and how strokes divide into regions and
// line art.
constexpr double kPi = 3.14159265358979323846;

// A failed import is reported here but does not stop the caller, which receives the result as it
// is.
SvgImportResult ImportFixture(const std::string& name) {
    SvgImportResult r = ImportSvg(ReadFixture(name), NoField());
    EXPECT_TRUE(r.ok()) << name << ": " << r.error;
    return r;
}

// Curves lose at most 2/3 of perimeter x tolerance to flattening: about 0.6 % of a small circle.
void ExpectLayer(const VectorAsset& asset, const std::string& name, double userArea, UserBox box,
                 double relative = 0.003) {
    // Area and box are checked together because each misses what the other sees: a filled hole
    // leaves the box alone, and a shape in the wrong place keeps its area.
    const VectorLayer* l = FindLayer(asset, name);
    // A fatal assertion leaves only this helper, so the calling test goes on to its next layer.
    ASSERT_NE(l, nullptr) << "no layer " << name;
    EXPECT_NEAR(LayerArea(*l), UserArea(userArea), UserArea(userArea) * relative) << name;
    const UserBox b = UserBounds(*l);
    EXPECT_NEAR(b.x0, box.x0, 0.05) << name;
    EXPECT_NEAR(b.y0, box.y0, 0.05) << name;
    EXPECT_NEAR(b.x1, box.x1, 0.05) << name;
    EXPECT_NEAR(b.y1, box.y1, 0.05) << name;
}

TEST(SvgImportTest, TransformsOfEveryKindAndNesting) {
    const SvgImportResult r = ImportFixture("transforms.svg");
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(r.asset.layers.size(), 8u);
    ExpectLayer(r.asset, "t_translate", 100, {5, 5, 15, 15});
    ExpectLayer(r.asset, "t_scale", 150, {20, 5, 30, 20});
    ExpectLayer(r.asset, "t_rotate", 200, {45, 0, 55, 20});
    // A skew keeps the area but widens the box: this 10 x 10 square leans over by its own height,
    // filling 100 of a 20 x 10 box.
    ExpectLayer(r.asset, "t_skewx", 100, {70, 5, 90, 15});
    ExpectLayer(r.asset, "t_skewy", 100, {5, 30, 15, 50});
    ExpectLayer(r.asset, "t_matrix", 200, {30, 30, 50, 40});
    // Half the diagonal of a 10 x 10 square, about 7.07. Turned by 45 degrees, the square reaches
    // h to each side of x = 60 and 2h, about 14.14, down from its corner at y = 60.
    const double h = 10 / std::sqrt(2.0);
    ExpectLayer(r.asset, "t_nested", 100, {60 - h, 60, 60 + h, 60 + 2 * h});
    ExpectLayer(r.asset, "t_list", 100, {80, 80, 90, 90});
}

TEST(SvgImportTest, UseDrawsDefinitionsWithTheirOwnPlacementAndInheritedStyle) {
    const SvgImportResult r = ImportFixture("use_defs.svg");
    ASSERT_EQ(r.asset.layers.size(), 4u);
    ExpectLayer(r.asset, "box1", 100, {10, 10, 20, 20});             // href, named after the use
    ExpectLayer(r.asset, "box", 100, {30, 10, 40, 20});              // xlink:href, named after the target
    ExpectLayer(r.asset, "dot", kPi * 25, {10, 40, 20, 50}, 0.006);  // a group through use
    ExpectLayer(r.asset, "bar", 80, {22, 40, 30, 50});
    // Black is the fill SVG starts from when nothing sets one, so this use passes no colour on,
    // unlike the red one below.
    EXPECT_EQ(FindLayer(r.asset, "box1")->shapes[0].fill, Color32(0, 0, 0, 255));
    EXPECT_EQ(FindLayer(r.asset, "box")->shapes[0].fill, Color32(255, 0, 0, 255));  // fill from the use
    EXPECT_EQ(FindLayer(r.asset, "bar")->shapes[0].fill, Color32(0, 0, 255, 255));
}

TEST(SvgImportTest, UseLoopsAndMissingTargetsAreWarnedAboutNotFollowed) {
    const SvgImportResult r = ImportSvg(Svg100("<g id='a'><rect width='10' height='10'/><use href='#a' x='20'/></g>"
                                               "<use id='b' href='#c'/><use id='c' href='#b'/><use href='#nothing'/>"),
                                        NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    // The rectangle in the group is drawn once. The use beside it points back at its own group and
    // adds nothing, and neither do the pair that name each other or the one without a target.
    EXPECT_EQ(r.asset.layers.size(), 1u);
    EXPECT_GE(r.warnings.size(), 2u);
}

TEST(SvgImportTest, FillRulesDecideWhetherTheInnerSquareIsAHole) {
    const SvgImportResult r = ImportFixture("fill_rules.svg");
    // The outer square is 30 x 30, or 900, and the inner one 10 x 10, so a hole leaves 800. Where
    // both run the same way the winding inside is 2: filled under nonzero, a hole under evenodd.
    // Reversing the inner one makes it 1 - 1 = 0, a hole under nonzero too.
    ExpectLayer(r.asset, "nonzero", 900, {10, 10, 40, 40});
    ExpectLayer(r.asset, "evenodd", 800, {60, 10, 90, 40});
    ExpectLayer(r.asset, "reversed", 800, {10, 60, 40, 90});
    ExpectLayer(r.asset, "inherited", 800, {60, 60, 90, 90});
    EXPECT_TRUE(LayerContains(*FindLayer(r.asset, "nonzero"), UserPoint(25, 25)));
    EXPECT_FALSE(LayerContains(*FindLayer(r.asset, "evenodd"), UserPoint(75, 25)));
    // A point in the rim shows that evenodd removed the middle and not the whole shape.
    EXPECT_TRUE(LayerContains(*FindLayer(r.asset, "evenodd"), UserPoint(65, 25)));
    EXPECT_FALSE(LayerContains(*FindLayer(r.asset, "reversed"), UserPoint(25, 75)));
}

TEST(SvgImportTest, BasicShapesOnAWideCanvas) {
    // 100 x 50 user units on a 2:1 canvas: 10 world units wide, 5 high, 0.1 world units per user unit.
    const SvgImportResult r = ImportFixture("shapes.svg");
    EXPECT_FLOAT_EQ(r.asset.canvas.width, 10.0f);
    EXPECT_FLOAT_EQ(r.asset.canvas.height, 5.0f);
    EXPECT_FLOAT_EQ(r.asset.canvas.x, -5.0f);
    EXPECT_FLOAT_EQ(r.asset.canvas.y, -2.5f);
    // One user unit is 0.1 world units, so dividing by 0.01 turns a world area back into user
    // units. A missing layer counts as 0 and the remaining shapes are still checked.
    auto area = [&](const char* name) {
        const VectorLayer* l = FindLayer(r.asset, name);
        EXPECT_NE(l, nullptr) << name;
        return l ? LayerArea(*l) / 0.01 : 0.0;
    };
    EXPECT_NEAR(area("rect"), 200, 0.5);
    // Rounding swaps four corner squares for quarter circles, which costs (4 - pi) x rx x ry. With
    // both radii 5 that is about 21.5, leaving 178.5 of 200.
    EXPECT_NEAR(area("rounded"), 200 - (4 - kPi) * 25, 0.5);  // rx alone rounds both ways
    EXPECT_NEAR(area("rounded_xy"), 200 - (4 - kPi) * 8, 0.5);
    EXPECT_NEAR(area("circle"), kPi * 64, 1.0);
    EXPECT_NEAR(area("ellipse"), kPi * 50, 1.0);
    EXPECT_NEAR(area("polygon"), 150, 0.5);
    EXPECT_NEAR(area("polyline"), 112.5, 0.5);  // filled as if closed
    // A line encloses nothing to fill, so it must leave no layer at all, not an empty one.
    EXPECT_EQ(FindLayer(r.asset, "line_no_area"), nullptr);
    const Rect b = FindLayer(r.asset, "rect")->shapes[0].bounds;
    EXPECT_NEAR(b.x, -4.5, 1e-4);  // x 5 user units from the left edge
    // SVG's y runs down and the world's runs up, so the rectangle's upper edge, 5 user units below
    // the top, becomes yMax: 2.5 - 0.5 = 2.0.
    EXPECT_NEAR(b.yMax(), 2.0, 1e-4);
}

TEST(SvgImportTest, ViewBoxIsFittedIntoWidthAndHeight) {
    // A square viewBox in a 2:1 viewport is centred: 50 units of room on each side.
    const SvgImportResult r = ImportSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 10 10'>"
        "<rect id='all' width='10' height='10'/></svg>",
        NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    const Rect b = r.asset.layers.at(0).shapes[0].bounds;
    // The scale is the smaller of 200/10 and 100/10, so the square takes 100 of the 200 px. At
    // 0.05 world units per px it begins 50 px, or 2.5 units, in from the left edge at -5, and is 5
    // units wide.
    EXPECT_NEAR(b.x, -2.5, 1e-4);
    EXPECT_NEAR(b.width, 5.0, 1e-4);
    EXPECT_NEAR(b.height, 5.0, 1e-4);
    // Only a width: the height follows the viewBox's proportions.
    const SvgImportResult w = ImportSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='50mm' viewBox='0 0 40 10'><rect width='40' height='10'/></svg>",
        NoField());
    ASSERT_TRUE(w.ok()) << w.error;
    // The physical unit does not reach the asset: 50mm still gives a canvas 10 world units wide,
    // and 40:10 makes it 2.5 high.
    EXPECT_FLOAT_EQ(w.asset.canvas.width, 10.0f);
    EXPECT_FLOAT_EQ(w.asset.canvas.height, 2.5f);
    // Parts outside the canvas are cut off.
    const SvgImportResult c = ImportSvg(Svg100("<rect x='-50' y='-50' width='100' height='100'/>"), NoField());
    ASSERT_TRUE(c.ok());
    // The rectangle runs from -50 to 50 both ways, so only its quarter from 0 to 50 lies on the
    // canvas: 2500 of 10000.
    EXPECT_NEAR(LayerArea(c.asset.layers.at(0)), UserArea(2500), 1e-3);
}

TEST(SvgImportTest, PaintsAndStyles) {
    const SvgImportResult r = ImportFixture("styles.svg");
    auto fill = [&](const char* name) {
        const VectorLayer* l = FindLayer(r.asset, name);
        EXPECT_NE(l, nullptr) << name;
        return l ? l->shapes[0].fill : Color32();
    };
    // A three-digit colour doubles each digit, so an 8 is read as 0x88, which is 136.
    EXPECT_EQ(fill("short_hex"), Color32(255, 136, 0, 255));
    EXPECT_EQ(fill("long_hex"), Color32(0x12, 0xAB, 0x34, 255));
    EXPECT_EQ(fill("rgb"), Color32(10, 20, 30, 255));
    // Percentages are rounded, not cut off: half of 255 is 127.5 and gives 128.
    EXPECT_EQ(fill("rgb_percent"), Color32(255, 128, 0, 255));
    EXPECT_EQ(fill("named"), Color32(0x64, 0x95, 0xED, 255));
    EXPECT_EQ(fill("style_wins"), Color32(0, 255, 0, 255));
    EXPECT_EQ(fill("current"), Color32(0x12, 0x34, 0x56, 255));
    // Opacity ends up in the alpha of the fill and leaves the colour channels alone. A quarter of
    // 255 is 63.75, hence the 64 on the next line.
    EXPECT_EQ(fill("fill_opacity"), Color32(0, 0, 0, 128));
    EXPECT_EQ(fill("group_opacity"), Color32(0, 0, 0, 64));
    EXPECT_EQ(fill("gradient"), Color32(128, 0, 128, 255));  // the mean of its stops
    EXPECT_EQ(fill("gradient_href"), Color32(128, 0, 128, 255));
    EXPECT_EQ(fill("fallback"), Color32(0, 0, 255, 255));
    EXPECT_EQ(fill("inherited"), Color32(0xAB, 0xCD, 0xEF, 255));
    EXPECT_EQ(fill("default_black"), Color32(0, 0, 0, 255));
    // Shapes that would not be seen must produce no layer, since a layer with zero alpha would
    // still count as a region.
    for (const char* absent : {"no_fill", "hidden", "not_displayed", "transparent"})
        EXPECT_EQ(FindLayer(r.asset, absent), nullptr) << absent;
}

TEST(SvgImportTest, LayersWithoutIdsAreNamedByTagAndPlaceAndNamesAreUnique) {
    const SvgImportResult r =
        ImportSvg(Svg100("<rect width='10' height='10'/><circle cx='30' cy='5' r='5'/>"
                         "<rect id='twin' x='50' width='5' height='5'/><rect id='twin' x='60' width='5' height='5'/>"),
                  NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.asset.layers.size(), 4u);
    EXPECT_EQ(r.asset.layers[0].name, "rect0");
    // The number is the shape's place among those drawn and not a count per tag, otherwise the
    // first circle would be circle0.
    EXPECT_EQ(r.asset.layers[1].name, "circle1");
    EXPECT_EQ(r.asset.layers[2].name, "twin");
    // A repeated id keeps its first layer's name unchanged and adds a suffix to the later one, so
    // lookups by name stay unambiguous.
    EXPECT_EQ(r.asset.layers[3].name, "twin_2");
}

TEST(SvgImportTest, UnsupportedContentIsSkippedWithOneWarningNamingIt) {
    const SvgImportResult r = ImportFixture("skipped.svg");
    ASSERT_EQ(r.warnings.size(), 1u);
    const std::string& w = r.warnings[0];
    for (const char* what : {"clipPath", "filter", "text", "image", "mask"})
        EXPECT_NE(w.find(what), std::string::npos) << what << " missing from: " << w;
    // A title is never drawn, so leaving it out loses nothing and deserves no warning.
    EXPECT_EQ(w.find("title"), std::string::npos);
    EXPECT_EQ(r.asset.layers.size(), 2u);  // the clipped and blurred shapes, drawn plainly
}

TEST(SvgImportTest, BadDocumentsAreClearErrorsNotEmptyAssets) {
    struct Case {
        const char* what;
        std::string svg;
        // A fragment looked for inside the error, so the wording around it is free to change.
        const char* message;
    };
    const Case cases[] = {
        {"not XML", ReadFixture("not_xml.svg"), "not well-formed XML"},
        {"nothing drawable", ReadFixture("no_drawable.svg"), "no drawable element"},
        {"zero height", ReadFixture("degenerate.svg"), "degenerate size"},
        {"empty viewBox",
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 0 10'><rect width='1' height='1'/></svg>",
         "degenerate size"},
        {"no size at all", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>", "no size"},
        {"not SVG", "<html><body/></html>", "not an SVG"},
        {"empty text", "", "not well-formed XML"},
        {"everything off the canvas", Svg100("<rect x='200' width='10' height='10'/>"), "no drawable element"},
    };
    for (const Case& c : cases) {
        const SvgImportResult r = ImportSvg(c.svg, {});
        // A failed import must be empty throughout: no layers and no line art left over from a
        // document that was partly read.
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << " gave: " << r.error;
        EXPECT_TRUE(r.asset.layers.empty()) << c.what;
        EXPECT_FALSE(r.lineArt.has_value()) << c.what;
    }
    const SvgImportResult textOnly = ImportSvg(ReadFixture("no_drawable.svg"), {});
    // Warnings survive a failed import. Here the one about text tells the user why nothing
    // drawable was found.
    ASSERT_EQ(textOnly.warnings.size(), 1u);
    EXPECT_NE(textOnly.warnings[0].find("text"), std::string::npos);
}

TEST(SvgImportTest, DamagedAndHostileDocumentsNeverCrash) {
    // Random byte damage to real documents: each import either works or says why.
    unsigned seed = 2024;
    static constexpr char kBytes[] = "<>/\"=#-.0123456789eMLCAZz ,()";
    for (const char* name : {"overlap.svg", "styles.svg", "use_defs.svg", "line_group.svg"}) {
        const std::string good = ReadFixture(name);
        for (int i = 0; i < 150; ++i) {
            std::string svg = good;
            for (int k = 0; k < 4; ++k) {
                // Unsigned arithmetic wraps by definition, so the sequence, and with it the
                // damage, is the same in each run and a failure can be repeated.
                seed = seed * 1664525u + 1013904223u;
                // Overwriting keeps the length, so the index stays in range. The higher bits are
                // used because the low bits of such a generator repeat quickly, and the - 1 keeps
                // the string's closing zero byte out of the replacements.
                svg[(seed >> 8) % svg.size()] = kBytes[(seed >> 24) % (sizeof(kBytes) - 1)];
            }
            const SvgImportResult r = ImportSvg(svg, NoField());
            EXPECT_TRUE(r.ok() || !r.error.empty());
        }
    }
    // A use bomb: ten uses of ten uses of ... of a rect would be 10^8 rects.
    std::string bomb = "<defs><rect id='r0' width='1' height='1'/>";
    // Each level holds ten uses of the one before, so the text grows by ten short elements a level
    // while the drawing grows tenfold.
    for (int level = 1; level <= 8; ++level) {
        bomb += "<g id='r" + std::to_string(level) + "'>";
        for (int k = 0; k < 10; ++k) bomb += "<use href='#r" + std::to_string(level - 1) + "'/>";
        bomb += "</g>";
    }
    bomb += "</defs><use href='#r8'/>";
    const SvgImportResult r = ImportSvg(Svg100(bomb), NoField());
    // Reaching the limit is not an error: what was drawn so far is kept, and a warning tells of
    // the cut.
    ASSERT_TRUE(r.ok()) << r.error;
    bool warned = false;
    for (const std::string& w : r.warnings) warned = warned || w.find("the rest is skipped") != std::string::npos;
    EXPECT_TRUE(warned);
    // Numbers too large for any canvas.
    const SvgImportResult huge = ImportSvg(Svg100("<rect width='50' height='50'/><path d='M0 0 L1e999 5 L5 "
                                                  "1e300Z'/><circle r='1e308' transform='scale(1e300)'/>"),
                                           NoField());
    // 1e999 is beyond a double, 1e300 fits a double but not a float, and 1e308 overflows once
    // scaled. The plain rectangle gives the document something valid, so success means the bad
    // numbers did not take it down with them.
    EXPECT_TRUE(huge.ok()) << huge.error;
}

TEST(SvgImportTest, ImportFileReadsThePathAndNamesItInErrors) {
    const SvgImportResult ok = ImportSvgFile(FixturePath("fill_rules.svg"), NoField());
    EXPECT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.asset.layers.size(), 4u);
    const SvgImportResult missing = ImportSvgFile(FixturePath("no_such_file.svg"), NoField());
    EXPECT_FALSE(missing.ok());
    // The path has to be in the message both when the file cannot be read and when its content is
    // bad, as the content error alone would not say which file it was.
    EXPECT_NE(missing.error.find("no_such_file.svg"), std::string::npos);
    const SvgImportResult bad = ImportSvgFile(FixturePath("not_xml.svg"), NoField());
    EXPECT_NE(bad.error.find("not_xml.svg"), std::string::npos);
}

TEST(SvgImportTest, EveryTriangleIsCounterClockwiseAndEveryRegionIsActive) {
    for (const char* name : {"overlap.svg", "transforms.svg", "line_group.svg", "fill_rules.svg"}) {
        const SvgImportResult r = ImportFixture(name);
        EXPECT_EQ(r.asset.ActiveLayerCount(), static_cast<int>(r.asset.layers.size())) << name;
        for (const VectorLayer& l : r.asset.layers) {
            // The import puts exactly one shape in each layer, which is why other tests here read
            // shapes[0] directly.
            ASSERT_EQ(l.shapes.size(), 1u);
            const VectorShape& s = l.shapes[0];
            EXPECT_LT(s.depth, VectorAsset::kInactiveDepth);
            ASSERT_EQ(s.triangles.size() % 3, 0u);
            for (size_t t = 0; t < s.triangles.size(); t += 3) {
                const Vector2 a = s.vertices[s.triangles[t]], b = s.vertices[s.triangles[t + 1]],
                              c = s.vertices[s.triangles[t + 2]];
                // The cross product is twice the signed area, positive when counter-clockwise with
                // y up: (0,0), (1,0), (0,1) gives 1. Being strict, the check also refuses
                // triangles with no area.
                EXPECT_GT((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y), 0.0f) << name << " " << l.name;
            }
            for (const Vector2& v : s.vertices) {
                EXPECT_GE(v.x, s.bounds.xMin());
                EXPECT_LE(v.x, s.bounds.xMax());
            }
        }
    }
}

TEST(SvgImportTest, ActiveLayersAreThoseWhoseFirstShapeIsNotDeep) {
    std::vector<VectorLayer> layers(4);
    layers[0].shapes.resize(1);
    layers[1].shapes.resize(1);
    // A depth exactly at the limit is already inactive, so layers 0 and 2 are the two that count.
    layers[1].shapes[0].depth = VectorAsset::kInactiveDepth;
    layers[2].shapes.resize(2);
    layers[2].shapes[1].depth = 5000;  // only the first shape counts
    EXPECT_EQ(VectorAsset::ActiveLayerCount(layers), 2);
    EXPECT_TRUE(VectorAsset::IsActiveLayer(layers[2]));
    EXPECT_FALSE(VectorAsset::IsActiveLayer(layers[3]));  // no shapes
}

}  // namespace

TEST(SvgImportTest, ColouredStrokesAreRegionsAndOnlyBlackStrokesAreInk) {
    // A shape padded by a stroke of its own colour, a stroke-only ring in blue, a black outline.
    const SvgImportResult r = ImportSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect id="padded" x="10" y="10" width="30" height="30" fill="#ff0000" stroke="#ff0000" stroke-width="4"/>
        <circle id="ring" cx="70" cy="70" r="15" fill="none" stroke="#0000ff" stroke-width="4"/>
        <line id="ink" x1="10" y1="90" x2="90" y2="90" stroke="#000000" stroke-width="2"/>
    </svg>)",
                                        NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    const VectorLayer* padded = FindLayer(r.asset, "padded");
    const VectorLayer* ring = FindLayer(r.asset, "ring");
    ASSERT_NE(padded, nullptr);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(FindLayer(r.asset, "ink"), nullptr) << "black strokes are line art, not regions";
    // The padding joins the rectangle: 34 x 34 with mitred corners, not 30 x 30 plus an outline.
    EXPECT_NEAR(LayerArea(*padded), UserArea(34.0 * 34.0), UserArea(34.0 * 34.0) * 0.01);
    EXPECT_EQ(padded->shapes.at(0).fill, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ring->shapes.at(0).fill, (Color32{0, 0, 255, 255}));
    // The stroke reaches 2 either side of radius 15, from 13 to 17, which makes 120 pi, or about
    // 377. A filled disc would be far larger, so this also shows that the middle stayed open.
    const double ringArea = kPi * (17.0 * 17.0 - 13.0 * 13.0);
    EXPECT_NEAR(LayerArea(*ring), UserArea(ringArea), UserArea(ringArea) * 0.01);
}
