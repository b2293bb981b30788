// The state file on disk: where it lies, that it reads back, and what happens to a damaged one.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/FileIO.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
namespace fs = std::filesystem;

namespace {

// Runs the save and load path of the free-mode state against real files. SetUp points the
// application's persistent data path at a new temporary folder before it asks for the state file's
// path, and TearDown puts the old path back. The tests colour layers through FreeModeData, save,
// and then compare the file with FreeModeStateFile::ToText or load it again. Damaged input is
// written by hand, and LogCapture shows which log level a load or save used.
class FreeModeStateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random draws joined in the name keep test runs that share the temp directory out of
        // each other's folders.
        folder = fs::temp_directory_path() / ("tintora-coloring-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(folder);
        // The data path is state of the whole process, so the old value has to be read before the
        // next line replaces it.
        previousData = Application::persistentDataPath();
        Application::SetPersistentDataPath(folder.string());
        path = Tintora::Utils::Pathes::GetPathToDataFreeMode(12, "cat_color");
    }
    void TearDown() override {
        Application::SetPersistentDataPath(previousData);
        fs::remove_all(folder);
    }

    // Default-built layers are enough here, because these tests depend on the number of layers and
    // not on any shapes.
    static std::vector<VectorLayer> Layers(int n) { return std::vector<VectorLayer>(static_cast<size_t>(n)); }
    // An unreadable file yields the text "<missing>", so a comparison fails with a readable
    // message instead of throwing on an empty optional.
    static std::string Read(const std::string& p) { return ReadFile(p).bytes.value_or("<missing>"); }
    // Counts direct entries of any kind without descending. A folder that does not exist makes the
    // iterator throw, which also fails the test.
    static size_t FilesIn(const fs::path& dir) {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }

    fs::path folder;
    std::string previousData;
    std::string path;
};

// The two ends differ, so a swap of first and second colour on the way through the file would
// show.
const GradientColor kA{{255, 0, 0, 255}, {0, 0, 255, 255}};

}  // namespace

TEST_F(FreeModeStateFileTest, SavesWholeInTheCollectionFolderAndReadsBack) {
    EXPECT_EQ(path, (folder / "12" / "cat_color_free.txt").string());
    FreeModeData data(Layers(3), 1, std::nullopt);
    data.CurrentGradient = kA;
    ASSERT_TRUE(data.DoColorLayerId(1, {0.25f, -2}));
    // With this tap two of three layers are coloured, and the save reports whole percent: 2 * 100
    // / 3 = 66, cut off and not rounded to 67.
    ASSERT_TRUE(data.DoColorLayerId(2, {1e-3f, 3.5f}));
    int layer;
    GradientColor color;
    Vector2 pos, prev;
    // Two taps leave the position at 1 and the undo moves it to 0. The file therefore has to carry
    // a position that is not simply the last tap.
    ASSERT_TRUE(data.DoUndo(layer, color, pos, prev));

    // The progress written is the one before the save (the undone tap still counts).
    EXPECT_EQ(data.SaveCurrentData(path), 66);
    EXPECT_EQ(Read(path), FreeModeStateFile::ToText(data.PreservationData()));
    EXPECT_EQ(FilesIn(folder / "12"), 1u) << "no temporary file left behind";

    std::optional<FreeModePreservationData> loaded = FreeModeStateFile::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->currentTapId, 0);
    EXPECT_EQ(loaded->taps, data.PreservationData().taps);
    EXPECT_EQ(loaded->userActions, data.PreservationData().userActions);
    EXPECT_EQ(loaded->colors, data.PreservationData().colors);

    // A fresh picture over it rewrites it whole.
    FreeModeData fresh(Layers(3), 1, std::nullopt);
    EXPECT_EQ(fresh.SaveCurrentData(path), 0);
    EXPECT_EQ(Read(path), FreeModeStateFile::ToText(fresh.PreservationData()));
}

TEST_F(FreeModeStateFileTest, NoFileMeansAFreshPictureQuietly) {
    // The capture has to exist before Load runs, or the check for an empty log would prove
    // nothing.
    LogCapture log;
    EXPECT_FALSE(FreeModeStateFile::Load(path));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

TEST_F(FreeModeStateFileTest, ADamagedFileIsKeptAsideAndThePictureOpensFresh) {
    // Beyond broken syntax, the cases probe index ranges. currentTapId may run from -1 (no tap) to
    // the number of taps minus one, so 3 with a single tap and -2 both fail. A layerId must index
    // colors: 2 is out of range when there are two colours, and so is -1, even in userActions.
    const char* damaged[] = {
        "not json at all",
        R"({"currentTapId":0,"taps":[)",
        "",
        "[1,2,3]",
        "null",
        R"({})",
        R"({"currentTapId":3,"taps":[{"layerId":0}],"userActions":[],"colors":[{}]})",
        R"({"currentTapId":-2,"taps":[],"userActions":[],"colors":[]})",
        R"({"currentTapId":0,"taps":[{"layerId":2}],"userActions":[],"colors":[{},{}]})",
        R"({"currentTapId":-1,"taps":[],"userActions":[{"layerId":-1}],"colors":[{}]})",
        // Valid JSON of the wrong shape: strings where lists or numbers belong.
        R"({"currentTapId":-1,"taps":"x","userActions":[],"colors":[{}]})",
        R"({"currentTapId":"-1","taps":[],"userActions":[],"colors":[{}]})",
        R"({"currentTapId":-1,"taps":[],"userActions":[],"colors":["white"]})",
        R"({"currentTapId":-1,"taps":[],"userActions":[],"colors":[{"firstColor":{"r":"9"}}]})",
    };
    // The .bad file of one round is still there in the next, so from the second round on Load has
    // to replace an existing one. The comparison with the current text proves that it does.
    for (const char* text : damaged) {
        fs::create_directories(folder / "12");
        ASSERT_TRUE(AtomicWrite(path, text));
        // A new capture for each text keeps an error logged in an earlier round from satisfying
        // the check below.
        LogCapture log;
        std::optional<FreeModePreservationData> loaded = FreeModeStateFile::Load(path);
        EXPECT_FALSE(loaded) << text;
        EXPECT_FALSE(fs::exists(path)) << text;
        EXPECT_EQ(Read(path + ".bad"), text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cat_color_free.txt.bad")) << text;

        // The failed load is an empty optional, which the constructor takes as a picture without
        // history: position -1 and one colour for each of the two layers.
        FreeModeData data(Layers(2), 1, std::move(loaded));
        EXPECT_EQ(data.PreservationData().currentTapId, -1);
        EXPECT_EQ(data.PreservationData().colors.size(), 2u);
        // The next save writes a good file; the damaged one stays aside.
        EXPECT_EQ(data.SaveCurrentData(path), 0);
        EXPECT_TRUE(FreeModeStateFile::Load(path)) << text;
        EXPECT_TRUE(fs::exists(path + ".bad"));
        fs::remove(path);
    }
}

TEST_F(FreeModeStateFileTest, AFileForAnotherPictureSizeTakesTheWarningRoad) {
    FreeModeData forty(Layers(40), 1, std::nullopt);
    forty.CurrentGradient = kA;
    ASSERT_TRUE(forty.DoColorLayerId(39, {1, 1}));
    // One layer of 40 is 2.5 percent, reported as 2.
    ASSERT_EQ(forty.SaveCurrentData(path), 2);

    LogCapture log;
    // Load accepts the file because its 40 colours and layer 39 agree with each other. Only the
    // constructor knows the picture has 41 layers. It then keeps the colours by index, fills the
    // new layer with white, and drops taps and user actions together with the position.
    FreeModeData fortyOne(Layers(41), 1, FreeModeStateFile::Load(path));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loaded data has incorrect layers count"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const FreeModePreservationData& d = fortyOne.PreservationData();
    ASSERT_EQ(d.colors.size(), 41u);
    EXPECT_EQ(d.colors[39], kA);
    EXPECT_EQ(d.colors[40], GradientColor::White());
    EXPECT_EQ(d.currentTapId, -1);
    EXPECT_TRUE(d.taps.empty());
    EXPECT_TRUE(d.userActions.empty());
    EXPECT_TRUE(fs::exists(path)) << "a file of another size is not damaged";
}

TEST_F(FreeModeStateFileTest, AnUnwritableFolderFailsWithALogLine) {
    // A plain file now holds the name "12", so the collection folder cannot be created and the
    // save has nowhere to write.
    ASSERT_TRUE(AtomicWrite((folder / "12").string(), "a file where the folder should be"));
    FreeModeData data(Layers(2), 1, std::nullopt);
    LogCapture log;
    // Failure is -1 because 0 is a valid result, the progress of an untouched picture.
    EXPECT_EQ(data.SaveCurrentData(path), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(FreeModeStateFileTest, AFileInAnotherJsonLayoutStillReads) {
    // Indented, keys in another order, a key this app does not know: the serializer reads it.
    const std::string text = R"({
  "colors": [ {"firstColor": {"r": 9, "g": 8, "b": 7, "a": 255}, "secondColor": {"r": 1, "g": 2, "b": 3, "a": 255}} ],
  "currentTapId": 0,
  "taps": [ {"layerId": 0, "color": {"firstColor": {"r": 9, "g": 8, "b": 7, "a": 255}, "secondColor": {"r": 1, "g": 2, "b": 3, "a": 255}}, "tapPos": {"x": 1, "y": -0.5}} ],
  "userActions": [],
  "note": "hand-edited"
})";
    fs::create_directories(folder / "12");
    ASSERT_TRUE(AtomicWrite(path, text));
    std::optional<FreeModePreservationData> loaded = FreeModeStateFile::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->currentTapId, 0);
    ASSERT_EQ(loaded->taps.size(), 1u);
    EXPECT_EQ(loaded->taps[0].tapPos, Vector2(1, -0.5f));
    EXPECT_EQ(loaded->colors[0].secondColor, Color32(1, 2, 3, 255));
    // Falling back to the serializer is a normal read, so the file must not be moved aside as
    // damaged.
    EXPECT_FALSE(fs::exists(path + ".bad"));
}
