// Fills, undo and redo as the state file records them, progress, and a record for another picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "engine/core/Log.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Utils::SvgUtils;

namespace {

// The layers are identical triangles. These tests address layers by index and never by a hit test,
// so only their number matters.
std::vector<VectorLayer> Layers(int n) {
    std::vector<VectorLayer> layers(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        VectorShape s;
        s.vertices = {{0, 0}, {1, 0}, {0, 1}};
        s.triangles = {0, 1, 2};
        s.UpdateBounds();
        layers[static_cast<size_t>(i)] = {std::to_string(i), {s}};
    }
    return layers;
}

// A true gradient, one solid colour written as a gradient, and the white of a layer without a
// fill, so a mix-up between any two of them shows.
const GradientColor kA{{255, 0, 0, 255}, {0, 0, 255, 255}};
const GradientColor kB{{0, 128, 0, 255}, {0, 128, 0, 255}};
const GradientColor kW = GradientColor::White();

// One step of a scripted history. Layer, colour and position are read for fills only; undo and
// redo take theirs from the model.
struct Op {
    char kind;  // 'f' fill, 'u' undo, 'r' redo
    int layer = 0;
    GradientColor color;
    Vector2 pos;
};
Op Fill(int layer, GradientColor c, Vector2 p) { return {'f', layer, c, p}; }
const Op kUndo{'u', 0, {}, {}}, kRedo{'r', 0, {}, {}};

void Apply(FreeModeData& data, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        int layer = -1;
        GradientColor color;
        Vector2 pos, prevPos;
        if (op.kind == 'f') {
            // DoColorLayerId takes no colour, it paints with the current gradient, so this has to
            // be set before each fill.
            data.CurrentGradient = op.color;
            ASSERT_TRUE(data.DoColorLayerId(op.layer, op.pos));
        } else if (op.kind == 'u') {
            // The values handed back are ignored here; UndoAndRedoHandBackWhatTheAnimationNeeds
            // checks them.
            ASSERT_TRUE(data.DoUndo(layer, color, pos, prevPos));
        } else {
            ASSERT_TRUE(data.DoRedo(layer, color, pos));
        }
    }
}

// The expected text is spelled out bit by bit so that the key order and number forms show.
const std::string A = R"({"firstColor":{"r":255,"g":0,"b":0,"a":255},"secondColor":{"r":0,"g":0,"b":255,"a":255}})";
const std::string B = R"({"firstColor":{"r":0,"g":128,"b":0,"a":255},"secondColor":{"r":0,"g":128,"b":0,"a":255}})";
const std::string W =
    R"({"firstColor":{"r":255,"g":255,"b":255,"a":255},"secondColor":{"r":255,"g":255,"b":255,"a":255}})";
// The coordinates come in as text, so the expected number form is fixed by the test and not by the
// same printing code it checks.
std::string Tap(int layer, const std::string& color, const char* x, const char* y) {
    return R"({"layerId":)" + std::to_string(layer) + R"(,"color":)" + color + R"(,"tapPos":{"x":)" + x + R"(,"y":)" +
           y + "}}";
}
// The flag is true for an undo. A redo is recorded with false, exactly like the fill it repeats.
std::string Action(int layer, const std::string& tap, bool reverse) {
    return R"({"layerId":)" + std::to_string(layer) + R"(,"tap":)" + tap + R"(,"isReverse":)" +
           (reverse ? "true" : "false") + "}";
}

}  // namespace

TEST(FreeModeDataTest, HistorySequencesAndTheirStateFileText) {
    // A float cannot hold 0.1 exactly, so p4 shows that the file gets the short form 0.1 and not a
    // long run of digits.
    const Vector2 p1{0.5f, 1}, p2{-1.25f, 2}, p3{1.5f, -0.25f}, p4{0.1f, -3};
    const std::string t1 = Tap(0, A, "0.5", "1.0"), t2 = Tap(1, B, "-1.25", "2.0"), t3 = Tap(0, B, "1.5", "-0.25"),
                      t4 = Tap(1, A, "0.1", "-3.0");
    struct Case {
        const char* what;
        std::vector<Op> ops;
        bool undoReady, redoReady;
        std::string text;
    };
    // In the third case three fills leave the taps t1, t2, t3 with currentTapId 2. Two undos only
    // move the id back to 0, so both taps could still be redone. The next fill cuts t2 and t3 off,
    // appends t4 and makes the id 1. The actions are a log that only grows: three fills, two
    // reversals and the last fill, six in all.
    const std::vector<Case> cases = {
        {"undo of a layer's first tap brings back white at (0, 0)",
         {Fill(0, kA, p1), kUndo},
         false,
         true,
         R"({"currentTapId":-1,"taps":[)" + t1 + R"(],"userActions":[)" + Action(0, t1, false) + "," +
             Action(0, Tap(0, W, "0.0", "0.0"), true) + R"(],"colors":[)" + W + "," + W + "]}"},
        {"undo of a second tap brings back the layer's first",
         {Fill(0, kA, p1), Fill(0, kB, p3), kUndo},
         true,
         true,
         R"({"currentTapId":0,"taps":[)" + t1 + "," + t3 + R"(],"userActions":[)" + Action(0, t1, false) + "," +
             Action(0, t3, false) + "," + Action(0, t1, true) + R"(],"colors":[)" + A + "," + W + "]}"},
        {"a tap after two undos drops them from the taps, never from the actions",
         {Fill(0, kA, p1), Fill(1, kB, p2), Fill(0, kB, p3), kUndo, kUndo, Fill(1, kA, p4)},
         true,
         false,
         R"({"currentTapId":1,"taps":[)" + t1 + "," + t4 + R"(],"userActions":[)" + Action(0, t1, false) + "," +
             Action(1, t2, false) + "," + Action(0, t3, false) + "," + Action(0, t1, true) + "," +
             Action(1, Tap(1, W, "0.0", "0.0"), true) + "," + Action(1, t4, false) + R"(],"colors":[)" + A + "," + A +
             "]}"},
        {"redo restores the undone tap's colour and position",
         {Fill(0, kA, p1), Fill(1, kB, p2), kUndo, kRedo},
         true,
         false,
         R"({"currentTapId":1,"taps":[)" + t1 + "," + t2 + R"(],"userActions":[)" + Action(0, t1, false) + "," +
             Action(1, t2, false) + "," + Action(1, Tap(1, W, "0.0", "0.0"), true) + "," + Action(1, t2, false) +
             R"(],"colors":[)" + A + "," + B + "]}"},
    };
    for (const Case& c : cases) {
        FreeModeData data(Layers(2), 1, std::nullopt);
        Apply(data, c.ops);
        const FreeModePreservationData& d = data.PreservationData();
        EXPECT_EQ(FreeModeStateFile::ToText(d), c.text) << c.what;
        // Undo is possible while currentTapId is at least 0, redo while taps remain after it.
        // After one fill and its undo the id is -1 with one tap kept, so only redo is ready.
        EXPECT_EQ(d.UndoReady(), c.undoReady) << c.what;
        EXPECT_EQ(d.RedoReady(), c.redoReady) << c.what;
        // The colours to draw are held beside the recorded ones, and with all layers active the
        // two lists must match after every step.
        EXPECT_EQ(data.svgColors, d.colors) << c.what;
    }
}

TEST(FreeModeDataTest, UndoAndRedoHandBackWhatTheAnimationNeeds) {
    FreeModeData data(Layers(3), 1, std::nullopt);
    Apply(data, {Fill(2, kA, {1, 1}), Fill(2, kB, {2, 2})});
    int layer = -1;
    GradientColor color;
    Vector2 pos, prevPos;
    ASSERT_TRUE(data.DoUndo(layer, color, pos, prevPos));
    EXPECT_EQ(layer, 2);
    // The colour is the one to go back to. The first position is that of the undone tap, the
    // second that of the tap which shows again: from (2, 2) back to (1, 1).
    EXPECT_EQ(color, kA);
    EXPECT_EQ(pos, Vector2(2, 2));
    EXPECT_EQ(prevPos, Vector2(1, 1));
    EXPECT_EQ(data.PreservationData().lastColor(), kA);
    ASSERT_TRUE(data.DoUndo(layer, color, pos, prevPos));
    // No earlier tap is left on the layer, so white and the origin stand in for one.
    EXPECT_EQ(color, kW);
    EXPECT_EQ(prevPos, Vector2(0, 0));
    // Nothing left to undo; both taps can be redone.
    EXPECT_FALSE(data.DoUndo(layer, color, pos, prevPos));
    ASSERT_TRUE(data.DoRedo(layer, color, pos));
    ASSERT_TRUE(data.DoRedo(layer, color, pos));
    EXPECT_EQ(color, kB);
    EXPECT_EQ(pos, Vector2(2, 2));
    EXPECT_FALSE(data.DoRedo(layer, color, pos));
    // Two fills, two undos and two redos. The refused undo and the refused redo added nothing.
    EXPECT_EQ(data.PreservationData().userActions.size(), 6u);

    // A layer without a colour entry is no fill at all.
    const std::string before = FreeModeStateFile::ToText(data.PreservationData());
    // With three layers the valid ids are 0 to 2. The whole state text is compared afterwards, so
    // a refused fill may not touch taps, actions or colours.
    EXPECT_FALSE(data.DoColorLayerId(3, {0, 0}));
    EXPECT_FALSE(data.DoColorLayerId(-1, {0, 0}));
    EXPECT_EQ(FreeModeStateFile::ToText(data.PreservationData()), before);
}

TEST(FreeModeDataTest, ProgressCountsDistinctTappedLayersUndoneOnesIncluded) {
    auto distinct = [](int n) {
        std::vector<Op> ops;
        for (int i = 0; i < n; ++i) ops.push_back(Fill(i, kA, {}));
        return ops;
    };
    auto with = [](std::vector<Op> ops, std::vector<Op> more) {
        ops.insert(ops.end(), more.begin(), more.end());
        return ops;
    };
    struct Case {
        const char* what;
        int layers;
        std::vector<Op> ops;
        int percent;
    };
    // The percentage is the number of distinct layers among the kept taps over all layers,
    // truncated, but at least 1 once something counts. With three of four layers filled and one
    // undone, the tap is still kept: 75. With all undone the result is 0, although the taps could
    // be redone. A fill after an undo drops the undone tap, leaving layers 0 and 2: 50.
    const std::vector<Case> cases = {
        {"nothing", 4, {}, 0},
        {"one of a thousand is 1, never 0", 1000, distinct(1), 1},
        {"999 of a thousand is 99", 1000, distinct(999), 99},
        {"one of three truncates", 3, distinct(1), 33},
        {"every layer", 3, distinct(3), 100},
        {"one layer three times", 4, {Fill(0, kA, {}), Fill(0, kB, {}), Fill(0, kA, {})}, 25},
        {"an undone tap kept for redo counts", 4, with(distinct(3), {kUndo}), 75},
        {"all undone", 4, with(distinct(3), {kUndo, kUndo, kUndo}), 0},
        {"a dropped tap does not count", 4, with(distinct(2), {kUndo, Fill(2, kA, {})}), 50},
    };
    for (const Case& c : cases) {
        FreeModeData data(Layers(c.layers), 1, std::nullopt);
        Apply(data, c.ops);
        EXPECT_EQ(data.GetProgress(), c.percent) << c.what;
    }
}

TEST(FreeModeDataTest, ARecordForAnotherPictureSizeKeepsItsColoursAndLosesItsHistory) {
    for (int loadedLayers : {40, 42}) {
        FreeModePreservationData loaded(loadedLayers);
        // Even layers get kB and odd ones kA, so a colour moved by one place would be noticed.
        for (int i = 0; i < loadedLayers; ++i) loaded.MarkAsColored(i % 2 ? kA : kB, i, {1, 1});
        LogCapture log;
        FreeModeData data(Layers(41), 1, loaded);
        const FreeModePreservationData& d = data.PreservationData();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loaded data has incorrect layers count")) << loadedLayers;
        ASSERT_EQ(d.colors.size(), 41u);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(d.colors[static_cast<size_t>(i)], i % 2 ? kA : kB) << i;
        // From 40 layers the last one is new and stays white. From 42 it takes the record's own
        // entry 40, an even one and so kB, and entry 41 is cut off.
        EXPECT_EQ(d.colors[40], loadedLayers == 40 ? kW : kB);
        EXPECT_EQ(d.currentTapId, -1);
        EXPECT_TRUE(d.taps.empty());
        EXPECT_TRUE(d.userActions.empty());
        // Progress is counted from taps and not from colours, so it starts at 0 although the
        // colours were kept.
        EXPECT_EQ(data.GetProgress(), 0);
    }
    // The right size is used as is, quietly.
    FreeModePreservationData same(41);
    same.MarkAsColored(kA, 5, {2, 3});
    LogCapture log;
    FreeModeData data(Layers(41), 1, same);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(data.PreservationData().taps, same.taps);
    // A loaded record has to reach the colours to draw as well, not just the recorded ones.
    EXPECT_EQ(data.svgColors[5], kA);
}

TEST(FreeModeDataTest, LayersBeyondTheActiveOnesGetTransparentOverlayColours) {
    auto layers = Layers(3);
    // This depth takes the layer out of the active ones while useOnlyFreeMode is false.
    layers[2].shapes[0].depth = 5000.0f;
    const bool saved = SvgUtils::useOnlyFreeMode;
    SvgUtils::useOnlyFreeMode = false;
    FreeModeData data(layers, 1, std::nullopt);
    // The flag is static. It is put back right after construction, so a failed check below cannot
    // leave it changed for other tests.
    SvgUtils::useOnlyFreeMode = saved;
    EXPECT_EQ(data.activeLayersCount, 2);
    // The record covers the two active layers only, while the colours to draw cover all three. The
    // fill below is refused because layer 2 has no entry in the record.
    EXPECT_EQ(data.PreservationData().colors, std::vector<GradientColor>(2, kW));
    EXPECT_EQ(data.svgColors, (std::vector<GradientColor>{kW, kW, GradientColor({0, 0, 0, 0}, {0, 0, 0, 0})}));
    data.CurrentGradient = kA;
    EXPECT_FALSE(data.DoColorLayerId(2, {0, 0}));
}
