// The collection catalogue: its JSON form, its questions over the saved progress, insertion.
#include <gtest/gtest.h>

#include "app/core/Struct/Korvel/Collections.hpp"
#include "app/core/Struct/LibraryItem.hpp"
#include "engine/core/Log.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

using namespace Tintora::Struct;
using namespace Tintora::Struct::Korvel;

namespace {

std::shared_ptr<Item> Pic(const std::string& name, int collection, ItemType type = ItemType::Free) {
    auto item = std::make_shared<Item>(name);
    item->categoryId = collection;
    item->type = type;
    return item;
}

// The name is made from the id, so Coll(7, ...) is called "c7"; later tests compare these names to
// tell collections apart.
std::shared_ptr<Collection> Coll(int id, std::vector<std::shared_ptr<Item>> items,
                                 CollectionType type = CollectionType::Regular) {
    auto c = std::make_shared<Collection>(id, std::move(items));
    c->collectionName = "c" + std::to_string(id);
    c->info.type = type;
    return c;
}

void Finish(Collections& catalogue, int collectionId, const std::string& name) {
    catalogue.SetItemWasFinished(collectionId, name);
}

}  // namespace

// The whole text is compared, so field order, unset strings written as "" and enums written as
// numbers are all fixed by this test. Temporary is written as 2 and Ads as 1; renumbering either
// enum would change what saved files mean.
TEST(CollectionsTest, JsonTextHasTheFieldsInOrderAndReadsBack) {
    Collections catalogue;
    catalogue.apiVersion = 3;
    auto c = Coll(7, {Pic("fox", 7, ItemType::Ads)});
    c->info.type = CollectionType::Temporary;
    c->info.leftColorStr = "#FF0000";
    c->info.rightColorStr = "#00FF00";
    c->info.tempInfo.initiateDate = "2027-01-01";
    c->info.localizedNames.enName = "Animals";
    // 0.25 is exact in binary, so it prints as 0.25 with no trailing digits.
    c->items[0]->offset = 0.25f;
    c->items[0]->backColorStr = "#112233";
    catalogue.collections.push_back(c);

    const std::string text = catalogue.ToJsonText();
    EXPECT_EQ(
        text,
        R"({"apiVersion":3,"collections":[{"collectionId":7,"collectionName":"c7","info":{"type":2,"tempInfo":)"
        R"({"initiateDate":"2027-01-01","expirationDate":"","leftSubstrateStr":"","rightSubstrateStr":"",)"
        R"("leftFrameStr":"","rightFrameStr":"","leftTextStr":"","rightTextStr":""},"leftColorStr":"#FF0000",)"
        R"("rightColorStr":"#00FF00","localizedNames":{"ruName":"","enName":"Animals","esName":"","ptName":""}},)"
        R"("items":[{"itemName":"fox","categoryId":7,"type":1,"isOnline":false,"offset":0.25,"backIsImage":false,)"
        R"("rasterBack":false,"rasterFront":false,"backColorStr":"#112233"}]}]})");

    Collections back;
    ASSERT_TRUE(back.FromJsonText(text).ok());
    // Writing the parsed copy must give the same text again, which covers each field in it without
    // a separate check for every one.
    EXPECT_EQ(back.ToJsonText(), text);
    ASSERT_EQ(back.collections.size(), 1u);
    EXPECT_EQ(back.collections[0]->info.type, CollectionType::Temporary);
    EXPECT_EQ(back.collections[0]->items[0]->type, ItemType::Ads);
    // FromColor reads leftColorStr. "#FF0000" has no alpha pair, so alpha becomes 255.
    EXPECT_EQ(back.collections[0]->info.FromColor(), Engine::Color32(255, 0, 0, 255));
}

// A failed Load changes neither side: the collection already in memory stays and the broken file
// keeps its bytes. The error text contains the file name, so a log reader can find it.
TEST(CollectionsTest, BrokenFileIsReportedAndLeftAsItIs) {
    CoreTest::DataFolder folder;
    const std::string path = folder / "collections.json";
    CoreTest::Write(path, "{\"collections\":[");
    Collections catalogue;
    catalogue.collections.push_back(Coll(1, {}));
    const auto r = catalogue.Load(path);
    EXPECT_EQ(r.status, Engine::ParseStatus::ParseError);
    EXPECT_NE(r.error.find("collections.json"), std::string::npos);
    EXPECT_EQ(catalogue.collections.size(), 1u);
    EXPECT_EQ(CoreTest::Read(path), "{\"collections\":[");
    // A file that does not exist gives Empty, not ParseError, so callers can tell a first start
    // from a damaged file.
    EXPECT_EQ(catalogue.Load(folder / "none.json").status, Engine::ParseStatus::Empty);

    // Saving replaces the broken text, and a second object reads the file back, so the result
    // cannot come from what is still in memory.
    ASSERT_TRUE(catalogue.Save(path));
    Collections again;
    EXPECT_TRUE(again.Load(path).ok());
    EXPECT_EQ(again.collections.size(), 1u);
}

// Dropping a picture does not fail the parse: ok() holds, "fox" stays, and "../../etc" and the
// empty name cost one warning each. The text also leaves out most fields, which the reader
// accepts.
TEST(CollectionsTest, UnsafePictureNamesAreLeftOutWithAWarning) {
    Engine::LogCapture log;
    Collections catalogue;
    ASSERT_TRUE(catalogue
                    .FromJsonText(R"({"apiVersion":1,"collections":[{"collectionId":1,"items":[)"
                                  R"({"itemName":"../../etc"},{"itemName":"fox"},{"itemName":""}]}]})")
                    .ok());
    ASSERT_EQ(catalogue.collections[0]->items.size(), 1u);
    EXPECT_EQ(catalogue.collections[0]->items[0]->itemName, "fox");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);
}

// The fallback is white here, while Item::backColor falls back to black. A text never set, such as
// the left substrate's, counts as one that does not parse. "#00000080" is valid and gives alpha
// 128.
TEST(CollectionsTest, ColourTextsThatDoNotParseGiveOpaqueWhite) {
    CollectionInfo info;
    info.leftColorStr = "not a colour";
    info.rightColorStr = "#00000080";
    info.tempInfo.leftFrameStr = "#zz";
    info.tempInfo.rightTextStr = "#0000FF";
    EXPECT_EQ(info.FromColor(), Engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(info.ToColor(), Engine::Color32(0, 0, 0, 128));
    EXPECT_EQ(info.tempInfo.LeftFrameColor(), Engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(info.tempInfo.RightTextColor(), Engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(info.tempInfo.LeftSubstrateColor(), Engine::Color32(255, 255, 255, 255));
    // Parsed once: a later change of the text does not show.
    info.leftColorStr = "#000000";
    EXPECT_EQ(info.FromColor(), Engine::Color32(255, 255, 255, 255));
}

// An index inside the list puts the new entry before the one now at that place. With two entries,
// 2 equals the size and appends; 5 is past the end and -1 is negative, and both append as well
// instead of failing.
TEST(CollectionsTest, InsertItemAndInsertCollectionPlaceBySiblingIndex) {
    struct Case {
        int sibling;
        std::vector<std::string> expected;
    };
    for (const Case& k : std::vector<Case>{{0, {"x", "a", "b"}},
                                           {1, {"a", "x", "b"}},
                                           {2, {"a", "b", "x"}},
                                           {5, {"a", "b", "x"}},
                                           {-1, {"a", "b", "x"}}}) {
        // Built anew in each round, so that an insertion from the round before does not shift the
        // positions.
        Collection c(1, {Pic("a", 1), Pic("b", 1)});
        c.InsertItem(Pic("x", 1), k.sibling);
        std::vector<std::string> names;
        for (auto& i : c.items) names.push_back(i->itemName);
        EXPECT_EQ(names, k.expected) << "sibling " << k.sibling;
        EXPECT_TRUE(c.HasItem("x"));
        EXPECT_FALSE(c.HasItem("y"));

        Collections catalogue;
        catalogue.collections = {Coll(10, {}), Coll(20, {})};
        catalogue.InsertCollection(Coll(99, {}), k.sibling);
        std::vector<std::string> ids;
        for (auto& col : catalogue.collections) ids.push_back(col->collectionName);
        std::vector<std::string> expectedIds;
        // Turns the picture letters into collection names so that one table serves both
        // insertions. For sibling 1, a, x, b becomes c10, c99, c20.
        for (auto& n : k.expected) expectedIds.push_back(n == "a" ? "c10" : n == "b" ? "c20" : "c99");
        EXPECT_EQ(ids, expectedIds) << "sibling " << k.sibling;
        // The expected value is the place where "c99" really stands, so for siblings 5 and -1 it
        // is 2, not the index passed in.
        EXPECT_EQ(catalogue.GetCollectionSiblingId(99),
                  static_cast<int>(std::find(ids.begin(), ids.end(), "c99") - ids.begin()));
    }
}

TEST(CollectionsTest, LookupsByIdAndName) {
    Collections catalogue;
    // Two collections share id 2 on purpose: lookups by id must settle on the first, at index 1.
    catalogue.collections = {Coll(1, {Pic("a", 1)}), Coll(2, {Pic("b", 2)}), Coll(2, {Pic("c", 2)})};
    EXPECT_EQ(catalogue.GetCollectionById(2), catalogue.collections[1]);
    EXPECT_EQ(catalogue.GetCollectionById(3), nullptr);
    EXPECT_EQ(catalogue.GetCollectionSiblingId(3), -1);
    EXPECT_EQ(catalogue.GetCollectionName(1), "c1");
    EXPECT_EQ(catalogue.GetCollectionName(9), "");
    EXPECT_EQ(catalogue.FindItem(2, "b"), catalogue.collections[1]->items[0]);
    auto bare = catalogue.FindItem(2, "c");  // only the first collection of an id is searched
    EXPECT_EQ(bare->itemName, "c");
    EXPECT_EQ(bare->categoryId, 0);
    // The real "c" sits in the second collection with id 2, so the lookup gives a new record and
    // not that one.
    EXPECT_NE(bare, catalogue.collections[2]->items[0]);
    EXPECT_EQ(catalogue.FindItem(7, "z")->itemName, "z");

    // The collection's name is taken from the argument: the collection itself is called "c1", yet
    // the library item shows "1 animals".
    LibraryItem library(*catalogue.collections[0]->items[0], 1, "1 animals");
    EXPECT_EQ(library.itemName, "a");
    EXPECT_EQ(library.collectionId, 1);
    EXPECT_EQ(library.collectionName, "1 animals");
}

// Progress is loaded before anything is marked as finished. Collection 1 counts as complete once
// both "a" and "b" are finished, and the first uncompleted one is found in list order, so the
// answer moves from index 0 to index 1.
TEST(CollectionsTest, CompletionFollowsTheSavedProgress) {
    CoreTest::DataFolder folder;
    Collections catalogue;
    catalogue.LoadSavedData();
    catalogue.collections = {Coll(1, {Pic("a", 1), Pic("b", 1)}), Coll(2, {Pic("c", 2)})};
    EXPECT_FALSE(catalogue.IsComplete(1));
    EXPECT_EQ(catalogue.GetFirstUncompletedCollection(), catalogue.collections[0]);
    Finish(catalogue, 1, "a");
    Finish(catalogue, 1, "b");
    EXPECT_TRUE(catalogue.IsComplete(1));
    EXPECT_EQ(catalogue.GetCompletedCollectionsCount(), 1);
    EXPECT_EQ(catalogue.GetFirstUncompletedCollection(), catalogue.collections[1]);
    Finish(catalogue, 2, "c");
    EXPECT_EQ(catalogue.GetCompletedCollectionsCount(), 2);
    EXPECT_EQ(catalogue.GetFirstUncompletedCollection(), catalogue.collections[1]);  // all complete: the last
    EXPECT_EQ(Collections().GetFirstUncompletedCollection(), nullptr);
}

// Each collection but the last fails for its own reason: id 0 is left out although its picture is
// free, 1 has only Ads pictures, 2 is temporary and 3 is empty. In 4 only "free" qualifies, since
// Premium is refused here, unlike in Categories.
TEST(CollectionsTest, FreshDailyPicIsAFreePictureOfARegularCollection) {
    Collections catalogue;
    catalogue.collections = {
        Coll(0, {Pic("zero", 0)}),
        Coll(1, {Pic("ad1", 1, ItemType::Ads), Pic("ad2", 1, ItemType::Ads)}),
        Coll(2, {Pic("temp", 2)}, CollectionType::Temporary),
        Coll(3, {}),
        Coll(4, {Pic("ad3", 4, ItemType::Ads), Pic("free", 4), Pic("premium", 4, ItemType::Premium)}),
    };
    for (int run = 0; run < 50; ++run) {
        int id = 0;
        std::string name;
        ASSERT_TRUE(catalogue.GetFreshDailyPic(id, name));
        EXPECT_EQ(id, 4);
        EXPECT_EQ(name, "free");
    }
    // Removing collection 4 leaves no candidate. The search must then end and return false, with
    // the outputs 5 and "x" replaced by -1 and an empty name; Categories reports -10 in the same
    // case.
    catalogue.collections.pop_back();
    int id = 5;
    std::string name = "x";
    EXPECT_FALSE(catalogue.GetFreshDailyPic(id, name));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(name, "");
    EXPECT_FALSE(Collections().GetFreshDailyPic(id, name));
}
