// The by-numbers model: palette order, layer numbers, progress and the state file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/core/Events/ProgressEvents.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Prefs.hpp"
#include "tests/app/coloring/Model/ByNumbersTestSupport.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ByNumbersTest;
using Tintora::Utils::SvgUtils;

namespace {

// A fresh data folder with its preferences; every layer takes part.
class ByNumbersDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tintora-bn-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder = pattern;
        Application::SetPersistentDataPath(folder);
        // Preferences live in the fresh folder too, so a slider value stored by one test cannot
        // reach the next.
        Prefs::Open(folder);
        Tintora::Utils::GameSessionData::Reset();
        // The flag is static and outlives the test, so its old value is kept here and put back in
        // TearDown.
        savedMode = SvgUtils::useOnlyFreeMode;
        SvgUtils::useOnlyFreeMode = false;
    }
    void TearDown() override {
        SvgUtils::useOnlyFreeMode = savedMode;
        Prefs::Close();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    bool savedMode = true;
};

}  // namespace

TEST_F(ByNumbersDataTest, PaletteFollowsThePaletteInfoRecordAndFallsBackToFirstAppearance) {
    const auto layers = Layers({{kRed, 1}, {kGreen, 1}, {kRed, 1}, {kBlue, 1}});
    ByNumbersPaletteColors info;
    // Each entry names a colour by its order of first appearance: red is 0, green 1, blue 2. The
    // record 2, 0, 1 therefore gives the palette blue, red, green, and the layers red, green, red,
    // blue get the numbers 1, 2, 1, 0.
    info.colors = {ColorInfo(2), ColorInfo(0), ColorInfo(1)};
    {
        ByNumbersData data(layers, info, -1, nullptr);
        EXPECT_EQ(data.GetUniqueColors(), (std::vector<Color32>{kBlue, kRed, kGreen}));
        EXPECT_EQ(data.LayersMap(), (std::vector<int>{1, 2, 1, 0}));
        EXPECT_EQ(data.GetCurrentLayersById(1), (std::vector<int>{0, 2}));
        // The index is the layer's place once layers are grouped by palette entry: blue's layer 3
        // comes first, then red's 0 and 2, then green's 1. An unknown layer gives -1.
        EXPECT_EQ(data.GetIndexByLayerId(3), 0);
        EXPECT_EQ(data.GetIndexByLayerId(0), 1);
        EXPECT_EQ(data.GetIndexByLayerId(2), 2);
        EXPECT_EQ(data.GetIndexByLayerId(1), 3);
        EXPECT_EQ(data.GetIndexByLayerId(9), -1);
    }
    struct Case {
        const char* what;
        std::vector<ColorInfo> colors;
    };
    // Three colours need the ids 0, 1 and 2 once each. Every record here breaks that in a
    // different way, and it is dropped as a whole: the palette falls back to red, green, blue
    // instead of keeping the usable entries.
    for (const Case& k : std::vector<Case>{{"too short", {ColorInfo(0)}},
                                           {"an id past the palette", {ColorInfo(0), ColorInfo(1), ColorInfo(7)}},
                                           {"an id twice", {ColorInfo(0), ColorInfo(0), ColorInfo(1)}}}) {
        LogCapture log;
        ByNumbersPaletteColors bad;
        bad.colors = k.colors;
        ByNumbersData data(layers, bad, -1, nullptr);
        EXPECT_EQ(data.GetUniqueColors(), (std::vector<Color32>{kRed, kGreen, kBlue})) << k.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error on colors initialization")) << k.what;
    }
}

TEST_F(ByNumbersDataTest, FillsThatDifferOnlyInAlphaShareTheEarlierNumberAndTheEmptyEntryIsComplete) {
    const auto layers = Layers({{kRed, 1}, {kRedHalf, 1}, {kGreen, 1}});
    ByNumbersData data(layers, ByNumbersPaletteColors(3), -1, nullptr);
    // Half-transparent red keeps its own palette place, but its layer is numbered with opaque red.
    // Entry 1 is left without layers and green stays at 2.
    EXPECT_EQ(data.GetUniqueColorsCount(), 3);
    EXPECT_EQ(data.LayersMap(), (std::vector<int>{0, 0, 2}));
    EXPECT_TRUE(data.GetCurrentLayersById(1).empty());
    EXPECT_TRUE(data.IsColorComplete(1));
    // An entry with no layers has neither count nor area, so a plain division would be 0/0; it has
    // to read as complete instead.
    EXPECT_FLOAT_EQ(data.GetProgressByColorId(1), 1.0f);
    EXPECT_FALSE(std::isnan(data.GetProgressByColorId(1)));
}

TEST_F(ByNumbersDataTest, ColourProgressWeighsAreaAgainstLayerCount) {
    // Entry 0: two layers of areas 9 and 1; colouring the large one is 50 % by count, 90 % by area.
    const auto layers = Layers({{kRed, 9}, {kRed, 1}, {kGreen, 2}});
    ByNumbersData data(layers, ByNumbersPaletteColors(2), -1, nullptr);
    data.SetColorById(0);
    EXPECT_TRUE(data.DoColorLayerId(0, {1, 1}));
    // With no slider value stored, both shares weigh the same: 0.5 x 0.5 + 0.5 x 0.9 = 0.7.
    EXPECT_NEAR(data.GetProgressByColorId(0), 0.7f, 1e-6);
    EXPECT_NEAR(data.currentProgress(), 0.7f, 1e-6);
    EXPECT_FALSE(data.DoColorLayerId(0, {1, 1}));  // coloured already
    EXPECT_FALSE(data.DoColorLayerId(2, {1, 1}));  // not the selected entry
    // Overall progress goes by area alone: 9 of 9 + 1 + 2 = 12, which is 75 %.
    EXPECT_NEAR(data.overallProgress(), 9.0f / 12.0f, 1e-6);
    EXPECT_EQ(data.GetProgress(), 75);

    // At 1 only the area share counts. A value of 7 used unclamped would run past it, to 0.5 + 7 x
    // 0.4 = 3.3.
    data.SetProgressSliderValue(1.0f);
    EXPECT_NEAR(data.GetProgressByColorId(0), 0.9f, 1e-6);
    data.SetProgressSliderValue(7.0f);  // stored as given, used clamped
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SliderVal"), 7.0f);
    EXPECT_NEAR(data.GetProgressByColorId(0), 0.9f, 1e-6);
    EXPECT_EQ(data.GetProgressByColorId(-1), 0.0f);
}

TEST_F(ByNumbersDataTest, SliderValueIsClampedWhenRead) {
    const auto layers = Layers({{kRed, 9}, {kRed, 1}});
    struct Case {
        float stored;
        float expected;
    };
    // Values below 0 act as 0 and leave the count share, 1 of 2. Values above 1 act as 1 and leave
    // the area share, 9 of 10. NaN has no nearest bound and falls back to the even weighting, 0.7.
    for (const Case& k : std::vector<Case>{{-3.0f, 0.5f}, {0.0f, 0.5f}, {4.0f, 0.9f}, {NAN, 0.7f}}) {
        // Written straight to the preferences, past SetProgressSliderValue, and before the model
        // exists, so the clamping has to happen where the value is read.
        Prefs::SetFloat("SliderVal", k.stored);
        ByNumbersData data(layers, ByNumbersPaletteColors(1), -1, nullptr);
        data.ColorLayerId(0, {}, 0, -1);
        EXPECT_NEAR(data.GetProgressByColorId(0), k.expected, 1e-6) << "stored " << k.stored;
    }
}

TEST_F(ByNumbersDataTest, PercentIsZeroWhenNothingIsColouredHundredWhenCompleteElseOneToNinetyNine) {
    // Entry 1 is a sliver: 1e-6 of the area, so colouring only it would round to 0 %.
    const auto layers = Layers({{kRed, 1000000}, {kGreen, 1}, {kRed, 1}});
    ByNumbersData data(layers, ByNumbersPaletteColors(2), -1, nullptr);
    EXPECT_EQ(data.GetProgress(), 0);
    EXPECT_EQ(data.UpdateColorLayerId(1, {}, 4), 1);
    EXPECT_EQ(data.GetProgress(), 1);
    // The layer is coloured already, so the repeated call is turned down with -1.
    EXPECT_EQ(data.UpdateColorLayerId(1, {}, 5), -1);
    data.ColorLayerId(0, {}, 0, -1);
    // Only layer 2 is missing, 1 part in 1000002. Rounding would show 100 % for an unfinished
    // picture, so the value is held at 99 until every layer is coloured.
    EXPECT_EQ(data.GetProgress(), 99);
    data.ColorLayerId(2, {}, 0, -1);
    EXPECT_TRUE(data.IsColoringComplete());
    EXPECT_EQ(data.GetProgress(), 100);
    EXPECT_EQ(data.GetFirstAvailableColorId(), -1);

    // A picture without area: any progress short of complete is 1 %.
    std::vector<VectorLayer> flat = Layers({{kRed, 0}, {kRed, 0}});
    ByNumbersData none(flat, ByNumbersPaletteColors(1), -1, nullptr);
    none.ColorLayerId(0, {}, 0, -1);
    EXPECT_EQ(none.GetProgress(), 1);
    // One of two layers is coloured. If the missing area counted as a share of 0 at even weight,
    // this would be 0.25; the count share stands alone instead.
    EXPECT_NEAR(none.GetProgressByColorId(0), 0.5f, 1e-6);
}

TEST_F(ByNumbersDataTest, TapIdsNumberTheColouringOrder) {
    const auto layers = Layers({{kRed, 1}, {kRed, 1}, {kRed, 1}});
    ByNumbersData data(layers, ByNumbersPaletteColors(1), -1, nullptr);
    data.DoColorLayerId(2, {1.5f, 2.0f});
    data.DoColorLayerId(0, {0.5f, 0.5f});
    // The list is indexed by layer and holds the turn in which each was coloured: layer 2 went
    // first and has 0, layer 0 went second and has 1, and -1 marks a layer not tapped.
    EXPECT_EQ(data.GetCurrentData().tapId, (std::vector<int>{1, -1, 0}));
    EXPECT_EQ(data.GetCompletedColors(), (std::vector<Color32>{kRed, {255, 255, 255, 255}, kRed}));
    EXPECT_TRUE(data.IsLayerColored(0));
    EXPECT_FALSE(data.IsLayerColored(1));
    EXPECT_TRUE(data.IsLayerColored(3));  // past the state
    // UpdateColorLayerId stores the tap id it is given, even when that leaves a gap after 1.
    data.UpdateColorLayerId(1, {}, 10);
    data.ColorLayerId(1, {}, 0, -1);  // not listed any more: nothing is counted twice
    EXPECT_EQ(data.GetCurrentData().tapId, (std::vector<int>{1, 10, 0}));
    // This is the highest tap id plus one, 10 + 1, and not the three layers that are coloured.
    EXPECT_EQ(data.GetCurrentData().ColoredLayersCount(), 11);
}

TEST_F(ByNumbersDataTest, StateFileHasItsExactTextBesideTheFreeModeFile) {
    const auto layers = Layers({{kRed, 1}, {kGreen, 1}});
    ByNumbersData data(layers, ByNumbersPaletteColors(2), -1, nullptr);
    data.SetColorById(1);
    data.DoColorLayerId(1, {1.5f, 2.0f});
    // The text is compared whole, so a change in key order or in the form of a number fails here.
    // An untapped layer still takes up a place in each list, with tap id -1 and position (0, 0).
    EXPECT_EQ(
        data.GetCurrentData().ToJsonText(),
        R"({"tapId":[-1,0],"tapPosition":[{"x":0.0,"y":0.0},{"x":1.5,"y":2.0}],"apiVersion":-1,"layersState":[false,true]})");

    // The collection id names the folder and the item names the file, so both must be set before a
    // save or a load.
    Tintora::Utils::GameSessionData::CollectionId = 3;
    Tintora::Utils::GameSessionData::Item = std::make_shared<Tintora::Struct::Item>("fox_color");
    ASSERT_TRUE(data.SaveCurrentData());
    std::ifstream in(folder + "/3/fox_color.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, data.GetCurrentData().ToJsonText());

    const auto loaded = ByNumbersData::LoadCurrentData();
    ASSERT_TRUE(loaded.has_value());
    ByNumbersData again(layers, ByNumbersPaletteColors(2), -1, &*loaded);
    EXPECT_EQ(again.GetCurrentData().ToJsonText(), text);
    // Loading has to rebuild the lists of layers still to colour as well as the state: green has
    // none left, while red still offers layer 0.
    EXPECT_TRUE(again.GetCurrentLayersById(1).empty());
    EXPECT_EQ(again.GetCurrentLayersById(0), (std::vector<int>{0}));
    EXPECT_EQ(again.GetCurrentData().ColoredLayersCount(), 1);

    {
        // A damaged file is kept aside rather than written over at the next save.
        std::ofstream(folder + "/3/fox_color.txt", std::ios::trunc) << "{\"tapId\":[";
        LogCapture log;
        EXPECT_FALSE(ByNumbersData::LoadCurrentData().has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
        EXPECT_TRUE(std::filesystem::exists(folder + "/3/fox_color.txt.bad"));
        Tintora::Utils::GameSessionData::Item = std::make_shared<Tintora::Struct::Item>("other");
        EXPECT_FALSE(ByNumbersData::LoadCurrentData().has_value());  // no file
    }

    // From the collection folder this name leads one level up, to escape.txt directly in the data
    // folder, which is where the check below looks for it. The save must fail and leave nothing
    // there.
    Tintora::Utils::GameSessionData::Item = std::make_shared<Tintora::Struct::Item>("../escape");
    LogCapture log;
    EXPECT_FALSE(data.SaveCurrentData());
    EXPECT_FALSE(std::filesystem::exists(folder + "/escape.txt"));
}

TEST_F(ByNumbersDataTest, LoadedStatesOfAnotherLengthAreRepaired) {
    const auto layers = Layers({{kRed, 1}, {kRed, 1}, {kGreen, 1}});
    struct Case {
        const char* what;
        std::vector<bool> loaded;
        std::vector<bool> expected;
    };
    for (const Case& k : std::vector<Case>{{"longer", {true, false, true, true, true}, {true, false, true}},
                                           {"shorter", {false, true}, {false, true, false}},
                                           {"empty", {}, {false, false, false}}}) {
        // The marks carry tap id 5 and a position, so the checks below can tell dropped taps from
        // copied ones.
        ByNumbersPreservationData state(-1, static_cast<int>(k.loaded.size()));
        for (size_t i = 0; i < k.loaded.size(); ++i)
            if (k.loaded[i]) state.MarkAsColored(static_cast<int>(i), {1, 1}, 5);
        // The capture must exist before the model, because the warning is logged during
        // construction.
        LogCapture log;
        ByNumbersData data(layers, ByNumbersPaletteColors(2), -1, &state);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loaded data has incorrect layers count")) << k.what;
        // Extra states are cut off and missing ones are filled in as not coloured.
        EXPECT_EQ(data.GetCurrentData().layersState, k.expected) << k.what;
        EXPECT_EQ(data.GetCurrentData().tapId, (std::vector<int>(3, -1))) << k.what;  // taps are not copied
        // This does not follow the number of coloured layers: the repaired states have two, one
        // and none of them, and each gives 1.
        EXPECT_EQ(data.GetCurrentData().ColoredLayersCount(), 1) << k.what;
    }
}

TEST_F(ByNumbersDataTest, DamagedStateTextsAreRefusedOrMadeConsistent) {
    ByNumbersPreservationData state;
    EXPECT_EQ(state.FromJsonText("{\"tapId\":[").status, ParseStatus::ParseError);
    // Well-formed JSON whose top level is not an object is refused in the same way as broken text.
    EXPECT_EQ(state.FromJsonText("[1,2]").status, ParseStatus::ParseError);
    // Tap lists shorter than the states: every layer index still addresses all three.
    ASSERT_TRUE(state.FromJsonText(R"({"tapId":[3],"apiVersion":2,"layersState":[true,true,false]})").ok());
    EXPECT_EQ(state.tapId, (std::vector<int>{3, -1, -1}));
    EXPECT_EQ(state.tapPosition.size(), 3u);
    // The highest stored tap id is 3, so the count is 4 although only two layers are coloured.
    EXPECT_EQ(state.ColoredLayersCount(), 4);
    const auto layers = Layers({{kRed, 1}, {kRed, 1}, {kGreen, 1}});
    ByNumbersData data(layers, ByNumbersPaletteColors(2), 2, &state);
    // A tap id of -1 asks for the next free one, which is the count above, 4.
    data.UpdateColorLayerId(2, {0.5f, 0.5f}, -1);
    EXPECT_EQ(data.GetCurrentData().tapId, (std::vector<int>{3, -1, 4}));
}

TEST_F(ByNumbersDataTest, HitTestByNumbersLooksOnlyAtTheSelectedEntrysLayersStillToColour) {
    // Layers 0 and 2 red, 1 green; unit-high rectangles at x 0..1, 2..3, 4..5.
    const auto layers = Layers({{kRed, 1}, {kGreen, 1}, {kRed, 1}});
    ByNumbersData data(layers, ByNumbersPaletteColors(2), -1, nullptr);
    data.SetColorById(0);
    EXPECT_EQ(SvgUtils::GetUncoloredLayerAtPoint(layers, data, {4.5f, 0.5f}, 0.0f), 2);
    EXPECT_EQ(SvgUtils::GetUncoloredLayerAtPoint(layers, data, {2.5f, 0.5f}, 0.0f), -1);  // green
    // The point lies 0.05 outside layer 2 on both axes, about 0.07 from its corner at (5, 1). That
    // misses with a tolerance of 0 and hits with 0.11.
    EXPECT_EQ(SvgUtils::GetUncoloredLayerAtPoint(layers, data, {5.05f, 1.05f}, 0.0f), -1);
    EXPECT_EQ(SvgUtils::GetUncoloredLayerAtPoint(layers, data, {5.05f, 1.05f}, 0.11f), 2);  // near its corner
    data.DoColorLayerId(2, {4.5f, 0.5f});
    // A coloured layer is no target any more, even for a point inside it and with a tolerance.
    EXPECT_EQ(SvgUtils::GetUncoloredLayerAtPoint(layers, data, {4.5f, 0.5f}, 0.11f), -1);
    // Layers not coloured yet come out as opaque white, whatever their own fill is.
    EXPECT_EQ(SvgUtils::GetColors32(layers, data.GetCurrentData()),
              (std::vector<Color32>{{255, 255, 255, 255}, {255, 255, 255, 255}, kRed}));
    data.DoColorLayerId(0, {});
    data.SetColorById(1);
    data.DoColorLayerId(1, {});
    EXPECT_EQ(SvgUtils::GetUncoloredLayerAtPoint(layers, data, {2.5f, 0.5f}, 0.11f), -1);  // nothing left
}

TEST_F(ByNumbersDataTest, ASaveReportsThePictureAndItsPercentageOnceAndARefusedOneNothing) {
    struct Report {
        int collectionId;
        std::string itemName;
        int percent;
    };
    std::vector<Report> reports;
    auto& saved = Tintora::Events::ProgressEvents::OnByNumbersProgressSaved;
    const auto sub = saved.Subscribe([&reports](int collectionId, const std::string& itemName, int percent) {
        reports.push_back({collectionId, itemName, percent});
    });

    ByNumbersData data(Layers({{kRed, 1}, {kGreen, 1}}), ByNumbersPaletteColors(2), -1, nullptr);
    data.SetColorById(1);
    data.DoColorLayerId(1, {1.5f, 0.5f});
    Tintora::Utils::GameSessionData::CollectionId = 7;
    Tintora::Utils::GameSessionData::Item = std::make_shared<Tintora::Struct::Item>("owl_color");
    ASSERT_TRUE(data.SaveCurrentData());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].collectionId, 7);
    EXPECT_EQ(reports[0].itemName, "owl_color");
    // One of two equal areas is coloured, so the report carries 50, the same figure the model
    // gives.
    EXPECT_EQ(reports[0].percent, data.GetProgress());

    Tintora::Utils::GameSessionData::Item = std::make_shared<Tintora::Struct::Item>("../escape");
    LogCapture log;
    EXPECT_FALSE(data.SaveCurrentData());
    // The count is still that of the first save: a refused one raises no event.
    EXPECT_EQ(reports.size(), 1u);
    // The event is static and its handler refers to the local list, so the subscription must end
    // before the test returns.
    saved.Unsubscribe(sub);
}
