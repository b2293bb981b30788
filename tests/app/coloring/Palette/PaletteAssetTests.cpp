// The shipped palettes asset keeps the promises the palette relies on, and the reader turns bad
// text into a clear error.
#include <cmath>

#include "PaletteTestSupport.hpp"
#include "app/coloring/Palette/SwitchSubtypePaletteManager.hpp"

using namespace Tintora::Coloring;
using Tintora::Struct::GradientPalette;
using Tintora::Struct::Palettes;

namespace {

// Checks the palettes at three stages: the shipped asset's content, the reader on short literal
// texts, and the palette built from the asset. The first stage walks the families page by page and
// uses Distance, which leaves alpha out, to see that gradient ends differ visibly. The reader
// tests reuse one Palettes object, so a failed read can be shown to leave earlier data alone. The
// last stage compares cell and strip counts with the number of pages loaded.
float Distance(Engine::Color32 a, Engine::Color32 b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

}  // namespace

TEST(PalettesAsset, FamiliesHaveSeveralFullPagesAndArtReachesItsStartPage) {
    const Palettes p = PaletteTest::ShippedPalettes();
    // The table holds references to the page lists inside p, so p has to outlive it.
    const struct {
        const char* name;
        const std::vector<GradientPalette>& pages;
        size_t least;
    } families[] = {{"base", p.basePalettes, 3}, {"gradient", p.gradientPalettes, 3}, {"art", p.artPalettes, 5}};
    for (const auto& f : families) {
        SCOPED_TRACE(f.name);
        EXPECT_GE(f.pages.size(), f.least);
        for (const GradientPalette& page : f.pages) {
            // The count is exact: a page with fewer or more than 17 swatches fails.
            EXPECT_EQ(page.colors.size(), 17u);
            for (const GradientColor& c : page.colors) {
                // A swatch with a white end could never be clicked.
                EXPECT_FALSE(FreeModePaletteButton::IsOpaqueWhite(c.firstColor));
                EXPECT_FALSE(FreeModePaletteButton::IsOpaqueWhite(c.secondColor));
                EXPECT_EQ(c.firstColor.a, 255);
                EXPECT_EQ(c.secondColor.a, 255);
            }
        }
    }
    // The first start settles on an Art page that exists.
    EXPECT_GT(p.artPalettes.size(), static_cast<size_t>(FreeModePalette::StartArtPage));
    // The Texture family is never built.
    EXPECT_TRUE(p.texturePalettes.empty());
    // Gradients show two colours that can be told apart.
    for (const GradientPalette& page : p.gradientPalettes)
        for (const GradientColor& c : page.colors) EXPECT_GT(Distance(c.firstColor, c.secondColor), 60.0f);
    // Every page has a name for its subtype cell, and no colour repeats on a page.
    for (const auto* names : {&p.baseNames, &p.gradientNames, &p.artNames})
        for (const std::string& n : *names) EXPECT_FALSE(n.empty());
    for (const auto* family : {&p.basePalettes, &p.gradientPalettes, &p.artPalettes})
        for (const GradientPalette& page : *family)
            for (size_t i = 0; i < page.colors.size(); ++i)
                for (size_t j = i + 1; j < page.colors.size(); ++j) EXPECT_NE(page.colors[i], page.colors[j]);
}

// A single colour fills both ends of the gradient, so "#102030" gives (16, 32, 48, 255) twice. Six
// digits imply alpha 255, while eight carry it last: "#0000ff80" ends in 0x80, which is 128. The
// page's type comes from the family key it stands under, and its name goes into a separate list.
TEST(PalettesAsset, ReaderTakesPlainColoursAndPairsAndRefusesAnythingElse) {
    Palettes p;
    std::string error;
    ASSERT_TRUE(
        p.FromJson(R"({"basePalettes": [{"name": "A", "colors": ["#102030", ["#FF0000", "#0000ff80"]]}]})", error))
        << error;
    ASSERT_EQ(p.basePalettes.size(), 1u);
    ASSERT_EQ(p.basePalettes[0].colors.size(), 2u);
    EXPECT_EQ(p.basePalettes[0].colors[0], (GradientColor{{16, 32, 48, 255}, {16, 32, 48, 255}}));
    EXPECT_EQ(p.basePalettes[0].colors[1], (GradientColor{{255, 0, 0, 255}, {0, 0, 255, 128}}));
    EXPECT_EQ(p.basePalettes[0].type, PaletteType::Base);
    EXPECT_EQ(p.baseNames, std::vector<std::string>{"A"});

    // Faults at successive depths: the text, the root, the family, the page and then single
    // colours. They include five digits, a pair with one entry, digits that are not hexadecimal
    // and a number instead of a string.
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"artPalettes": {"colors": []}})",
        R"({"artPalettes": [{"name": "x"}]})",
        R"({"artPalettes": [{"colors": ["#12345"]}]})",
        R"({"artPalettes": [{"colors": [["#123456"]]}]})",
        R"({"artPalettes": [{"colors": ["#GG0000"]}]})",
        R"({"artPalettes": [{"colors": [12]}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Without clearing, the message from the previous text would satisfy the check that this
        // one set an error.
        error.clear();
        EXPECT_FALSE(p.FromJson(text, error));
        EXPECT_FALSE(error.empty());
        // Nothing was replaced.
        EXPECT_EQ(p.basePalettes.size(), 1u);
    }
    // A file that cannot be opened is reported by the return value, just like bad text.
    EXPECT_FALSE(p.LoadFile("/nonexistent/palettes.json", error));
}

class PalettesBuilt : public PaletteTest::Fixture {};

TEST_F(PalettesBuilt, EachFamilyHasOneSubtypeCellAndOneStripPagePerAssetPage) {
    // Build has to come first, since the lines after it read the palette and its subtype manager.
    Build();
    const Palettes& p = palette->palettes;
    auto* sub = palette->switchSubtypeManager.get();
    // An ASSERT, because the pointer is used from here on and a null one would crash the run
    // instead of failing the test.
    ASSERT_NE(sub, nullptr);
    const struct {
        PaletteType type;
        size_t pages;
    } families[] = {{PaletteType::Base, p.basePalettes.size()},
                    {PaletteType::Gradient, p.gradientPalettes.size()},
                    {PaletteType::Art, p.artPalettes.size()},
                    {PaletteType::Tetxture, 0}};
    // The Tetxture row expects 0 pages but is still asked for its strip, so StripOf must return an
    // object for a family without pages too.
    for (const auto& f : families) {
        SCOPED_TRACE(static_cast<int>(f.type));
        EXPECT_EQ(sub->GetCellsCount(f.type), static_cast<int>(f.pages));
        EXPECT_EQ(palette->StripOf(f.type)->ScreenCount(), static_cast<int>(f.pages));
    }
    // MyColors has no pages in the asset, so it gets no subtype cells, and -1 stands for the
    // absent starting cell. Its buttons come from the fixed MyColorsCount instead.
    EXPECT_EQ(sub->GetCellsCount(PaletteType::MyColors), 0);
    EXPECT_EQ(sub->GetStartingCellId(PaletteType::MyColors), -1);
    EXPECT_EQ(palette->MyColorsButtons().size(), static_cast<size_t>(FreeModePalette::MyColorsCount));
}
