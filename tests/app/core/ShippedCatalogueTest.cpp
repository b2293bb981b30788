// The catalogue shipped in assets/content: the app reads it, every picture it names ships, and
// the content catalogue the local host serves matches the files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CoreTestSupport.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/net/Digest.hpp"
#include "engine/storage/ColorUtility.hpp"

namespace {

namespace fs = std::filesystem;
using Tintora::Utils::Pathes;

struct Listed {
    int collectionId;
    std::string name;
};

// The pictures the app ships, as the import list names them.
std::vector<Listed> ContentList() {
    std::vector<Listed> out;
    // The list lies beside the assets folder, not in it, so the path steps up one level first.
    std::istringstream lines(CoreTest::Read((fs::path(Pathes::AssetsFolder()) / "../tools/content-list.txt").string()));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string cid, name;
        // The order matters: cid[0] is read only once both fields were extracted. Blank lines fail
        // the extraction and lines starting with # are dropped. For example "3 cat_color" becomes
        // {3, "cat_color"}, and further fields on the line are ignored.
        if (!(fields >> cid >> name) || cid[0] == '#') continue;
        out.push_back({std::stoi(cid), name});
    }
    return out;
}

class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        Pathes::SetContentRoot({});  // the shipped folder, not the fixture's
        content = Pathes::ContentRoot();
        // gtest does not run the test body after a fatal failure in SetUp, so the tests can use
        // both documents without checking them again.
        ASSERT_TRUE(tags.load_file((content + "/my_tags.xml").c_str())) << content;
        ASSERT_TRUE(data.load_file((content + "/my_data.xml").c_str())) << content;
    }

    std::string File(const std::string& key) const { return content + "/" + key; }

    CoreTest::DataFolder folder;  // empty: nothing cached, so the shipped copies are read
    std::string content;
    pugi::xml_document tags, data;
};

TEST_F(ShippedCatalogue, TheAppBuildsEveryPageAndPictureFromIt) {
    auto catalogue = Tintora::Remote::XmlLoader::LoadLocalItemsData(false);
    const std::vector<Listed> listed = ContentList();
    // Without this an empty list and an empty catalogue would agree, and the loops below would
    // pass without checking a picture.
    ASSERT_FALSE(listed.empty());
    // Equal sizes catch a picture that the list does not name; the loop after it catches a listed
    // one that the catalogue lacks.
    ASSERT_EQ(catalogue->allItems.size(), listed.size());
    for (const Listed& l : listed) {
        auto item = catalogue->FindItem(l.collectionId, l.name);
        EXPECT_EQ(item->categoryId, l.collectionId) << l.name << " is not in the catalogue";
    }

    // Checked first because at() throws on a missing key, which would hide the name of the page
    // that is absent.
    ASSERT_TRUE(catalogue->CategoriesDictionary.count("my"));
    ASSERT_TRUE(catalogue->CategoriesDictionary.count("community"));
    EXPECT_TRUE(catalogue->categories[catalogue->CategoriesDictionary.at("my")]->isMyGallery);
    EXPECT_TRUE(catalogue->categories[catalogue->CategoriesDictionary.at("community")]->isCommunity);
    // The set keeps each collection id once, so a page is checked once however many pictures it
    // has.
    std::set<int> themes;
    for (const Listed& l : listed) themes.insert(l.collectionId);
    for (int cid : themes) {
        // The title is the link between the two: the id gives the title, and the title gives the
        // page's index in categories.
        const std::string title = catalogue->GetCollectionName(cid);
        ASSERT_FALSE(title.empty()) << "no page for collection " << cid;
        const auto& page = catalogue->categories[catalogue->CategoriesDictionary.at(title)];
        EXPECT_FALSE(page->items.empty()) << title;
    }

    // Every page title in all four languages; every attribute written, none left to a default.
    size_t pages = 0;
    // Read from the raw XML, since the parsed catalogue would no longer show whether a value was
    // written or filled in. pugixml gives an empty string for a missing attribute, so a missing
    // one and an empty one both fail.
    for (pugi::xml_node tag : tags.document_element().children("tag")) {
        ++pages;
        for (const char* a : {"en", "ru", "es", "pt", "categoryId", "main"})
            EXPECT_FALSE(std::string(tag.attribute(a).value()).empty()) << tag.text().get() << " lacks " << a;
    }
    // Each tag element must have become exactly one page, neither dropped nor added to.
    EXPECT_EQ(pages, catalogue->categories.size());

    size_t free = 0, ads = 0, online = 0, twoPages = 0;
    for (const auto& item : catalogue->allItems) {
        EXPECT_NE(item->itemName.find("_color"), std::string::npos) << item->itemName;
        // Counts every type other than Ads, so free and ads together make up the whole catalogue.
        free += item->type != Tintora::Struct::ItemType::Ads;
        ads += item->type == Tintora::Struct::ItemType::Ads;
        online += item->isOnline;
        twoPages += item->tags.tag.size() == 2;
        // A picture is listed on every page it names, and each page it names exists.
        for (const auto& tag : item->tags.tag) {
            ASSERT_TRUE(catalogue->CategoriesDictionary.count(tag.name)) << item->itemName << " names " << tag.name;
            const auto& onPage = catalogue->categories[catalogue->CategoriesDictionary.at(tag.name)]->items;
            // The search compares pointers: the page must hold the same item object as allItems,
            // not an equal copy.
            EXPECT_NE(std::find(onPage.begin(), onPage.end(), item), onPage.end()) << item->itemName;
        }
    }
    EXPECT_GT(free, 0u);
    EXPECT_GT(ads, 0u);
    EXPECT_GT(online, 0u);
    // Together with the line above, this asks for a mix: at least one picture is online and at
    // least one is not.
    EXPECT_LT(online, catalogue->allItems.size());
    EXPECT_GT(twoPages, 0u);

    for (pugi::xml_node picture : data.document_element().children("picture"))
        for (const char* a : {"name", "category", "type", "online", "offset", "back", "raster_back", "raster_front",
                              "color32", "new", "special"})
            EXPECT_FALSE(std::string(picture.attribute(a).value()).empty())
                << picture.attribute("name").value() << " lacks " << a;
}

TEST_F(ShippedCatalogue, EveryPictureShipsWithItsLayersAndALightBackground) {
    auto catalogue = Tintora::Remote::XmlLoader::LoadLocalItemsData(false);
    ASSERT_FALSE(catalogue->allItems.empty());
    for (const auto& item : catalogue->allItems) {
        const std::string base = std::to_string(item->categoryId) + "/" + item->itemName;
        EXPECT_TRUE(CoreTest::Exists(File(base + ".asset"))) << base;
        // Works in both directions: a flag without its file fails, and so does a file whose flag
        // is not set.
        EXPECT_EQ(item->rasterFront, CoreTest::Exists(File(base + "_raster_front.png"))) << base;
        EXPECT_FALSE(item->rasterBack) << base;
        EXPECT_FALSE(item->backIsImage) << base;
        Engine::Color parsed;
        ASSERT_TRUE(Engine::ColorUtility::TryParseHtmlString(item->backColorStr, parsed)) << base;
        const Engine::Color32 back = item->backColor();
        EXPECT_EQ(back.a, 255) << base;
        // The darkest channel decides, so a colour of 250, 240, 199 would fail on its blue alone.
        EXPECT_GE(std::min({back.r, back.g, back.b}), 200) << base << " " << item->backColorStr;
    }
}

TEST_F(ShippedCatalogue, ContentCatalogueListsEveryFileWithItsSizeAndHash) {
    Engine::ContentCatalogResult loaded = Engine::ContentCatalog::Load(File(Engine::ContentCatalog::kFileName));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const Engine::ContentCatalog& catalog = loaded.catalog;

    auto catalogue = Tintora::Remote::XmlLoader::LoadLocalItemsData(false);
    // Collects the keys the app will ask for. A picture in collection 3 named cat_color adds
    // "3/cat_color.asset", its raster front if it has one, and the two preview paths, which come
    // from Pathes so that the test follows the app's naming.
    std::vector<std::string> wanted = {"my_tags.xml", "my_data.xml"};
    for (const auto& item : catalogue->allItems) {
        const std::string base = std::to_string(item->categoryId) + "/" + item->itemName;
        wanted.push_back(base + ".asset");
        if (item->rasterFront) wanted.push_back(base + "_raster_front.png");
        wanted.push_back(Pathes::GetPreviewContentPath(item->categoryId, item->itemName));
        wanted.push_back(Pathes::GetColoringPreviewContentPath(item->categoryId, item->itemName));
    }
    // This loop goes from what is needed to what is listed; the later one goes from what is listed
    // to what is on disk. Either alone would miss a gap on the other side.
    for (const std::string& key : wanted) {
        const Engine::ContentEntry* entry = catalog.Find(key);
        // Fatal because the next line reads through the pointer.
        ASSERT_NE(entry, nullptr) << key << " is not listed";
        ASSERT_TRUE(CoreTest::Exists(File(entry->path))) << key;
    }
    // Nothing listed that is gone or changed since the catalogue was built.
    for (const Engine::ContentEntry& entry : catalog.entries) {
        const std::string bytes = CoreTest::Read(File(entry.path));
        ASSERT_TRUE(CoreTest::Exists(File(entry.path))) << entry.key;
        EXPECT_EQ(entry.size, bytes.size()) << entry.key;
        EXPECT_EQ(entry.sha256, Engine::Sha256Hex(bytes)) << entry.key << " changed; run tools/build-catalogue.sh";
    }
}

}  // namespace
