/*
 * Checks how page and picture XML become a catalogue of pages that share picture records, and how
 * the local loader chooses between cached and shipped files. Tests that look at pages read the
 * tags first and the data second, because pictures are placed on pages by title. The lower half
 * works through XmlLoader on a test folder, with shipped copies under content/ and cached ones
 * beside it. Records are held by shared pointers, so several checks compare pointers rather than
 * contents.
 */
#include <gtest/gtest.h>

#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

using namespace Tintora;
using CoreTest::Page;
using CoreTest::Picture;
using Remote::XmlLoader;
using Struct::ItemType;
using Struct::Vindel::Categories;

namespace {

// Keeps order and duplicates, so one comparison checks which pictures are listed, where they stand
// and how often.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Struct::Vindel::Data::XmlItem>>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->itemName);
    return names;
}

// Two pages carry the number 0. GetCollectionName(0) is expected to give "my", the earlier of
// them, so the order of this list matters.
const std::vector<Page> kPages = {{"my", 0}, {"animals", 1}, {"food", 2}, {"community", 0}};

}  // namespace

// On "animals" the orders are dog 1, fish 3, cat 5 and fish 9, so fish is listed twice, once for
// each of its tags. On "food" apple has 0 and comes first; cat and cake both have 2 and keep their
// file order, which calls for a stable sort.
TEST(CatalogueTest, PagesListTheirPicturesByOrderWithFileOrderForTies) {
    Engine::LogCapture log;
    Categories catalogue;
    ASSERT_TRUE(catalogue.DeserializationTags(CoreTest::TagsXml(kPages)));
    ASSERT_TRUE(catalogue.DeserializationData(CoreTest::DataXml({
        {"cat_color", 1, {{"animals", 5}, {"food", 2}}},  // two pages, a place by order on each
        {"dog_color", 1, {{"animals", 1}}},
        {"cake_color", 2, {{"food", 2}}},     // same order as cat on "food": file order holds
        {"lost_color", 2, {{"nowhere", 0}}},  // no such page: only in allItems
        {"fish_color", 1, {{"animals", 3}, {"animals", 9}}},
        {"apple_color", 2, {{"food", 0}}},
    })));
    EXPECT_TRUE(log.Contains("DeserializationTags: Categories count - 4"));
    EXPECT_TRUE(log.Contains("DeserializationData: Items count - 6"));

    // An assertion, not an expectation, because the lines below index up to categories[3] and
    // would read out of bounds on a shorter list.
    ASSERT_EQ(catalogue.categories.size(), 4u);
    const auto& animals = *catalogue.categories[1];
    EXPECT_EQ(animals.categoryTitle, "animals");
    EXPECT_EQ(animals.tabId, 1);
    EXPECT_EQ(animals.categoryId, 1);
    EXPECT_EQ(Names(animals.items), (std::vector<std::string>{"dog_color", "fish_color", "cat_color", "fish_color"}));
    EXPECT_EQ(Names(catalogue.categories[2]->items),
              (std::vector<std::string>{"apple_color", "cat_color", "cake_color"}));
    EXPECT_TRUE(catalogue.categories[0]->isMyGallery);
    EXPECT_TRUE(catalogue.categories[3]->isCommunity);
    EXPECT_FALSE(catalogue.categories[1]->isMyGallery || catalogue.categories[1]->isCommunity);
    EXPECT_EQ(catalogue.CategoriesDictionary.at("food"), 2);
    EXPECT_EQ(Names(catalogue.allItems), (std::vector<std::string>{"cat_color", "dog_color", "cake_color", "lost_color",
                                                                   "fish_color", "apple_color"}));
    // One record per picture, shared by every page that lists it.
    EXPECT_EQ(animals.items[2], catalogue.categories[2]->items[1]);

    EXPECT_EQ(catalogue.GetCollectionName(2), "food");
    EXPECT_EQ(catalogue.GetCollectionName(0), "my");
    // An unknown number gives an empty string, so callers need no check before using the result as
    // text.
    EXPECT_EQ(catalogue.GetCollectionName(42), "");
}

// No tags are read here, so the catalogue has no pages; the pictures must still reach allItems.
// The second picture gives only name, category and type, which shows the defaults for the rest.
TEST(CatalogueTest, PictureAttributesAndTypesAreRead) {
    Categories catalogue;
    ASSERT_TRUE(catalogue.DeserializationData(
        "<data><picture name=\"p_color\" category=\"3\" type=\"Ads\" online=\"true\" offset=\"-1.25\" back=\"true\" "
        "raster_back=\"true\" raster_front=\"false\" color32=\"#FF000080\" new=\"true\" special=\"true\">"
        "<tags><tag name=\"x\" /></tags></picture>"
        "<picture name=\"q_color\" category=\"3\" type=\"Premium\" /></data>"));
    ASSERT_EQ(catalogue.allItems.size(), 2u);
    const auto& p = *catalogue.allItems[0];
    EXPECT_EQ(p.type, ItemType::Ads);
    // raster_front is present with the value "false", so this also checks that the attribute's
    // text is read and not merely its presence.
    EXPECT_TRUE(p.isOnline && p.backIsImage && p.rasterBack && !p.rasterFront && p.isNew && p.special);
    // -1.25 has an exact binary form, so comparing floats with plain equality is sound.
    EXPECT_EQ(p.offset, -1.25f);
    EXPECT_EQ(p.tags.tag.at(0).order, 0);  // absent order
    // With eight hex digits the last pair is alpha: "#FF000080" gives red 255, green 0, blue 0 and
    // alpha 0x80, which is 128.
    EXPECT_EQ(p.backColor(), Engine::Color32(255, 0, 0, 128));
    EXPECT_EQ(catalogue.allItems[1]->type, ItemType::Premium);
    EXPECT_EQ(catalogue.allItems[1]->backColor(), Engine::Color32(0, 0, 0, 255));  // no colour given
}

TEST(CatalogueTest, BackColorOfTextThatIsNoColourIsOpaqueBlack) {
    // The texts fail in different ways: nothing at all, too few digits, no hash sign, and the
    // right length with letters that are not hex digits.
    for (const char* text : {"", "#12", "banana", "#GGGGGG"}) {
        Struct::Item item;
        item.backColorStr = text;
        EXPECT_EQ(item.backColor(), Engine::Color32(0, 0, 0, 255)) << text;
    }
}

struct NameCase {
    std::string name;
    bool safe;
    // gtest finds this friend by argument lookup and uses it to print the parameter. The quotes
    // keep the empty name visible in test output.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << "\"" << c.name << "\""; }
};

class PictureNames : public ::testing::TestWithParam<NameCase> {};

// Each name is loaded next to "ok_color", so a refused name must cost only its own record and not
// the whole file.
TEST_P(PictureNames, UnsafeNamesAreLeftOutWithAWarningNamingThem) {
    const NameCase c = GetParam();
    EXPECT_EQ(Categories::IsSafeName(c.name), c.safe);

    Engine::LogCapture log;
    Categories catalogue;
    ASSERT_TRUE(catalogue.DeserializationTags(CoreTest::TagsXml({{"animals", 1}})));
    Struct::Vindel::Data::Data data;
    for (const std::string& name : {std::string("ok_color"), c.name}) {
        auto item = std::make_shared<Struct::Vindel::Data::XmlItem>(name);
        item->categoryId = 1;
        // Both pictures have order 1 on the page, so a tie keeps "ok_color" first when both are
        // accepted.
        item->tags.tag.emplace_back("animals", 1);
        data.items.push_back(item);
    }
    // Written through the serializer so that every byte reaches the file as the host sent it.
    ASSERT_TRUE(catalogue.DeserializationData(Engine::ToXmlString(data, "data")));
    if (c.safe) {
        EXPECT_EQ(catalogue.allItems.size(), 2u);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    } else {
        EXPECT_EQ(Names(catalogue.allItems), std::vector<std::string>{"ok_color"});
        EXPECT_EQ(Names(catalogue.categories[0]->items), std::vector<std::string>{"ok_color"});
        // The refused record must also be gone from structure.items, not just from allItems and
        // the page's list.
        EXPECT_EQ(catalogue.structure.items.size(), 1u);
        // The warning has to quote the name. For the empty name the search is for two quote marks
        // in a row, which an unquoted message would not contain.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"" + c.name + "\""));
    }
}

// A single dot inside a name is allowed, as in "cat.v2_color". Refused are a leading dot, two dots
// in a row, either kind of slash, and the empty name.
INSTANTIATE_TEST_SUITE_P(Names, PictureNames,
                         ::testing::Values(NameCase{"cat_color", true}, NameCase{"cat.v2_color", true},
                                           NameCase{"a/b", false}, NameCase{"a\\b", false}, NameCase{"../cdata", false},
                                           NameCase{"x..y", false}, NameCase{".hidden", false}, NameCase{"", false}));

// The length 3 is needed: built from the literal alone, the string would stop at the NUL and
// become plain "a", which tests nothing.
TEST(CatalogueTest, NulInANameIsRefused) { EXPECT_FALSE(Categories::IsSafeName(std::string("a\0b", 3))); }

// A known picture comes back as the catalogue's own record, hence the pointer comparison. An
// unknown one gives a new record instead of null, holding the name asked for but categoryId 0
// rather than the 4 passed in. A caller can tell a miss by that, not by a null check.
TEST(CatalogueTest, FindItemOfAnUnknownPictureIsABareFreeRecord) {
    Categories catalogue;
    ASSERT_TRUE(catalogue.DeserializationData(CoreTest::DataXml({{"cat_color", 4, {}, "Ads"}})));
    EXPECT_EQ(catalogue.FindItem(4, "cat_color"), catalogue.allItems[0]);
    auto unknown = catalogue.FindItem(4, "ghost_color");
    EXPECT_EQ(unknown->itemName, "ghost_color");
    EXPECT_EQ(unknown->categoryId, 0);
    EXPECT_EQ(unknown->type, ItemType::Free);
}

// To be picked, a picture must be enabled, not of type Ads and without progress. Premium does not
// exclude it, which is why "fresh_color" has that type.
TEST(CatalogueTest, FreshDailyPictureIsEnabledNotAdLockedAndUntouched) {
    CoreTest::DataFolder dir;
    Categories catalogue;
    catalogue.LoadSavedData();
    ASSERT_TRUE(catalogue.DeserializationData(CoreTest::DataXml({{"ads_color", 1, {}, "Ads"},
                                                                 {"started_color", 1, {}},
                                                                 {"off_color", 1, {}},
                                                                 {"fresh_color", 1, {}, "Premium"}})));
    int id = 0;
    std::string name = "x";
    EXPECT_FALSE(catalogue.GetFreshDailyPic(id, name));  // nothing enabled yet
    // A miss overwrites both outputs, here 0 and "x", with -10 and an empty name, so no earlier
    // value can be mistaken for a pick.
    EXPECT_EQ(id, -10);
    EXPECT_EQ(name, "");
    // Three pictures are now enabled. "ads_color" drops out by its type and "started_color" by the
    // progress set on the next line, which leaves "fresh_color" alone.
    for (const auto& item : catalogue.allItems) item->enabled = item->itemName != "off_color";
    catalogue.SetFreeModeProgressItem(1, "started_color", 5);
    // Repeated so that a pick that varies from call to call would have many chances to show a
    // wrongly accepted picture.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(catalogue.GetFreshDailyPic(id, name));
        EXPECT_EQ(name, "fresh_color");
        EXPECT_EQ(id, 1);
    }
}

// SetUp writes only the shipped copies. A test adds cached files of the same names at the top of
// the folder when it needs them, so the page title "shipped" or "cached" tells which copy was
// read.
class LocalCatalogue : public ::testing::Test {
protected:
    CoreTest::DataFolder dir;
    std::string shippedTags = CoreTest::TagsXml({{"shipped", 1}});
    std::string shippedData = CoreTest::DataXml({{"s_color", 1, {{"shipped", 0}}}});
    void SetUp() override {
        CoreTest::Write(dir / "content/my_tags.xml", shippedTags);
        CoreTest::Write(dir / "content/my_data.xml", shippedData);
    }
};

TEST_F(LocalCatalogue, WithoutCachedFilesTheShippedCopiesBuildTheGallery) {
    auto catalogue = XmlLoader::LoadLocalItemsData(false);
    ASSERT_EQ(catalogue->categories.size(), 1u);
    EXPECT_EQ(catalogue->categories[0]->categoryTitle, "shipped");
    EXPECT_EQ(Names(catalogue->categories[0]->items), std::vector<std::string>{"s_color"});
}

// The two files fall back separately: the page comes from the cached tags and the picture from the
// shipped data. "s_color" is tagged "shipped", a page that the cached tags do not list, so the
// check looks at allItems and not at a page.
TEST_F(LocalCatalogue, CachedFilesWinAndABrokenOneFallsBackToItsShippedCopy) {
    CoreTest::Write(dir / "my_tags.xml", CoreTest::TagsXml({{"cached", 1}}));
    CoreTest::Write(dir / "my_data.xml", "<data><picture name=");
    Engine::LogCapture log;
    auto catalogue = XmlLoader::LoadLocalItemsData(false);
    EXPECT_EQ(catalogue->categories.at(0)->categoryTitle, "cached");
    EXPECT_EQ(Names(catalogue->allItems), std::vector<std::string>{"s_color"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, dir / "my_data.xml"));
}

// Valid XML that lists no page or no picture blanks the gallery offline like a broken file would.
class CachedCatalogueListingNothing : public LocalCatalogue,
                                      public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// Only one cached file is written in each case; the other has no cached copy and comes from
// content/. The useless file is renamed with ".bad" added and its text unchanged, so the next
// start no longer finds it under its old name.
TEST_P(CachedCatalogueListingNothing, FallsBackToTheShippedCopyAndIsKeptAside) {
    const auto [file, text] = GetParam();
    CoreTest::Write(dir / file, text);
    Engine::LogCapture log;
    auto catalogue = XmlLoader::LoadLocalItemsData(false);
    ASSERT_EQ(catalogue->categories.size(), 1u);
    EXPECT_EQ(catalogue->categories[0]->categoryTitle, "shipped");
    EXPECT_EQ(Names(catalogue->categories[0]->items), std::vector<std::string>{"s_color"});
    // Exactly one error, because the shipped copies must load without a complaint of their own.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, dir / file));
    EXPECT_FALSE(CoreTest::Exists(dir / file));
    EXPECT_EQ(CoreTest::Read(dir / (std::string(file) + ".bad")), text);
}

// The last case does list a picture, but its name is refused. What counts is what remains after
// unsafe names are dropped: one picture less one leaves none, so the file is treated like an empty
// one.
INSTANTIATE_TEST_SUITE_P(Files, CachedCatalogueListingNothing,
                         ::testing::Values(std::make_pair("my_tags.xml", "<?xml version=\"1.0\"?><tags></tags>"),
                                           std::make_pair("my_tags.xml", "<tags/>"),
                                           std::make_pair("my_data.xml", "<?xml version=\"1.0\"?><data></data>"),
                                           std::make_pair("my_data.xml",
                                                          "<data><picture name=\"../up\" category=\"1\"/></data>")));

// Both shipped files fail, one cut short and one missing, and nothing is cached. The loader still
// returns a catalogue object, so callers get empty lists rather than null.
TEST_F(LocalCatalogue, NothingReadableGivesAnEmptyCatalogueAndAnError) {
    CoreTest::Write(dir / "content/my_tags.xml", "<tags>");
    std::filesystem::remove(dir / "content/my_data.xml");
    Engine::LogCapture log;
    auto catalogue = XmlLoader::LoadLocalItemsData(false);
    EXPECT_TRUE(catalogue->categories.empty());
    EXPECT_TRUE(catalogue->allItems.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "incomplete"));
}

// The ordinary shipped copies are in the folder as well, so the title "test" proves that the flag
// chose the other pair. Test data without pictures does not make the loader drop the page.
TEST_F(LocalCatalogue, TestStructReadsTheTestCopies) {
    CoreTest::Write(dir / "content/my_tags_test.xml", CoreTest::TagsXml({{"test", 1}}));
    CoreTest::Write(dir / "content/my_data_test.xml", CoreTest::DataXml({}));
    EXPECT_EQ(XmlLoader::LoadLocalItemsData(true)->categories.at(0)->categoryTitle, "test");
}

// A reload builds new records and never updates old ones. Code that holds a picture or page across
// a reload keeps a valid object, but must look it up again to see the new catalogue's state.
TEST_F(LocalCatalogue, ReloadReplacesRecordsWhileOldHoldersKeepTheirs) {
    auto first = XmlLoader::LoadLocalItemsData(false);
    std::shared_ptr<Struct::Item> held = first->FindItem(1, "s_color");
    std::shared_ptr<Struct::Vindel::Category> page = first->categories[0];
    held->enabled = true;
    // Drops the catalogue's own references. From here held and page alone keep their objects
    // alive, and page still points to the same picture record as held.
    first.reset();  // the app object replaces its catalogue

    auto second = XmlLoader::LoadLocalItemsData(false);
    EXPECT_EQ(held->itemName, "s_color");
    EXPECT_EQ(page->items.at(0), held);
    // held is still alive, so its address cannot have been reused, and different pointers do mean
    // different records.
    EXPECT_NE(second->FindItem(1, "s_color"), held);
    // The flag was set on the old record in memory, so it does not carry over to the new one.
    EXPECT_FALSE(second->FindItem(1, "s_color")->enabled);
}
