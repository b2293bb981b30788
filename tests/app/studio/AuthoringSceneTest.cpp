// The authoring scene run the way an author runs it: `tintora-studio edit` on a shipped picture,
// headless, driven by a script; the files it leaves behind are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StudioTestUtil.hpp"
#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "app/core/Struct/Korvel/Collections.hpp"
#include "app/core/Struct/Vindel/Data/Data.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Png.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/JsonSerializer.hpp"
#include "engine/storage/XmlSerializer.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace fs = std::filesystem;
using namespace StudioTest;

namespace {

// TINTORA_SOURCE_DIR is fixed at build time, so the tests find the shipped pictures from any
// working directory. The tests here only copy out of this folder; the scene edits the copies.
const std::string kContent = std::string(TINTORA_SOURCE_DIR) + "/assets/content";

// A file that cannot be read gives the same empty string as an empty file. Two failed reads
// therefore compare equal, which is why the palette test asserts that its first read is not empty
// before comparing against it.
std::string Read(const std::string& path) {
    Engine::FileData d = Engine::ReadFile(path);
    return d ? *d.bytes : std::string();
}

// A content folder of its own: one collection folder with the picture, and the shipped
// catalogue files.
class AuthoringScene : public ::testing::Test {
protected:
    // Must run before File and Edit, which build their paths and arguments from the fields set
    // here. Only the asset and its front raster are copied, so a numbers or palette file found
    // later was written by the scene or by the test itself. Call it once per test: copy_file
    // without options throws when the target exists, and the two catalogue files would already be
    // there.
    void Use(int collection, const std::string& name) {
        id = collection;
        picture = name;
        const fs::path folder = tmp.Dir() / "content" / std::to_string(id);
        fs::create_directories(folder);
        for (const char* suffix : {".asset", "_raster_front.png"})
            fs::copy_file(kContent + "/" + std::to_string(id) + "/" + name + suffix, folder / (name + suffix));
        fs::copy_file(kContent + "/my_data.xml", tmp.Dir() / "content" / "my_data.xml");
        fs::copy_file(kContent + "/my_tags.xml", tmp.Dir() / "content" / "my_tags.xml");
        asset = (folder / (name + ".asset")).string();
        catalogue = tmp.Path("content/my_data.xml");
    }
    // Path of a file beside the copied asset, for instance "_palette.json" gives
    // content/1/fish_color_palette.json. It does not look whether the file exists.
    std::string File(const std::string& suffix) const {
        return (tmp.Dir() / "content" / std::to_string(id) / (picture + suffix)).string();
    }
    // Runs the edit command to its end and returns its status and output, so a test can look at
    // the files right after the call. Runs within one test share the picture folder, the catalogue
    // and the data folder: what one run saves, the next one opens. The arguments in extra go last.
    CommandResult Edit(const std::string& script, std::vector<std::string> extra = {}) {
        // The counter gives each run its own script name, so script0.txt is still there to read
        // after script1.txt has run.
        const std::string scriptPath = tmp.Path("script" + std::to_string(runs++) + ".txt");
        WriteText(scriptPath, script);
        std::vector<std::string> args = {"edit",     asset,      "--catalogue", catalogue,    "--headless",
                                         "--script", scriptPath, "--fast",      "--data-dir", tmp.Path("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunStudio(args);
    }
    // A dump that cannot be parsed is recorded with EXPECT, because ASSERT cannot be used in a
    // function that returns a value. The test then goes on with whatever the parser left in j.
    static Engine::Json Dump(const std::string& path) {
        Engine::Json j;
        EXPECT_TRUE(Engine::ParseJsonText(Read(path), j).ok()) << path;
        return j;
    }
    // The labels in the dump: world position and text.
    struct Label {
        // In the same space as the label positions of the numbers file, which is what lets a test
        // match the two.
        float x, y;
        std::string text;
    };
    // Walks the tree depth first and takes text objects below NumbersManager only. The flag is
    // passed down rather than applied to the object itself: NumbersManager is visited with under
    // false, so a text of its own is skipped, while its children get true and hand it on to their
    // own children.
    static void CollectLabels(const Engine::Json& o, bool under, std::vector<Label>& out) {
        const bool here = o.value("name", "") == "NumbersManager";
        if (under && o.contains("text") && o.contains("world"))
            out.push_back({o["world"][0].get<float>(), o["world"][1].get<float>(), o["text"].get<std::string>()});
        if (o.contains("children"))
            for (const auto& c : o["children"]) CollectLabels(c, under || here, out);
    }
    static std::vector<Label> Labels(const Engine::Json& dump) {
        std::vector<Label> out;
        for (const auto& s : dump["scenes"])
            for (const auto& r : s["roots"]) CollectLabels(r, false, out);
        return out;
    }

    // The fixture is built anew for each test, so no test sees the folder of another.
    TempDir tmp;
    int id = 0;
    int runs = 0;
    std::string picture, asset, catalogue;
};

}  // namespace

// A number is the index in the palette list plus one, and the list holds colour ids. Two clicks on
// To/More raise the target from 1 to 3; the swap then takes id 0 out of index 0 and puts it in at
// index 2, so 0 1 2 3 becomes 1 2 0 3. It is an insertion, not an exchange, which would give 2 1 0
// 3.
TEST_F(AuthoringScene, MovingNumberOneToThreeShiftsTheOthersAndItsLabelsReadThree) {
    Use(1, "fish_color");
    const std::string dump = tmp.Path("after.json");
    CommandResult r = Edit(
        "frames 3\n"
        "click Canvas/ByNumbersUi/NumbersSwapManager/To/More\n"
        "click Canvas/ByNumbersUi/NumbersSwapManager/To/More\n"
        "click Canvas/ByNumbersUi/NumbersSwapManager/SwapButton\n"
        "frames 3\n"
        "dump " +
        dump +
        "\n"
        "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;

    Tintora::Coloring::ByNumbersPaletteColors info;
    ASSERT_TRUE(Tintora::Coloring::NumbersFiles::LoadPaletteInfo(File("_palette.json"), info).ok());
    // Has to stop the test on failure, since the four entries are indexed below.
    ASSERT_EQ(info.colors.size(), 4u);
    // A B C D with A moved to number 3: B C A D.
    EXPECT_EQ(info.colors[0].id, 1);
    EXPECT_EQ(info.colors[1].id, 2);
    EXPECT_EQ(info.colors[2].id, 0);
    EXPECT_EQ(info.colors[3].id, 3);

    // A is the first fill of the picture; its layers' labels now read 3.
    Engine::AssetLoadResult loaded = Engine::VectorAsset::LoadFile(asset);
    ASSERT_TRUE(loaded.ok());
    Tintora::Coloring::NumbersData numbers;
    ASSERT_TRUE(Tintora::Coloring::NumbersFiles::LoadNumbers(File("_numbers.json"), numbers).ok());
    const std::vector<Label> labels = Labels(Dump(dump));
    // Colour A is recognised by its fill, as several layers can share it.
    const Engine::Color32 a = loaded.asset.layers[0].shapes[0].fill;
    // Counts the matched labels of colour A. Without it the loop would pass even if no label were
    // found at any position.
    int checked = 0;
    // Layer i and numbers.data[i] belong together by index. The second bound keeps the index
    // inside the numbers file should it hold fewer entries than the picture has layers.
    for (size_t i = 0; i < loaded.asset.layers.size() && i < numbers.data.size(); ++i) {
        const Engine::Color32 fill = loaded.asset.layers[i].shapes[0].fill;
        const bool isA = fill.r == a.r && fill.g == a.g && fill.b == a.b && fill.a == a.a;
        const auto& p = numbers.data[i].position;
        // The collected labels carry no layer index, so a label is tied to its layer by standing
        // within 0.001 of the saved position on both axes.
        for (const Label& l : labels)
            if (std::abs(l.x - p.x) < 1e-3f && std::abs(l.y - p.y) < 1e-3f) {
                if (isA) {
                    EXPECT_EQ(l.text, "3") << "layer " << i;
                    ++checked;
                } else {
                    // The move must not leave a second colour showing 3: the former number 3 has
                    // become 2.
                    EXPECT_NE(l.text, "3") << "layer " << i;
                }
            }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(AuthoringScene, SwitchingADarkNumberTwiceRestoresThePaletteInfoFileByteForByte) {
    Use(1, "fish_color");
    // Use copies no palette file, so this run without edits makes the one that serves as the
    // reference.
    ASSERT_EQ(Edit("frames 2\nquit\n").status, 0);
    const std::string before = Read(File("_palette.json"));
    ASSERT_FALSE(before.empty());

    const std::string middle = tmp.Path("middle.txt");
    // One click on IdTmp/More goes from number 1 to number 2, and the button then flips the dark
    // mark of that number.
    CommandResult r = Edit(
        "frames 2\n"
        "click Canvas/ByNumbersUi/ChangePaletteColorManager/IdTmp/More\n"
        "click Canvas/ByNumbersUi/ChangePaletteColorManager/ChangeColorButton\n"
        "frames 2\n"
        "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Tintora::Coloring::ByNumbersPaletteColors info;
    ASSERT_TRUE(Tintora::Coloring::NumbersFiles::LoadPaletteInfo(File("_palette.json"), info).ok());
    // Number 1 is at index 0. It must stay light, or the click on More did not count and the wrong
    // number was switched.
    EXPECT_FALSE(info.colors[0].isBlack);
    EXPECT_TRUE(info.colors[1].isBlack);  // number 2

    // The selection starts at number 1 again in a new run, hence another click on More. Number 2
    // was flipped once in the run before and is flipped three times here, four in all; an even
    // count brings back the first state. The file has to match to the byte, so its formatting and
    // entry order count as well as the flags.
    ASSERT_EQ(Edit("frames 2\n"
                   "click Canvas/ByNumbersUi/ChangePaletteColorManager/IdTmp/More\n"
                   "click Canvas/ByNumbersUi/ChangePaletteColorManager/ChangeColorButton\n"
                   "frames 2\n"
                   "click Canvas/ByNumbersUi/ChangePaletteColorManager/ChangeColorButton\n"
                   "frames 2\n"
                   "click Canvas/ByNumbersUi/ChangePaletteColorManager/ChangeColorButton\n"
                   "frames 2\n"
                   "quit\n")
                  .status,
              0);
    EXPECT_EQ(Read(File("_palette.json")), before);
}

TEST_F(AuthoringScene, SavingWritesThePreviewWhereTheGalleryReadsItAndTheNumbersFile) {
    Use(1, "fish_color");
    CommandResult r = Edit("frames 3\nclick SavePreviewButton\nframes 2\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The preview does not go beside the asset but under Previews, in a folder named by the
    // collection id.
    const std::string preview = tmp.Path("content/Previews/1/fish_color.png");
    ASSERT_TRUE(fs::exists(preview));
    const std::string png = Read(preview);
    // The colour type is at index 25: 8 bytes of signature, 4 of chunk length, 4 of chunk name, 4
    // of width, 4 of height and 1 of bit depth come before it. The size check keeps that index
    // inside the string.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(static_cast<int>(png[25]), 2);  // colour type 2: 24-bit RGB, no alpha
    Engine::Image image;
    std::string why;
    ASSERT_TRUE(Engine::Png::Decode(png, image, why)) << why;
    EXPECT_EQ(image.width, 256);
    EXPECT_EQ(image.height, 256);
    // The corner shows the picture's background colour from the catalogue (#FFF4E0).
    const uint8_t* corner = image.pixels.data();
    // The first pixel is the top row's first one. A tolerance of 2 per channel allows for rounding
    // on the way through the renderer.
    EXPECT_NEAR(corner[0], 0xFF, 2);
    EXPECT_NEAR(corner[1], 0xF4, 2);
    EXPECT_NEAR(corner[2], 0xE0, 2);
    // Somewhere the line art is drawn through it.
    int dark = 0;
    // Pixels are stepped over by the decoded channel count, so the loops below read red, green and
    // blue at i, i + 1 and i + 2 whether or not the decoder adds a fourth channel.
    const size_t n = static_cast<size_t>(image.channels);
    // The condition adds 1 or 0 per pixel. Only red and green are tested, so a dark pixel with a
    // strong blue would count too.
    for (size_t i = 0; i + 2 < image.pixels.size(); i += n) dark += image.pixels[i] < 60 && image.pixels[i + 1] < 60;
    EXPECT_GT(dark, 200);
    // Neither the highlight of the selected number nor the labels show: only the line art's
    // edges are grey.
    int grey = 0;
    for (size_t i = 0; i + 2 < image.pixels.size(); i += n) {
        const int r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
        // Grey means a middle brightness with neighbouring channels less than 12 apart: 180, 185,
        // 178 counts, while the background 255, 244, 224 fails on its red alone.
        grey += r > 140 && r < 225 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
    }
    // The limit is 3 percent of the picture: 65536 * 3 / 100 = 1966 pixels. The order matters in
    // whole numbers, as 3 / 100 on its own would be 0.
    EXPECT_LT(grey, 256 * 256 * 3 / 100);
    Tintora::Coloring::NumbersData numbers;
    EXPECT_TRUE(Tintora::Coloring::NumbersFiles::LoadNumbers(File("_numbers.json"), numbers).ok());
    // The saved file holds exactly one entry per active layer.
    EXPECT_EQ(static_cast<int>(numbers.data.size()), Engine::VectorAsset::LoadFile(asset).asset.ActiveLayerCount());
}

TEST_F(AuthoringScene, LeavingWritesTheRecordFirstInTheXmlCatalogueKeepingTheAdLockAndEveryOtherEntry) {
    Use(1, "parrot_color");
    Tintora::Struct::Vindel::Data::Data shipped;
    // Read before the run, because Edit writes to this same path.
    ASSERT_TRUE(Engine::FromXmlString(Read(catalogue), "data", shipped).ok());
    // The script leaves with the back key instead of quit; leaving the scene this way is what
    // writes the record to the catalogue.
    CommandResult r = Edit("frames 3\nkey back\nframes 2\n");
    ASSERT_EQ(r.status, 0) << r.err;

    Tintora::Struct::Vindel::Data::Data written;
    ASSERT_TRUE(Engine::FromXmlString(Read(catalogue), "data", written).ok());
    ASSERT_EQ(written.items.size(), shipped.items.size());
    const auto& first = *written.items.front();
    EXPECT_EQ(first.itemName, "parrot_color");
    EXPECT_EQ(first.type, Tintora::Struct::ItemType::Ads);
    // Stays null when the shipped catalogue has no such picture. It is asserted below before it is
    // dereferenced.
    std::shared_ptr<Tintora::Struct::Vindel::Data::XmlItem> before;
    std::vector<std::string> othersBefore, othersAfter;
    // The records are compared as XML text, so any field that is written out counts, and so does
    // their order. With a shipped order of fox, parrot, lion the result must be parrot, fox, lion:
    // both lists then hold fox, lion.
    for (const auto& item : shipped.items) {
        if (item->itemName == "parrot_color")
            before = item;
        else
            othersBefore.push_back(Engine::ToXmlString(*item, "picture"));
    }
    // Index 0 is the edited record, which was checked above, so the others start at 1.
    for (size_t i = 1; i < written.items.size(); ++i)
        othersAfter.push_back(Engine::ToXmlString(*written.items[i], "picture"));
    EXPECT_EQ(othersAfter, othersBefore);
    ASSERT_TRUE(before);
    // The record is what the catalogue had: tags, marks, colour, flags measured from the scene.
    EXPECT_EQ(Engine::ToXmlString(first, "picture"), Engine::ToXmlString(*before, "picture"));
}

TEST_F(AuthoringScene, LeavingWritesTheRecordInPlaceInAJsonCatalogueAndANewCollectionGoesLast) {
    Use(1, "fish_color");
    // Replaces the XML path set by Use. Edit reads this field on each call, so both runs below
    // work on the JSON file.
    catalogue = tmp.Path("content/collections.json");
    WriteText(
        catalogue,
        R"({"apiVersion":3,"collections":[{"collectionId":1,"collectionName":"Animals","items":[)"
        R"({"itemName":"fox_color","categoryId":1,"type":1,"isOnline":false,"offset":0.0,"backIsImage":false,"rasterBack":false,"rasterFront":true,"backColorStr":"#FFF4E0"},)"
        R"({"itemName":"fish_color","categoryId":1,"type":1,"isOnline":true,"offset":0.5,"backIsImage":false,"rasterBack":false,"rasterFront":false,"backColorStr":"#E6F3FB"},)"
        R"({"itemName":"lion_color","categoryId":1,"type":0,"isOnline":false,"offset":0.0,"backIsImage":false,"rasterBack":false,"rasterFront":true,"backColorStr":""}]}]})");
    // The picture is the middle one of three records, so a writer that moved it to the front or
    // the end would show up in the order checks below. Its rasterFront starts as false and is the
    // one checked field of the record that has to change.
    ASSERT_EQ(Edit("frames 3\nkey back\nframes 2\n").status, 0);
    Tintora::Struct::Korvel::Collections c;
    ASSERT_TRUE(c.Load(catalogue).ok());
    ASSERT_EQ(c.collections.size(), 1u);
    const auto& items = c.collections[0]->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->itemName, "fox_color");
    EXPECT_EQ(items[1]->itemName, "fish_color");
    EXPECT_EQ(items[2]->itemName, "lion_color");
    EXPECT_EQ(items[1]->type, Tintora::Struct::ItemType::Ads);  // the ad lock stays
    EXPECT_TRUE(items[1]->isOnline);
    EXPECT_TRUE(items[1]->rasterFront);  // measured: the line art is shown
    EXPECT_EQ(items[1]->backColorStr, "#E6F3FB");
    EXPECT_FLOAT_EQ(items[1]->offset, 0.5f);
    EXPECT_EQ(c.apiVersion, 3);

    // The same picture under a collection the catalogue does not have yet.
    ASSERT_EQ(Edit("frames 2\nkey back\nframes 2\n", {"--collection", "7 sea life"}).status, 0);
    // The same object is loaded again, and the sizes below hold only if Load replaces the earlier
    // content instead of adding to it.
    ASSERT_TRUE(c.Load(catalogue).ok());
    ASSERT_EQ(c.collections.size(), 2u);
    EXPECT_EQ(c.collections[1]->collectionId, 7);
    EXPECT_EQ(c.collections[1]->collectionName, "Sea life");
    ASSERT_EQ(c.collections[1]->items.size(), 1u);
    // The record in the new collection starts as free: the ad lock of the same picture in
    // collection 1 is not carried over.
    EXPECT_EQ(c.collections[1]->items[0]->type, Tintora::Struct::ItemType::Free);
    // The picture is now in both collections; adding it to one does not take it out of the other.
    EXPECT_EQ(c.collections[0]->items.size(), 3u);
}

namespace {

// Centre of a named object's rect in a dump, in script coordinates.
bool FindRect(const Engine::Json& o, const std::string& name, float& x, float& y) {
    // The rect is x, y, width, height, so 10, 20, 40, 8 gives the centre 30, 24. An object with
    // the right name but no rect does not end the search, which goes on through its children. When
    // false is returned, x and y are as the caller left them.
    if (o.value("name", "") == name && o.contains("rect")) {
        x = o["rect"][0].get<float>() + o["rect"][2].get<float>() * 0.5f;
        y = o["rect"][1].get<float>() + o["rect"][3].get<float>() * 0.5f;
        return true;
    }
    if (o.contains("children"))
        for (const auto& c : o["children"])
            if (FindRect(c, name, x, y)) return true;
    return false;
}

// The first match in scene and root order wins, so a name used twice gives the earlier object.
bool FindInDump(const Engine::Json& dump, const std::string& name, float& x, float& y) {
    for (const auto& s : dump["scenes"])
        for (const auto& r : s["roots"])
            if (FindRect(r, name, x, y)) return true;
    return false;
}

// Position of the scrolled strip, taken as the centre of its Content object. A missing object is
// recorded as a failure and yields 0.
float ContentX(const Engine::Json& dump) {
    float x = 0, y = 0;
    EXPECT_TRUE(FindInDump(dump, "Content", x, y));
    return x;
}

}  // namespace

TEST_F(AuthoringScene, HoldingThePanButtonFramesThePreviewAndTheRecordKeepsTheFraming) {
    Use(1, "fish_color");
    const std::string layout = tmp.Path("layout.json");
    // This run only finds out where the button lies, because down and up take coordinates where
    // click takes a name.
    ASSERT_EQ(Edit("frames 2\ndump " + layout + "\nquit\n").status, 0);
    float x = 0, y = 0;
    ASSERT_TRUE(FindInDump(Dump(layout), "RightMoveCamButton", x, y));
    // The fraction is cut off, which moves the point by less than one unit from the button's
    // centre.
    const std::string at = std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    // A square picture frames sideways: its offset is the preview's x.
    CommandResult r = Edit("frames 2\ndown " + at + "\nframes 100\nup " + at + "\nframes 3\nkey back\nframes 2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Tintora::Struct::Vindel::Data::Data written;
    ASSERT_TRUE(Engine::FromXmlString(Read(catalogue), "data", written).ok());
    // The edited record is written first in an XML catalogue, so front() is the one to look at.
    ASSERT_EQ(written.items.front()->itemName, "fish_color");
    EXPECT_NEAR(written.items.front()->offset, 1.0f, 0.02f);
}

TEST_F(AuthoringScene, TheStripKeepsItsScrollPositionAcrossARefresh) {
    Use(2, "hamburger_color");  // nine numbers: more than the strip shows
    const std::string layout = tmp.Path("layout.json");
    ASSERT_EQ(Edit("frames 4\ndump " + layout + "\nquit\n").status, 0);
    float x = 0, y = 0;
    // Only y is used: it is the height at which the drag below runs along the strip.
    ASSERT_TRUE(FindInDump(Dump(layout), "NumbersScroll", x, y));
    const float startX = ContentX(Dump(layout));
    const std::string row = std::to_string(static_cast<int>(y));
    const std::string before = tmp.Path("before.json"), after = tmp.Path("after.json");
    // The drag goes 200 units to the left at constant height. The 90 frames after it let the strip
    // come to rest before the first dump, so a difference in the second dump comes from the
    // refresh and not from leftover motion.
    CommandResult r = Edit(
        "frames 4\n"
        "drag 420 " +
        row + " 220 " + row +
        " 0.3\n"
        "frames 90\n"
        "dump " +
        before +
        "\n"
        "click Canvas/ByNumbersUi/ChangePaletteColorManager/ChangeColorButton\n"
        "frames 6\n"
        "dump " +
        after +
        "\n"
        "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const float scrolled = ContentX(Dump(before));
    // Asks for a quarter of the drag's 200 units, so the check does not depend on the exact scroll
    // distance. It also keeps the next one meaningful: a strip that never moved would hold its
    // position trivially.
    EXPECT_LT(scrolled, startX - 50);  // the drag moved it
    EXPECT_NEAR(ContentX(Dump(after)), scrolled, 1.5f);
}

namespace {

// The text and the active state of the first object of this name.
bool FindObject(const Engine::Json& o, const std::string& name, const Engine::Json*& found) {
    // Hands back a pointer into the dump, not a copy. It is valid only as long as that Json object
    // lives and is not changed.
    if (o.value("name", "") == name) {
        found = &o;
        return true;
    }
    if (o.contains("children"))
        for (const auto& c : o["children"])
            if (FindObject(c, name, found)) return true;
    return false;
}

// Returns null when no object has the name. The dump has to be a variable that outlives the
// result; Object(Dump(path), name) would leave a dangling pointer.
const Engine::Json* Object(const Engine::Json& dump, const std::string& name) {
    const Engine::Json* found = nullptr;
    for (const auto& s : dump["scenes"])
        for (const auto& r : s["roots"])
            if (FindObject(r, name, found)) return found;
    return nullptr;
}

}  // namespace

TEST_F(AuthoringScene, TheTwoSwitchesSayWhatTheyAreSetToAndTheOverlaySwitchHidesTheHighlight) {
    Use(1, "fish_color");
    const std::string dump = tmp.Path("toggles.json");
    ASSERT_EQ(Edit("frames 2\nclick RandomizeToggle\nclick FrontToggle\nframes 2\ndump " + dump + "\nquit\n").status,
              0);
    const Engine::Json d = Dump(dump);
    const Engine::Json* random = Object(d, "RandomizeToggle");
    const Engine::Json* front = Object(d, "FrontToggle");
    const Engine::Json* meshes = Object(d, "FrontMeshesManager");
    // Stops the test before the three pointers are dereferenced.
    ASSERT_TRUE(random && front && meshes);
    // The caption is not on the switch itself but on its first child.
    EXPECT_EQ((*random)["children"][0].value("text", ""), "Random: off");
    EXPECT_EQ((*front)["children"][0].value("text", ""), "Overlay: off");
    // The default is true, so a dump without the active key fails here instead of passing as
    // hidden.
    EXPECT_FALSE(meshes->value("active", true));
}

TEST_F(AuthoringScene, ABrokenCatalogueIsLeftUntouched) {
    Use(1, "fish_color");
    // The tag is cut off before its end, so the text cannot be parsed as XML although it names the
    // very picture being edited.
    const std::string broken = "<data><picture name=\"fish_color\" category=\"1\"";
    WriteText(catalogue, broken);
    CommandResult r = Edit("frames 3\nkey back\nframes 2\n");
    // A catalogue that cannot be read does not turn leaving the scene into an error status.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(catalogue), broken);
    EXPECT_TRUE(fs::exists(File("_numbers.json")));  // the picture's own files are still written
}

TEST_F(AuthoringScene, AReadOnlyCatalogueIsNotReplaced) {
    Use(1, "fish_color");
    const std::string before = Read(catalogue);
    // Taking write permission off the file alone is a sharper test than it seems: on POSIX systems
    // a rename over a read-only file still succeeds, since only the folder's permissions count
    // there. The contents must stay the same whichever way the catalogue is written.
    fs::permissions(catalogue, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(Edit("frames 2\nkey back\nframes 2\n").status, 0);
    // Gives write access back so that no read-only file is left in the temporary folder.
    fs::permissions(catalogue, fs::perms::owner_all);
    EXPECT_EQ(Read(catalogue), before);
}

TEST_F(AuthoringScene, AnOutOfRangeMoveAndAPaletteInfoFileOfAnotherPictureChangeNothingAndCrashNothing) {
    Use(1, "fish_color");
    // A palette-info file of a two-colour picture: the scene falls back to first-appearance
    // order, and the move is checked against the file's own list.
    WriteText(File("_palette.json"), R"({"colors":[{"id":1,"isBlack":false},{"id":0,"isBlack":true}]})");
    // Read back from disk, so the comparison is with the bytes as stored.
    const std::string before = Read(File("_palette.json"));
    std::string script = "frames 2\n";
    // To number 3: inside the picture's four colours, outside the file's two entries.
    for (int i = 0; i < 2; ++i) script += "click Canvas/ByNumbersUi/NumbersSwapManager/To/More\n";
    script += "click Canvas/ByNumbersUi/NumbersSwapManager/SwapButton\nframes 2\nquit\n";
    // Status 0 is the check that the refused move did not bring the program down.
    ASSERT_EQ(Edit(script).status, 0);
    EXPECT_EQ(Read(File("_palette.json")), before);
}

TEST_F(AuthoringScene, APictureWithoutLayersOpensAndLeavesNoEmptyFiles) {
    Use(1, "fish_color");
    Engine::VectorAsset empty;
    // Only the canvas is set. Saving over the copied asset turns the picture into one without
    // layers, while its front raster and catalogue record stay.
    empty.canvas = {-5, -5, 10, 10};
    ASSERT_TRUE(empty.Save(asset).ok);
    ASSERT_EQ(Edit("frames 3\nkey back\nframes 2\n").status, 0);
    Tintora::Coloring::NumbersData numbers;
    // Both outcomes are accepted: no numbers file at all, or one that loads and holds no labels.
    if (fs::exists(File("_numbers.json"))) {
        ASSERT_TRUE(Tintora::Coloring::NumbersFiles::LoadNumbers(File("_numbers.json"), numbers).ok());
        EXPECT_TRUE(numbers.data.empty());
    }
}

TEST(AuthoringCommand, BadUsageIsReported) {
    // Status 2 stands for a command line that is incomplete, status 1 for a complete one whose
    // picture cannot be opened.
    EXPECT_EQ(RunStudio({"edit"}).status, 2);
    EXPECT_EQ(RunStudio({"edit", "x.asset"}).status, 2);  // no catalogue
    TempDir tmp;
    // The catalogue path does not exist either, yet the message has to name the picture.
    CommandResult r = RunStudio({"edit", tmp.Path("missing.asset"), "--catalogue", tmp.Path("c.xml"), "--headless"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.asset"), std::string::npos);
}
