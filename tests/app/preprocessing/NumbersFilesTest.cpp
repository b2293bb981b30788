// The numbers file and the palette-info file, and re-keying stored labels to their layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/preprocessing/NewPositionsFinder.hpp"
#include "engine/core/Log.hpp"
#include "tests/app/preprocessing/PlacementTestSupport.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Preprocessing::NewPositionsFinder;
using Tintora::Utils::SvgUtils;

namespace {

// Binary mode keeps line ends and odd bytes as they were written, so the result can be compared
// with the exact text. A file that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class TempFolder {
public:
    TempFolder() {
        // mkdtemp puts the chosen name over the X characters in place, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/tintora-numbers-XXXXXX";
        if (::mkdtemp(pattern)) path = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Three squares side by side, the middle one drawn over by a smaller fourth layer.
VectorAsset Picture() {
    // Layers get the indices 0 to 3 in the order they are pushed. Layers 0 and 2 share one red,
    // and the centre of layer 1, (2.5, 0.5), also lies on layer 3, which is what makes "topmost"
    // matter in the tests below.
    VectorAsset a;
    a.layers.push_back(PlacementTest::Layer({PlacementTest::Square(0, 0, 1, 1)}, {255, 0, 0, 255}));
    a.layers.push_back(PlacementTest::Layer({PlacementTest::Square(2, 0, 3, 1)}, {0, 255, 0, 255}));
    a.layers.push_back(PlacementTest::Layer({PlacementTest::Square(4, 0, 5, 1)}, {255, 0, 0, 255}));
    a.layers.push_back(PlacementTest::Layer({PlacementTest::Square(2.25f, 0.25f, 2.75f, 0.75f)}, {0, 0, 255, 255}));
    return a;
}

}  // namespace

TEST(NumbersFilesTest, NumbersFileHasItsExactTextAndReadsBack) {
    NumbersData numbers(1);
    // -1.25 and 0.5 are exact as floats but 0.3f is not. The expected text has plain 0.3, so the
    // writer must not print the digits that appear when the float is widened to double.
    numbers.data[0] = {{-1.25f, 0.5f}, 0.3f};
    numbers.info = ByNumbersPaletteColors(1);
    const std::string text =
        R"({"data":[{"position":{"x":-1.25,"y":0.5},"scale":0.3}],"info":{"colors":[{"id":0,"isBlack":false}]}})";
    EXPECT_EQ(numbers.ToJsonText(), text);
    TempFolder folder;
    ASSERT_TRUE(NumbersFiles::SaveNumbers(folder / "n.json", numbers));
    EXPECT_EQ(ReadText(folder / "n.json"), text);
    NumbersData back;
    ASSERT_TRUE(NumbersFiles::LoadNumbers(folder / "n.json", back).ok());
    EXPECT_EQ(back.data, numbers.data);
    EXPECT_EQ(back.info, numbers.info);

    ByNumbersPaletteColors info(2);
    // Entries start as not black, so one call turns id 1 to true, while id 0 stays as it was for
    // comparison.
    info.colors[1].NegateBlackState();
    ASSERT_TRUE(NumbersFiles::SavePaletteInfo(folder / "p.json", info));
    EXPECT_EQ(ReadText(folder / "p.json"), R"({"colors":[{"id":0,"isBlack":false},{"id":1,"isBlack":true}]})");

    NumbersData removed(3);
    removed.data[1].scale = 1;
    removed.data[2].scale = 2;
    removed.RemoveElementAt(1);
    // Two entries are left by now, so index 7 is past the end and must change nothing. The entry
    // with scale 2 has moved from index 2 to index 1.
    removed.RemoveElementAt(7);
    EXPECT_EQ(removed.data.size(), 2u);
    EXPECT_EQ(removed.data[1].scale, 2.0f);
}

TEST(NumbersFilesTest, DamagedFilesAreReportedAndLeftAsTheyAre) {
    TempFolder folder;
    struct Case {
        const char* text;
        bool parses;
    };
    // The first three texts are cut short, have an array as root, or are not text at all, and fail
    // to load. The last is a sound object whose fields have the wrong types, and this counts as
    // loaded.
    for (const Case& k : std::vector<Case>{{"{\"data\":[{\"position\":", false},
                                           {"[1,2,3]", false},
                                           {"\xff\xfe garbage", false},
                                           {R"({"data":[{"position":{"x":"a"},"scale":null},5],"info":7})", true}}) {
        const std::string path = folder / "numbers.json";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << k.text;
        NumbersData numbers(2);
        const auto r = NumbersFiles::LoadNumbers(path, numbers);
        EXPECT_EQ(r.ok(), k.parses) << k.text;
        if (!k.parses) {
            EXPECT_NE(r.error.find(path), std::string::npos);
            // A failed load leaves the caller's object alone: it still has the two entries it was
            // made with.
            EXPECT_EQ(numbers.data.size(), 2u);
        } else {
            // Both elements of the file's array become entries, even the bare 5, and the wrongly
            // typed position and scale fall back to the defaults.
            ASSERT_EQ(numbers.data.size(), 2u);
            EXPECT_EQ(numbers.data[0], NData());
        }
        EXPECT_EQ(ReadText(path), k.text);
        ByNumbersPaletteColors info;
        // The same file is read as palette info. Only the last text loads, although it has no
        // colors field; the first also begins with a brace but ends too early.
        EXPECT_EQ(NumbersFiles::LoadPaletteInfo(path, info).ok(), k.parses && std::string(k.text).front() == '{')
            << k.text;
    }
    NumbersData none;
    // A missing file has a status of its own, Empty, so callers can tell it from a damaged one.
    EXPECT_EQ(NumbersFiles::LoadNumbers(folder / "absent.json", none).status, ParseStatus::Empty);
}

TEST(NumbersFilesTest, SortNumbersGivesEachLayerTheLargestLabelStandingOnIt) {
    // The flag is static and shared by the tests of one process, so its old value is kept here and
    // put back at the end.
    const bool saved = SvgUtils::useOnlyFreeMode;
    SvgUtils::useOnlyFreeMode = false;
    VectorAsset asset = Picture();
    NumbersData numbers(5);
    numbers.data[0] = {{4.5f, 0.5f}, 0.2f};  // on layer 2
    numbers.data[1] = {{4.6f, 0.5f}, 0.3f};  // on layer 2 too, larger: wins
    numbers.data[2] = {{2.5f, 0.5f}, 0.1f};  // the topmost layer there is 3
    numbers.data[3] = {{9.0f, 9.0f}, 0.9f};  // on no layer
    numbers.data[4] = {{0.5f, 0.5f}, 0.2f};  // beyond the active layers' count: not looked at
    SvgUtils::SortNumbers(asset, numbers);
    // The result has one entry per layer, in layer order, so five labels become four entries.
    ASSERT_EQ(numbers.data.size(), 4u);
    // Layer 0 gets nothing because its only label is the fifth, past the four layers. Layer 1 gets
    // nothing because the label at (2.5, 0.5) goes to layer 3 above it.
    EXPECT_EQ(numbers.data[0], NData());
    EXPECT_EQ(numbers.data[1], NData());
    EXPECT_EQ(numbers.data[2], (NData{{4.6f, 0.5f}, 0.3f}));
    EXPECT_EQ(numbers.data[3], (NData{{2.5f, 0.5f}, 0.1f}));
    SvgUtils::useOnlyFreeMode = saved;
}

TEST(NumbersFilesTest, FindSmallAreasPlacesOnlyLabelsOfPracticallyNoSize) {
    const bool saved = SvgUtils::useOnlyFreeMode;
    SvgUtils::useOnlyFreeMode = false;
    VectorAsset asset = Picture();
    // The extra layer without shapes is the fifth, so the five labels below match the layers one
    // to one.
    asset.layers.push_back({"empty", {}});
    ByNumbersData data(asset.layers, ByNumbersPaletteColors(3), -1, nullptr);
    NumbersData numbers(5);
    numbers.data[0] = {{0.5f, 0.5f}, 0.3f};
    // The sizes sit on both sides of the limit: 0.00005 and 0 are placed anew, while -0.003 is
    // kept. The size counts without its sign, since a signed comparison would put -0.003 below 0
    // and recompute it.
    numbers.data[1] = {{7.0f, 7.0f}, 0.00005f};  // recomputed
    numbers.data[2] = {{4.5f, 0.5f}, -0.003f};   // small: reported only
    numbers.data[3] = {{2.5f, 0.5f}, 0.0f};      // recomputed
    numbers.data[4] = {{0.0f, 0.0f}, 0.0f};      // no triangles: stays without a label
    LogCapture log;
    EXPECT_TRUE(SvgUtils::FindSmallAreas(asset, numbers, data, NewPositionsFinder::FindLayerCenterStraight));
    EXPECT_EQ(numbers.data[0], (NData{{0.5f, 0.5f}, 0.3f}));
    // The old position (7, 7) was off the layer, so the position must have been replaced along
    // with the scale.
    EXPECT_TRUE(SvgUtils::InsideShape(asset.layers[1].shapes[0], numbers.data[1].position));
    EXPECT_GT(numbers.data[1].scale, 0.1f);
    EXPECT_EQ(numbers.data[2].scale, -0.003f);
    // The warning names the index that the data gives for layer 2, which need not be the layer
    // number itself.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Very small area at " + std::to_string(data.GetIndexByLayerId(2))));
    EXPECT_TRUE(SvgUtils::InsideShape(asset.layers[3].shapes[0], numbers.data[3].position));
    EXPECT_EQ(numbers.data[4].scale, 0.0f);
    // Run again: only the layer that cannot have a label is tried again, once.
    EXPECT_TRUE(SvgUtils::FindSmallAreas(asset, numbers, data, NewPositionsFinder::FindLayerCenterStraight));
    EXPECT_EQ(numbers.data[4].scale, 0.0f);
    SvgUtils::useOnlyFreeMode = saved;
}
