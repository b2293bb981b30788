#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

using namespace Tintora;
using Utils::CommonStrings;
using Utils::GameSessionData;
using Utils::Pathes;
using Utils::PhoneType;

struct ScreenCase {
    int width, height;
    PhoneType expected;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

class PhoneTypeTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(PhoneTypeTest, RatioAboveFiftyEightHundredthsIsATablet) {
    const ScreenCase c = GetParam();
    EXPECT_EQ(Utils::DeviceUtils::GetPhoneType(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

INSTANTIATE_TEST_SUITE_P(Screens, PhoneTypeTest,
                         ::testing::Values(ScreenCase{1080, 1920, PhoneType::Phone},   // 0.5625
                                           ScreenCase{1200, 1920, PhoneType::Tablet},  // 0.625
                                           ScreenCase{1536, 2048, PhoneType::Tablet},  // 0.75
                                           ScreenCase{580, 1000, PhoneType::Phone},    // exactly 0.58
                                           ScreenCase{2048, 1536, PhoneType::Tablet},  // landscape
                                           ScreenCase{100, 0, PhoneType::Phone}));     // no screen yet

TEST(PathsTest, DataFilesAndContentKeys) {
    CoreTest::DataFolder dir;
    EXPECT_EQ(Pathes::PathToColoredData(), dir / "cdata.cd");
    EXPECT_EQ(Pathes::PathToRatedImagesData(), dir / "rated_img_data.json");
    EXPECT_EQ(Pathes::PathToPublishedImagesData(), dir / "published_img_data.json");
    EXPECT_EQ(Pathes::GetPathToPublishedImagesData(), dir / "published_img_data.json");
    EXPECT_EQ(Pathes::GetPathToPreviewByNumbers(12, "cat_color"), dir / "12/cat_color.png");
    EXPECT_EQ(Pathes::GetPathToPreviewFreeMode(12, "cat_color"), dir / "12/cat_color_free.png");
    EXPECT_EQ(Pathes::GetPreviewContentPath(12, "cat_color"), "Previews/12/cat_color.png");
    EXPECT_EQ(Pathes::GetColoringPreviewContentPath(12, "cat_color"), "ColoringPreviews/12/cat_color.png");
    EXPECT_EQ(Pathes::GetPathToShareImage(), dir / "share.png");
    const std::string cached = Pathes::GetPathToCachedCommunityImage("12_color", "abc.png");
    EXPECT_EQ(cached, dir / "CommunityImages/12_color/abc.png");

    // The current picture's files follow the session.
    GameSessionData::CollectionId = 7;
    GameSessionData::Item = std::make_shared<Struct::Item>("dog_color");
    EXPECT_EQ(Pathes::GetPathToCurrentDirectory(), dir / "7");
    EXPECT_EQ(Pathes::GetPathToCurrentPreviewByNumbers(), dir / "7/dog_color.png");
    EXPECT_EQ(Pathes::GetPathToCurrentPreviewFreeMode(), dir / "7/dog_color_free.png");
    EXPECT_EQ(Pathes::GetPathToDataByNumbers(), dir / "7/dog_color.txt");
    EXPECT_EQ(Pathes::GetPathToDataFreeMode(), dir / "7/dog_color_free.txt");
}

TEST(PathsTest, PictureKeysAndStateFilesTakeThePicture) {
    CoreTest::DataFolder dir;
    EXPECT_EQ(Pathes::GetPictureContentKey(12, "cat_color"), "12/cat_color.asset");
    EXPECT_EQ(Pathes::GetBackContentKey(12, "cat_color"), "12/cat_color_back.asset");
    EXPECT_EQ(Pathes::GetRasterBackContentKey(12, "cat_color"), "12/cat_color_raster_back.png");
    EXPECT_EQ(Pathes::GetRasterFrontContentKey(12, "cat_color"), "12/cat_color_raster_front.png");
    EXPECT_EQ(Pathes::GetSurroundContentKeys(Pathes::GetPictureContentKey(12, "cat_color")),
              (std::vector<std::string>{"12/cat_color_back.asset", "12/cat_color_raster_back.png",
                                        "12/cat_color_raster_front.png"}));
    for (const char* notAPicture : {"", ".asset", "Previews/12/cat_color.png", "12/cat_color.asset.png"})
        EXPECT_TRUE(Pathes::GetSurroundContentKeys(notAPicture).empty()) << notAPicture;

    EXPECT_EQ(Pathes::GetPathToDataByNumbers(12, "cat_color"), dir / "12/cat_color.txt");
    EXPECT_EQ(Pathes::GetPathToDataFreeMode(12, "cat_color"), dir / "12/cat_color_free.txt");
    // The current picture's paths are the same functions given the session's picture.
    GameSessionData::CollectionId = 12;
    GameSessionData::Item = std::make_shared<Struct::Item>("cat_color");
    EXPECT_EQ(Pathes::GetPathToDataByNumbers(), Pathes::GetPathToDataByNumbers(12, "cat_color"));
    EXPECT_EQ(Pathes::GetPathToDataFreeMode(), Pathes::GetPathToDataFreeMode(12, "cat_color"));
    EXPECT_EQ(Pathes::GetPathToCurrentPreviewFreeMode(), Pathes::GetPathToPreviewFreeMode(12, "cat_color"));
}

TEST(PathsTest, APictureFileNameGivesBackThePictureName) {
    EXPECT_EQ(Pathes::GetPictureNameOfFile(Pathes::GetPictureFileName("cat_color")), "cat_color");
    EXPECT_EQ(Pathes::GetPictureNameOfFile("a.b.asset"), "a.b");
    // Not a picture's file: kept whole, never cut to an empty name.
    for (const char* other : {"", ".asset", "cat_color.png", "cat_color.asset.png", "cat_colorasset"})
        EXPECT_EQ(Pathes::GetPictureNameOfFile(other), other) << other;
}

TEST(CommonStringsTest, KeysAreTheirOwnNamesAndPlacesAreFixed) {
#define KEY(name) \
    std::pair<std::string, std::string> { #name, CommonStrings::name }
    for (const auto& [field, text] : {KEY(SoundKey),
                                      KEY(VibroKey),
                                      KEY(MusicKey),
                                      KEY(NotificationsKey),
                                      KEY(FirstSessionKey),
                                      KEY(BannerSizeKey),
                                      KEY(LikesCountKey),
                                      KEY(SessionIdKey),
                                      KEY(RewardedWatchedKey),
                                      KEY(PlayerName),
                                      KEY(PathToFileAvatar),
                                      KEY(UserID),
                                      KEY(FirstPictureOpenedKey),
                                      KEY(InAppReviewItemsKey),
                                      KEY(InAppReviewSessionKey),
                                      KEY(PublishesCountKey),
                                      KEY(LastDayKey),
                                      KEY(TutorialCompletedPic),
                                      KEY(BoostersUsedKey),
                                      KEY(NextItemsShowedCountKey),
                                      KEY(DocsTimestampKey),
                                      KEY(ConsentCompletionStatusKey)})
        EXPECT_EQ(field, text);
#undef KEY
    EXPECT_STREQ(CommonStrings::PreviewInMenu, "menu");
    EXPECT_STREQ(CommonStrings::PreviewInFinish, "finish");
    EXPECT_STREQ(CommonStrings::DailyPic, "daily");
    EXPECT_STREQ(CommonStrings::PromoPage, "promo");
    EXPECT_STREQ(CommonStrings::Settings, "settings");
}

TEST(GameSessionDataTest, UserIdIsMadeOnceAndKeptInThePreferences) {
    CoreTest::DataFolder dir;
    const std::string id = GameSessionData::UserId();
    static const std::regex v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(id, v4)) << id;
    EXPECT_EQ(GameSessionData::UserId(), id);
    EXPECT_EQ(Engine::Prefs::GetString(CommonStrings::UserID), id);

    // A stored id wins over making one.
    Engine::Prefs::SetString(CommonStrings::UserID, "stored-id");
    EXPECT_EQ(GameSessionData::UserId(), "stored-id");

    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) ids.insert(GameSessionData::NewGuid());
    EXPECT_EQ(ids.size(), 200u);
}

TEST(GameSessionDataTest, ARunStartsFromTheFreshValues) {
    GameSessionData::needOverrideHost = true;
    GameSessionData::wasDataDeserialised = true;
    GameSessionData::isFirstSaveOnDevice = false;
    GameSessionData::Reset();
    EXPECT_FALSE(GameSessionData::needOverrideHost);
    EXPECT_FALSE(GameSessionData::wasDataDeserialised);
    EXPECT_TRUE(GameSessionData::isFirstSaveOnDevice);
    EXPECT_EQ(GameSessionData::DefaultColoringMode, Struct::ColoringMode::Free);
    EXPECT_EQ(GameSessionData::Item, nullptr);
}
