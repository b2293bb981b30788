/*
 * Checks how the record of coloured and unlocked pictures is changed in memory, written to
 * cdata.cd and read back. The fixture gives a test its own data folder and builds catalogues that
 * load from it; the tests then call setters and compare the list order or the file's text. Damaged
 * files and failed writes are covered too: neither may lose what was there, in memory or on disk.
 * The last test works on a bare record without the fixture and holds the hand-written text against
 * the generic serializer's.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/Struct/Vindel/Categories.hpp"
#include "engine/storage/JsonSerializer.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

using namespace Tintora;
using Struct::ColoringMode;
using Struct::SavedData;
using Struct::Vindel::Categories;

namespace {

class SavedDataTest : public ::testing::Test {
protected:
    // A catalogue that has read its (absent) progress file, as after start-up.
    std::shared_ptr<Categories> Loaded() {
        auto items = std::make_shared<Categories>();
        items->LoadSavedData();
        return items;
    }
    std::string File() const { return CoreTest::Read(dir / "cdata.cd"); }

    // gtest builds a new fixture object for each test, so no test sees a cdata.cd written by
    // another.
    CoreTest::DataFolder dir;
};

// Gives names in list order, which is what the order tests compare. The collection is left out, so
// pictures of the same name in two collections look alike here.
std::vector<std::string> Names(const SavedData& data) {
    std::vector<std::string> names;
    for (const auto& c : data.coloredItems) names.push_back(c.itemName);
    return names;
}

}  // namespace

TEST_F(SavedDataTest, FileHoldsTheExactTextInKeyOrderAndReadsBack) {
    auto items = Loaded();
    items->SetFreeModeProgressItem(3, "cat_color", 40);
    items->SetByNumbersModeProgressItem(5, "dog_color", 7);
    items->SetItemWasFinished(3, "cat_color");
    items->SetUnlockedItem(5, "dog_color");
    items->SetReceivedData("2027-01-05");
    // The cat was coloured first, but marking it finished moved it behind the dog, so the dog is
    // written first. Finishing left the cat's progress at 40 and its mode at 2. Unlocking the dog
    // went to the separate list and did not move its coloured entry.
    EXPECT_EQ(File(),
              "{\"coloredItems\":["
              "{\"collectionId\":5,\"itemName\":\"dog_color\",\"byNumbersProgress\":7,\"freeModeProgress\":0,"
              "\"lastColoringMode\":1,\"wasFinished\":false,\"hasFreeMode\":false},"
              "{\"collectionId\":3,\"itemName\":\"cat_color\",\"byNumbersProgress\":0,\"freeModeProgress\":40,"
              "\"lastColoringMode\":2,\"wasFinished\":true,\"hasFreeMode\":false}],"
              "\"unlockedItems\":[{\"collectionId\":5,\"itemName\":\"dog_color\"}],"
              "\"lastReceivedDate\":\"2027-01-05\"}");

    // A second catalogue is built from the file, so the values below have been through the disk
    // and are not the ones just set.
    auto reread = Loaded();
    const SavedData& data = *reread->GetSavedData();
    EXPECT_EQ(Names(data), (std::vector<std::string>{"dog_color", "cat_color"}));
    EXPECT_EQ(reread->GetFreeModeItemProgress(3, "cat_color"), 40);
    EXPECT_TRUE(reread->HasFinishedItem(3, "cat_color"));
    EXPECT_TRUE(reread->IsByNumbersModeItemWasStarted(5, "dog_color"));
    EXPECT_FALSE(reread->IsFreeModeItemWasStarted(5, "dog_color"));
    EXPECT_EQ(data.GetColoredItem(5, "dog_color")->lastColoringMode, static_cast<int>(ColoringMode::ByNumbers));
    EXPECT_TRUE(data.HasUnlockedItem(5, "dog_color"));
    EXPECT_EQ(data.lastReceivedDate, "2027-01-05");
    // The two counts see the cat only: the dog is started, with 7, but not finished.
    EXPECT_EQ(reread->GetCompletedItemsCount(3), 1);
    EXPECT_EQ(reread->GetFinishedItemsCount(), 1);
}

TEST_F(SavedDataTest, EveryChangeMovesThePictureToTheEnd) {
    auto items = Loaded();
    items->SetFreeModeProgressItem(1, "a", 10);
    items->SetFreeModeProgressItem(1, "b", 10);
    items->SetFreeModeProgressItem(1, "a", 20);
    // Traced: "a" gives a; "b" gives a, b; the second change to "a" takes it from the front and
    // puts it last, giving b, a. There is still one entry for each picture.
    EXPECT_EQ(Names(*items->GetSavedData()), (std::vector<std::string>{"b", "a"}));
    items->SetItemFreeModeUnlocked(1, "b");
    EXPECT_EQ(Names(*items->GetSavedData()), (std::vector<std::string>{"a", "b"}));
    items->RefreshColoredItem(1, "a");
    EXPECT_EQ(Names(*items->GetSavedData()), (std::vector<std::string>{"b", "a"}));
    // A refresh sets the progress back to 0 but keeps the entry, which moves to the end like one
    // that was changed in another way.
    EXPECT_EQ(items->GetFreeModeItemProgress(1, "a"), 0);
    // Same name in another collection, or another case, is another picture.
    items->SetFreeModeProgressItem(2, "a", 5);
    items->SetFreeModeProgressItem(1, "A", 5);
    // The four are "b" and "a" in collection 1, "a" in collection 2 and "A" in collection 1. The
    // refreshed "a" still counts although its progress is 0.
    EXPECT_EQ(items->GetStartedItemsCount(), 4);
    // The free-mode values held are now 10, 0, 5 and 5, so 10 is found and 11 is not.
    EXPECT_TRUE(items->HasColoredItemWithProgress(10));
    EXPECT_FALSE(items->HasColoredItemWithProgress(11));
}

TEST_F(SavedDataTest, RefreshOfAnUnknownPictureWritesAndAddsNothing) {
    auto items = Loaded();
    ASSERT_FALSE(CoreTest::Exists(dir / "cdata.cd"));
    items->RefreshColoredItem(1, "nobody");
    // The file is written even though no entry matched: it goes from absent to the text of an
    // empty record.
    EXPECT_EQ(File(), "{\"coloredItems\":[],\"unlockedItems\":[],\"lastReceivedDate\":\"\"}");
}

TEST_F(SavedDataTest, UnlockingTwiceListsThePictureTwice) {
    auto items = Loaded();
    items->SetUnlockedItem(1, "a");
    items->SetUnlockedItem(1, "a");
    // The unlocked list keeps duplicates, so its size is no count of distinct pictures. The lookup
    // matches the collection as well as the name.
    EXPECT_EQ(items->GetSavedData()->unlockedItems.size(), 2u);
    EXPECT_TRUE(items->GetSavedData()->HasUnlockedItem(1, "a"));
    EXPECT_FALSE(items->GetSavedData()->HasUnlockedItem(2, "a"));
}

TEST_F(SavedDataTest, SettingARecordWritesOnlyWhenOneWasHeld) {
    auto items = std::make_shared<Categories>();
    // This catalogue has not called LoadSavedData, so it holds no record yet and taking the first
    // one must not touch the disk.
    items->SetSavedData(std::make_shared<SavedData>());
    EXPECT_FALSE(CoreTest::Exists(dir / "cdata.cd"));
    auto next = std::make_shared<SavedData>();
    // The entry is added to the bare record before the catalogue gets it, so finding it in the
    // file shows that SetSavedData did the writing.
    next->SetUnlockedItem(4, "x");
    items->SetSavedData(next);
    EXPECT_NE(File().find("\"itemName\":\"x\""), std::string::npos);
}

class DamagedSavedData : public SavedDataTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedSavedData, IsReportedKeptAsideAndOnlyReplacedByTheFirstChange) {
    // The text must be in place before Loaded() reads the folder. The parameter is the whole
    // content of the file.
    CoreTest::Write(dir / "cdata.cd", GetParam());
    Engine::LogCapture log;
    auto items = Loaded();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Error parse saved data json. "));
    EXPECT_EQ(items->GetStartedItemsCount(), 0);
    EXPECT_EQ(File(), GetParam());  // nothing written before a change
    EXPECT_FALSE(CoreTest::Exists(dir / "cdata.cd.bad"));

    // This change is what first overwrites the damaged file, so the original must be copied to the
    // .bad name by then.
    items->SetFreeModeProgressItem(1, "a", 3);
    EXPECT_EQ(CoreTest::Read(dir / "cdata.cd.bad"), GetParam());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, dir / "cdata.cd.bad"));
    EXPECT_NE(File().find("\"itemName\":\"a\""), std::string::npos);

    // Only the damaged original is kept aside, not the app's own later writes.
    items->SetFreeModeProgressItem(1, "b", 3);
    EXPECT_EQ(CoreTest::Read(dir / "cdata.cd.bad"), GetParam());
}

// The third text is valid JSON but an array, not an object, so a check of the syntax alone would
// let it through.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedSavedData,
                         ::testing::Values(std::string("{\"coloredItems\":[{\"collectionId\":1,"),  // truncated
                                           std::string("not json at all"), std::string("[1,2,3]")));

TEST_F(SavedDataTest, AFailedWriteIsLoggedKeptInMemoryAndRetriedAtTheNextChange) {
    auto items = Loaded();
    items->SetFreeModeProgressItem(1, "a", 10);
    const std::string folder = dir / "gone";
    // The path changes only after "a" is written, so the write for "b" is the one that fails.
    Engine::Application::SetPersistentDataPath(folder);  // a folder that does not exist
    Engine::LogCapture log;
    items->SetFreeModeProgressItem(1, "b", 20);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "cdata.cd"));
    EXPECT_EQ(items->GetStartedItemsCount(), 2);

    std::filesystem::create_directories(folder);
    // Each write carries the whole record. That is why the write for "c" also brings "b", whose
    // own write failed, and "a", which until now was saved only in the former folder.
    items->SetFreeModeProgressItem(1, "c", 30);
    const std::string text = CoreTest::Read(folder + "/cdata.cd");
    for (const char* name : {"\"a\"", "\"b\"", "\"c\""}) EXPECT_NE(text.find(name), std::string::npos) << name;
}

// The file is written without the generic serializer; both must give the same text.
TEST(SavedDataTextTest, DirectTextEqualsTheSerializersForAnyName) {
    SavedData data;
    EXPECT_EQ(data.ToJsonText(), Engine::ToJsonString(data));
    // The names cover quotes and backslashes, control characters, multi-byte letters, bytes that
    // are not valid UTF-8, DEL and the empty name, where two writers are likeliest to escape
    // differently.
    for (const std::string& name :
         {std::string("cat_color"), std::string("quote\"back\\slash"), std::string("tab\tnew\nline"),
          std::string("ünïcödé_color"), std::string("bad\xff\xfeutf8"), std::string("del\x7f"), std::string("")}) {
        data.SetFreeModeProgressItem(-3, name, 100);
        data.SetItemWasFinished(2147483647, name);
        // The smallest int is written as a subtraction because 2147483648 does not fit in an int
        // before the minus is applied. With the line above, both ends of the range are written as
        // ids.
        data.SetUnlockedItem(-2147483647 - 1, name);
    }
    data.lastReceivedDate = "05/01/2027 \"09:00\"";
    EXPECT_EQ(data.ToJsonText(), Engine::ToJsonString(data));
    SavedData back;
    ASSERT_TRUE(Engine::FromJsonString(data.ToJsonText(), back));
    EXPECT_EQ(back.coloredItems.size(), data.coloredItems.size());
    EXPECT_EQ(back.lastReceivedDate, data.lastReceivedDate);
}
