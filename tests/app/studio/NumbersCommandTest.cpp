// tintora-studio numbers and info over the shipped pictures: a label inside every region,
// files that keep an author's edits, damaged files reported and left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/preprocessing/NewPositionsFinder.hpp"
#include "app/studio/StudioCommands.hpp"
#include "engine/vector/VectorAsset.hpp"
#include "tests/app/studio/StudioTestUtil.hpp"

namespace fs = std::filesystem;
using namespace Tintora::Coloring;
using StudioTest::RunStudio;
using StudioTest::TempDir;
using Tintora::Utils::SvgUtils;

namespace {

// Sorted because directory iteration has no defined order, and the parameterised tests should be
// listed the same way on each run. It is called while the tests are being registered, before any
// of them runs.
std::vector<std::string> ShippedAssets() {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(std::string(TINTORA_SOURCE_DIR) + "/assets/content"))
        if (e.path().extension() == ".asset") paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Opened in binary so that no line ending is translated and comparisons are byte for byte. A
// missing file reads as an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Turns content/1/fox_color.asset into fox_color, the prefix shared by both output files.
std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

// Switches a process-wide flag off for the length of a scope and puts the former value back in the
// destructor. That also covers the early return of a failed ASSERT, which would otherwise leave
// the flag changed for the tests that follow.
class ByNumbersLayers {
public:
    ByNumbersLayers() : saved_(SvgUtils::useOnlyFreeMode) { SvgUtils::useOnlyFreeMode = false; }
    ~ByNumbersLayers() { SvgUtils::useOnlyFreeMode = saved_; }

private:
    bool saved_;
};

class ShippedNumbersTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

// Runs once per shipped picture and checks the written files against the picture's own geometry,
// then repeats the command to see that its own output is left as it was.
TEST_P(ShippedNumbersTest, EveryActiveRegionGetsALabelThatHitTestsToItself) {
    const std::string asset = GetParam();
    TempDir out;
    const auto r = RunStudio({"numbers", asset, "--out", out.Dir().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string numbersPath = out.Path(Stem(asset) + "_numbers.json");
    const std::string infoPath = out.Path(Stem(asset) + "_palette.json");
    NumbersData numbers;
    ASSERT_TRUE(NumbersFiles::LoadNumbers(numbersPath, numbers).ok());
    ByNumbersPaletteColors info;
    ASSERT_TRUE(NumbersFiles::LoadPaletteInfo(infoPath, info).ok());
    // The numbers file carries its own copy of the palette info, and the two must agree.
    EXPECT_EQ(numbers.info, info);

    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before
    // the SvgUtils calls below.
    const ByNumbersLayers byNumbers;
    const auto loaded = Engine::VectorAsset::LoadFile(asset);
    ASSERT_TRUE(loaded.ok());
    const auto& layers = loaded.asset.layers;
    const int active = SvgUtils::GetActiveLayersCount(layers);
    // Allows more entries than active layers, but not fewer, as the loop indexes data by layer.
    ASSERT_GE(numbers.data.size(), static_cast<size_t>(active));
    for (int i = 0; i < active; ++i) {
        const auto& shapes = layers[static_cast<size_t>(i)].shapes;
        // Layers without a shape, or with fewer than three triangle entries in the first one,
        // offer no area to stand a label on.
        if (shapes.empty() || shapes[0].triangles.size() < 3) continue;
        const NData& d = numbers.data[static_cast<size_t>(i)];
        EXPECT_GE(d.scale, 0.005f) << "layer " << i;
        // The topmost layer at the label's position has to be the layer itself. If layer 2 had its
        // label where layer 5 covers it, the call would give 5 and the check would fail.
        EXPECT_EQ(SvgUtils::GetHighestLayerAtPoint(layers, d.position), i)
            << "layer " << i << " label at " << d.position.x << ", " << d.position.y;
    }

    // Run again: the labels stand where they stood, and the palette-info file is kept.
    const std::string first = ReadText(numbersPath);
    const auto again = RunStudio({"numbers", asset, "--out", out.Dir().string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadText(numbersPath), first);
    EXPECT_NE(again.out.find("palette-info kept"), std::string::npos);

    const auto shown = RunStudio({"info", asset, "--numbers", out.Dir().string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The words before the count matter: searching for "4 colours" alone would also match "14
    // colours".
    EXPECT_NE(shown.out.find("palette: " + std::to_string(info.colors.size()) + " colours\n"), std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("labels: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShippedNumbersTest, ::testing::ValuesIn(ShippedAssets()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // The folder is part of the name because test names must be unique
                             // and two collections may hold pictures of the same name.
                             // content/1/fox_color.asset becomes 1_fox_color.
                             std::string name =
                                 fs::path(info.param).parent_path().filename().string() + "_" + Stem(info.param);
                             // Test names may hold only letters, digits and underscores. The cast
                             // is needed because isalnum is undefined for negative char values,
                             // which bytes outside ASCII can be.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A label's scale decides its fate on a second run: above zero it is the author's and is kept, at
// zero it is computed anew.
TEST(NumbersCommandTest, AnAuthorsEditsSurviveAndOnlyLabelsOfNoSizeArePlacedAgain) {
    const std::string asset = std::string(TINTORA_SOURCE_DIR) + "/assets/content/1/fox_color.asset";
    TempDir out;
    ASSERT_EQ(RunStudio({"numbers", asset, "--out", out.Dir().string()}).status, 0);
    const std::string numbersPath = out.Path("fox_color_numbers.json");
    const std::string infoPath = out.Path("fox_color_palette.json");
    NumbersData numbers;
    ASSERT_TRUE(NumbersFiles::LoadNumbers(numbersPath, numbers).ok());
    // A copy, not a reference, since entry 1 is wiped just below and this value is what the second
    // run must arrive at again.
    const NData computed1 = numbers.data[1];
    // The author nudges label 0 and shrinks it, wipes label 1, and marks colour 2 dark.
    numbers.data[0].position.x += 0.01f;
    numbers.data[0].scale = 0.05f;
    numbers.data[1].scale = 0.0f;
    ASSERT_TRUE(NumbersFiles::SaveNumbers(numbersPath, numbers));
    ByNumbersPaletteColors info;
    ASSERT_TRUE(NumbersFiles::LoadPaletteInfo(infoPath, info).ok());
    // Changed in the palette file only. The numbers file saved above still has the old flags, so
    // the dark mark found in it after the run must have come from the palette file.
    info.colors[1].NegateBlackState();
    ASSERT_TRUE(NumbersFiles::SavePaletteInfo(infoPath, info));
    const std::string infoText = ReadText(infoPath);

    const auto r = RunStudio({"numbers", asset, "--out", out.Dir().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    NumbersData after;
    ASSERT_TRUE(NumbersFiles::LoadNumbers(numbersPath, after).ok());
    EXPECT_EQ(after.data[0], numbers.data[0]);
    // Placement is repeatable: the wiped label returns with exactly the position and scale of the
    // first run.
    EXPECT_EQ(after.data[1], computed1);
    EXPECT_EQ(ReadText(infoPath), infoText);
    EXPECT_TRUE(after.info.colors[1].isBlack);
    const auto shown = RunStudio({"info", asset, "--numbers", out.Dir().string()});
    EXPECT_NE(shown.out.find("dark number"), std::string::npos) << shown.out;
}

// Each of the two files is damaged in turn, in a fresh folder, so that one failure cannot hide the
// other.
TEST(NumbersCommandTest, DamagedFilesStopTheRunAndAreLeftAsTheyAre) {
    const std::string asset = std::string(TINTORA_SOURCE_DIR) + "/assets/content/1/fox_color.asset";
    for (const char* which : {"_numbers.json", "_palette.json"}) {
        TempDir out;
        const std::string damaged = out.Path(std::string("fox_color") + which);
        StudioTest::WriteText(damaged, "{\"data\":[{");
        const auto r = RunStudio({"numbers", asset, "--out", out.Dir().string()});
        // A file that exists but cannot be parsed is bad input. It is not treated as absent, which
        // would lead to a new file being written over the author's work.
        EXPECT_EQ(r.status, Tintora::Studio::StudioCommands::kBadInput) << which;
        EXPECT_NE(r.err.find(damaged), std::string::npos) << r.err;
        EXPECT_EQ(ReadText(damaged), "{\"data\":[{") << which;
    }
    TempDir out;
    EXPECT_EQ(RunStudio({"numbers", out.Path("missing.asset")}).status, Tintora::Studio::StudioCommands::kBadInput);
    EXPECT_EQ(RunStudio({"numbers"}).status, Tintora::Studio::StudioCommands::kBadUsage);
    // An option without its value counts as bad usage, even though the picture itself is fine.
    EXPECT_EQ(RunStudio({"numbers", asset, "--out"}).status, Tintora::Studio::StudioCommands::kBadUsage);
    // A folder without a numbers file is a normal case for info, which says there are none.
    const auto none = RunStudio({"info", asset, "--numbers", out.Dir().string()});
    EXPECT_NE(none.out.find("labels: none"), std::string::npos);
}

TEST(NumbersCommandTest, WithoutOutFolderTheFilesGoBesideThePicture) {
    TempDir dir;
    // The copy gets a new name, so the checks show that the output names follow the file as given
    // and not the shipped picture.
    const std::string asset = dir.Path("pic.asset");
    fs::copy_file(std::string(TINTORA_SOURCE_DIR) + "/assets/content/2/cake_color.asset", asset);
    ASSERT_EQ(RunStudio({"numbers", asset}).status, 0);
    EXPECT_TRUE(fs::exists(dir.Path("pic_numbers.json")));
    EXPECT_TRUE(fs::exists(dir.Path("pic_palette.json")));
}
