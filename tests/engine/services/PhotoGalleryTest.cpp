/*
 * Saves small real PNGs through PhotoGallery and then looks at the folder: which names were
 * chosen, what the files hold, and whether anything was left over. The fixture points the pictures
 * folder into a temporary one with an override. The last test starts without the override and
 * changes the environment instead, to follow how the default folder is found. The override is
 * static state, so whoever sets it clears it again with nullopt.
 */
#include "engine/services/PhotoGallery.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ServicesTestSupport.hpp"
#include "engine/render/Png.hpp"

using namespace Engine;
using ServicesTest::ReadText;
using ServicesTest::ScopedEnv;
using ServicesTest::TempFolder;
using ServicesTest::WriteText;

namespace {

// The 12 bytes are 2 x 2 pixels of 3 channels. Different shades give different files, so a test
// can tell which save wrote which picture.
std::string SmallPng(uint8_t shade) {
    Image image;
    image.width = 2;
    image.height = 2;
    image.channels = 3;
    image.pixels.assign(12, shade);
    return Png::Encode(image);
}

// Directory order is unspecified, so the names are sorted to be comparable. A space sorts before a
// dot, which puts "9-5-7 (1).png" ahead of "9-5-7.png".
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PhotoGalleryTest : public ::testing::Test {
protected:
    void SetUp() override { PhotoGallery::SetPicturesFolder(tmp / "Pictures"); }
    void TearDown() override { PhotoGallery::SetPicturesFolder(std::nullopt); }
    TempFolder tmp;
};

TEST_F(PhotoGalleryTest, SavesInTheAlbumAndSuffixesATakenName) {
    EXPECT_TRUE(PhotoGallery::HasPermission());
    std::string first = SmallPng(10), second = SmallPng(20), third = SmallPng(30);

    GallerySaveResult a = PhotoGallery::SavePng(first, "Tintora", "9-5-7.png");
    ASSERT_TRUE(a) << a.error;
    EXPECT_EQ(a.path, tmp / "Pictures/Tintora/9-5-7.png");
    // The number goes before the extension and counts up from 1 until a name is free.
    GallerySaveResult b = PhotoGallery::SavePng(second, "Tintora", "9-5-7.png");
    GallerySaveResult c = PhotoGallery::SavePng(third, "Tintora", "9-5-7.png");
    ASSERT_TRUE(b && c);
    EXPECT_EQ(b.path, tmp / "Pictures/Tintora/9-5-7 (1).png");
    EXPECT_EQ(c.path, tmp / "Pictures/Tintora/9-5-7 (2).png");

    EXPECT_EQ(ReadText(a.path), first) << "a saved picture is never replaced";
    EXPECT_EQ(ReadText(b.path), second);
    EXPECT_EQ(ReadText(c.path), third);
    EXPECT_EQ(Names(tmp / "Pictures/Tintora"),
              (std::vector<std::string>{"9-5-7 (1).png", "9-5-7 (2).png", "9-5-7.png"}))
        << "no staging file stays";
    // A free name is used as given.
    GallerySaveResult d = PhotoGallery::SavePng(first, "Tintora", "10-0-1.png");
    EXPECT_EQ(d.path, tmp / "Pictures/Tintora/10-0-1.png");
}

TEST_F(PhotoGalleryTest, BadInputIsRefusedAndWritesNothing) {
    std::string png = SmallPng(0);
    struct Case {
        std::string bytes, album, name;
    };
    // The first two cases try to climb out of the folder, the third hides a separator in the
    // album, two leave a part empty, and the last two pass bytes that are not a PNG.
    for (const Case& c : std::vector<Case>{{png, "Tintora", "../escape.png"},
                                           {png, "..", "a.png"},
                                           {png, "a/b", "a.png"},
                                           {png, "", "a.png"},
                                           {png, "Tintora", ""},
                                           {"not a png", "Tintora", "a.png"},
                                           {"", "Tintora", "a.png"}}) {
        SCOPED_TRACE(c.album + " / " + c.name);
        GallerySaveResult r = PhotoGallery::SavePng(c.bytes, c.album, c.name);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
    }
    // Not even the folder may appear, so the checks have to come before anything is created.
    EXPECT_FALSE(std::filesystem::exists(tmp / "Pictures"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "escape.png"));
}

TEST(PhotoGalleryFolder, FollowsTheUsersPicturesFolderElseHomePictures) {
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.str());
    // Both variables point into the temporary folder, so the settings of whoever runs the test are
    // not read. The config folder does not exist yet, which gives the fallback.
    ScopedEnv config("XDG_CONFIG_HOME", home / "config");
    EXPECT_EQ(PhotoGallery::PicturesFolder(), home / "Pictures");

    std::filesystem::create_directories(home / "config");
    WriteText(home / "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The same process sees the new setting at once, so the answer must not be cached from the
    // call above.
    EXPECT_EQ(PhotoGallery::PicturesFolder(), home / "Bilder");

    // Unset, xdg-user-dir answers the home folder itself: that is no pictures folder.
    WriteText(home / "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");
    EXPECT_EQ(PhotoGallery::PicturesFolder(), home / "Pictures");

    PhotoGallery::SetPicturesFolder(home / "elsewhere");
    EXPECT_EQ(PhotoGallery::PicturesFolder(), home / "elsewhere");
    PhotoGallery::SetPicturesFolder(std::nullopt);
}

}  // namespace
