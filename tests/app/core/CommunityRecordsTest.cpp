/*
 * The tests run both community record stores against a real folder on disk, first comparing the
 * saved JSON as exact text and then loading it into a second object to show that the lookups work
 * from the file alone. Each of these tests creates its DataFolder first, because that sets where
 * the stores read and save. The parameterised tests cover how a url is split into its pieces and
 * how either store treats a file that was cut short.
 */
#include <gtest/gtest.h>

#include "app/core/PublishedImagesData.hpp"
#include "app/core/RatedImagesData.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

using namespace Tintora;

TEST(RatedImagesTest, OnlyColourPicturesOnceEachAndTheFileReadsBack) {
    CoreTest::DataFolder dir;
    RatedImagesData rated;
    rated.LoadRatedImagesData();
    rated.AddRatedImageToData("12_cat", "user1");  // no "color" in the id
    // Neither loading nor a refused add creates the file, so its absence shows that nothing was
    // saved.
    EXPECT_FALSE(CoreTest::Exists(dir / "rated_img_data.json"));
    rated.AddRatedImageToData("12_cat_color", "user1");
    rated.AddRatedImageToData("12_cat_color", "user1");
    // Duplicates are judged by picture and file name together, so user2 gets a second entry for
    // the same picture.
    rated.AddRatedImageToData("12_cat_color", "user2");
    EXPECT_EQ(CoreTest::Read(dir / "rated_img_data.json"),
              "{\"images\":[{\"pictureId\":\"12_cat_color\",\"fileName\":\"user1\"},"
              "{\"pictureId\":\"12_cat_color\",\"fileName\":\"user2\"}]}");

    RatedImagesData reread;
    // A new object knows nothing until its load is called.
    EXPECT_FALSE(reread.WasCommunityImageRatedBefore("12_cat_color", "user1"));
    reread.LoadRatedImagesData();
    EXPECT_TRUE(reread.WasCommunityImageRatedBefore("12_cat_color", "user2"));
    EXPECT_FALSE(reread.WasCommunityImageRatedBefore("12_cat_color", "user3"));
}

TEST(PublishedImagesTest, OnlyTheFirstPublicationOfAPictureIsKept) {
    CoreTest::DataFolder dir;
    PublishedImagesData published;
    published.LoadPublishedImagesData();
    published.AddPublishedImageToData("https://h.invalid/img/12_color7/abc.png");
    // Here the picture id alone decides: def.png sits under the same 12_color7 piece as abc.png
    // and is dropped.
    published.AddPublishedImageToData("https://h.invalid/img/12_color7/def.png");
    published.AddPublishedImageToData("https://h.invalid/img/3_dog_color/abc.png");
    EXPECT_EQ(CoreTest::Read(dir / "published_img_data.json"),
              "{\"files\":[{\"url\":\"https://h.invalid/img/12_color7/abc.png\"},"
              "{\"url\":\"https://h.invalid/img/3_dog_color/abc.png\"}]}");

    PublishedImagesData reread;
    reread.LoadPublishedImagesData();
    EXPECT_TRUE(reread.WasImagePublishedBefore("12_color7"));
    // The number and name are matched as one id joined by an underscore, so 3 and "dog_color" find
    // "3_dog_color".
    EXPECT_TRUE(reread.WasImagePublishedBefore(3, "dog_color"));
    EXPECT_FALSE(reread.WasImagePublishedBefore(3, "cat_color"));
}

struct UrlCase {
    std::string url, pictureId, fileName;
    friend void PrintTo(const UrlCase& c, std::ostream* os) { *os << "\"" << c.url << "\""; }
};

class PublishedUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(PublishedUrls, PictureIdAndFileNameComeFromThePathPieces) {
    const PublishedImage image{GetParam().url};
    EXPECT_EQ(image.GetPictureId(), GetParam().pictureId);
    EXPECT_EQ(image.GetFileName(), GetParam().fileName);
}

// The file name ends at its first dot, so "u.v.png" gives "u". A url without a "color" piece, or
// an empty one, gives two empty strings.
INSTANTIATE_TEST_SUITE_P(Urls, PublishedUrls,
                         ::testing::Values(UrlCase{"folder/12_color7/abc.png", "12_color7", "abc"},
                                           UrlCase{"https://h/x/3_cat_color/u.v.png", "3_cat_color", "u"},
                                           UrlCase{"https://h/plain/file.jpg", "", ""}, UrlCase{"", "", ""}));

// True selects the rated pictures file, false the published one.
class DamagedCommunityFile : public ::testing::TestWithParam<bool> {};

TEST_P(DamagedCommunityFile, StartsEmptyAndIsKeptAsideBeforeTheNextSave) {
    CoreTest::DataFolder dir;
    const bool ratedFile = GetParam();
    const std::string path = dir / (ratedFile ? "rated_img_data.json" : "published_img_data.json");
    // The text stops right after a colon, so it fails to parse for either store, whichever list
    // name that store expects.
    CoreTest::Write(path, "{\"images\":[{\"pictureId\":");
    Engine::LogCapture log;
    RatedImagesData rated;
    PublishedImagesData published;
    if (ratedFile) {
        rated.LoadRatedImagesData();
        EXPECT_TRUE(rated.images.empty());
        // This add triggers the save, and the damaged text has to be moved to the .bad file before
        // the new one is written.
        rated.AddRatedImageToData("1_color", "u");
    } else {
        published.LoadPublishedImagesData();
        EXPECT_TRUE(published.files.empty());
        published.AddPublishedImageToData("h/1_color/u.png");
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, path));
    EXPECT_EQ(CoreTest::Read(path + ".bad"), "{\"images\":[{\"pictureId\":");
    EXPECT_NE(CoreTest::Read(path).find("1_color"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedCommunityFile, ::testing::Bool());
