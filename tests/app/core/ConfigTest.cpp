/*
 * These tests cover the settings objects of the app: values kept in the preferences, values chosen
 * by store or device, and values read from JSON. The persistence tests open a fresh DataFolder,
 * change one object and then let a second one read the same preferences, since a config takes its
 * fields from there when its init method runs. The ads, link and menu size tests work on plain
 * objects in memory. The last two tests go through ConfigLoader, once with the shipped files and
 * once with a damaged and a missing one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/Configs/AdsConfig.hpp"
#include "app/core/Configs/AnalyticsConfig.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Configs/MenuSizesConfig.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

using namespace Tintora;
using Configs::BuildMarket;
using Configs::GameConfig;
using Engine::Prefs;
using Utils::CommonStrings;

// An empty stored value means the key was never written, which differs from a stored 0.
struct SessionCase {
    std::optional<int> stored;
    int expected;
    friend void PrintTo(const SessionCase& c, std::ostream* os) {
        *os << "stored " << (c.stored ? std::to_string(*c.stored) : "none");
    }
};

class SessionIdCap : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionIdCap, IncrementStoresTheNextCountUpToTheCap) {
    CoreTest::DataFolder dir;
    // The preference has to be written before InitGameConfig, which is where the field picks it
    // up.
    if (GetParam().stored) Prefs::SetInt(CommonStrings::SessionIdKey, *GetParam().stored);
    GameConfig config;
    config.InitGameConfig();
    const int readAtCreation = config.SessionId();
    config.IncrementSessionId();
    // With 41 stored, the field reads 41 and the increment writes 42, while the field itself stays
    // at 41 until the next init.
    EXPECT_EQ(Prefs::GetInt(CommonStrings::SessionIdKey), GetParam().expected);
    EXPECT_EQ(config.SessionId(), readAtCreation);  // the field keeps the value read at creation
}

// Counting stops at 2147483645. The last case starts from the largest int, where adding one would
// overflow, and expects the stored count to come down to the cap.
INSTANTIATE_TEST_SUITE_P(Counts, SessionIdCap,
                         ::testing::Values(SessionCase{std::nullopt, 1}, SessionCase{41, 42},
                                           SessionCase{2147483644, 2147483645}, SessionCase{2147483645, 2147483645},
                                           SessionCase{2147483647, 2147483645}));

TEST(GameConfigTest, FreshPreferencesGiveTheDefaults) {
    CoreTest::DataFolder dir;
    GameConfig config;
    config.InitGameConfig();
    EXPECT_TRUE(config.NotificationsOn());
    EXPECT_TRUE(config.IsFirstSession());
    EXPECT_FALSE(config.IsFirstPictureOpened());
    EXPECT_EQ(config.SessionId(), 0);
    EXPECT_EQ(config.RewardedWatched(), 0);
    EXPECT_EQ(config.CurrentOffset(), 0.0f);
}

TEST(GameConfigTest, CountersAndSwitchesPersist) {
    CoreTest::DataFolder dir;
    {
        GameConfig config;
        config.InitGameConfig();
        config.SetFirstPictureOpened();
        config.SetNotificationsState(false);
        config.IncrementRewardedWatched();
        config.IncrementRewardedWatched();
        EXPECT_EQ(config.RewardedWatched(), 0);  // only the stored count moves
        bool heard = true;
        // Toggling returns the new state and hands the same value to the callback. Notifications
        // were switched off above, so the first toggle turns them on and the second turns them off
        // again.
        EXPECT_TRUE(config.ToggleNotification([&](bool on) { heard = on; }));
        EXPECT_TRUE(heard);
        EXPECT_FALSE(config.ToggleNotification([&](bool on) { heard = on; }));
        EXPECT_FALSE(heard);
        config.SetBannerSize(150.0f);
    }
    // The first config has gone out of scope, so what this one reports can only come from the
    // preferences.
    GameConfig next;
    next.InitGameConfig();
    EXPECT_TRUE(next.IsFirstPictureOpened());
    EXPECT_FALSE(next.NotificationsOn());
    // Both increments reached the store although the first object's own field stayed at 0.
    EXPECT_EQ(next.RewardedWatched(), 2);
    EXPECT_EQ(next.CurrentOffset(), 150.0f);
    // The fallback of 1 makes a missing key fail here, so the 0 must really have been stored.
    EXPECT_EQ(Prefs::GetInt(CommonStrings::NotificationsKey, 1), 0);
}

// The flag tells whether the new size is accepted and announced, not whether it grew: a drop to 0
// counts as raised.
struct BannerCase {
    float newSize;
    bool raised;
    friend void PrintTo(const BannerCase& c, std::ostream* os) { *os << "150 to " << c.newSize; }
};

class BannerSize : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerSize, OnlyChangesAboveOnePixelCount) {
    CoreTest::DataFolder dir;
    Prefs::SetFloat(CommonStrings::BannerSizeKey, 150.0f);
    GameConfig config;
    config.InitGameConfig();
    std::vector<float> heard;
    // The subscription comes before the size change, so the list records each offset that the
    // change announces.
    config.onOffsetChange.Subscribe([&](float offset) { heard.push_back(offset); });
    config.SetBannerSize(GetParam().newSize);
    const float expected = GetParam().raised ? GetParam().newSize : 150.0f;
    EXPECT_EQ(config.CurrentOffset(), expected);
    EXPECT_EQ(Prefs::GetFloat(CommonStrings::BannerSizeKey), expected);
    // An accepted change is announced exactly once with the new size, and an ignored one stays
    // silent.
    EXPECT_EQ(heard, GetParam().raised ? std::vector<float>{GetParam().newSize} : std::vector<float>{});
}

// The difference from 150 must be more than 1 in either direction. 151 and 149 differ by exactly 1
// and are ignored, 151.5 differs by 1.5 and is taken, and so is 0.
INSTANTIATE_TEST_SUITE_P(Sizes, BannerSize,
                         ::testing::Values(BannerCase{151.0f, false}, BannerCase{149.0f, false},
                                           BannerCase{151.5f, true}, BannerCase{0.0f, true}));

TEST(AudioConfigTest, SwitchesPersistAndColouringSceneMutesUnderMusic) {
    CoreTest::DataFolder dir;
    Configs::AudioConfig audio;
    audio.InitSoundConfig();
    EXPECT_TRUE(audio.MusicOn() && audio.SoundOn() && audio.VibroOn());
    // The question is phrased in the negative: true means the sound is to be skipped.
    EXPECT_TRUE(audio.NotNeedPlaySound(1));   // music on, colouring scene
    EXPECT_FALSE(audio.NotNeedPlaySound(0));  // menu
    EXPECT_FALSE(audio.ToggleMusic());
    // With the music off, the colouring scene no longer holds sounds back.
    EXPECT_FALSE(audio.NotNeedPlaySound(1));
    EXPECT_FALSE(audio.ToggleSound());
    // Switching sound off silences the menu as well, whatever the music does.
    EXPECT_TRUE(audio.NotNeedPlaySound(0));
    EXPECT_FALSE(audio.ToggleVibro());

    Configs::AudioConfig next;
    next.InitSoundConfig();
    EXPECT_FALSE(next.MusicOn());
    EXPECT_FALSE(next.SoundOn());
    EXPECT_FALSE(next.VibroOn());
    EXPECT_EQ(Prefs::GetInt(CommonStrings::MusicKey, 1), 0);
}

// The four strings are the unit ids expected for one pairing of store and test switch.
struct AdsCase {
    BuildMarket market;
    bool testing;
    std::string banner, interstitial, rewarded, coloringBanner;
    friend void PrintTo(const AdsCase& c, std::ostream* os) {
        *os << (c.market == BuildMarket::AppGallery ? "AppGallery" : "GooglePlay") << (c.testing ? " testing" : "");
    }
};

class AdsUnitIds : public ::testing::TestWithParam<AdsCase> {};

TEST_P(AdsUnitIds, ChosenByStoreAndTestSwitch) {
    Configs::AdsConfig ads;
    // Every id is given a different short text, so a mix-up of store or ad kind shows in the
    // failure message.
    ads.bannerUnitIdGooglePlay = "gp-b";
    ads.interstitialUnitIdGooglePlay = "gp-i";
    ads.rewardedUnitIdGooglePlay = "gp-r";
    // The colouring scene has its own banner id only under the Google Play name, and the live
    // AppGallery case expects this same "gp-cb".
    ads.bannerUnitIdGooglePlayOnColoringScene = "gp-cb";
    ads.bannerUnitIdAppGallery = "ag-b";
    ads.interstitialUnitIdAppGallery = "ag-i";
    ads.rewardedUnitIdAppGallery = "ag-r";
    ads.isTesting = GetParam().testing;
    ads.SetBuildMarket(GetParam().market);
    EXPECT_EQ(ads.BannerUnitId(), GetParam().banner);
    EXPECT_EQ(ads.InterstitialUnitId(), GetParam().interstitial);
    EXPECT_EQ(ads.RewardedUnitId(), GetParam().rewarded);
    EXPECT_EQ(ads.BannerUnitIdOnColoringScene(), GetParam().coloringBanner);
}

// With the test switch on, the ids assigned in the test are passed over for fixed ones that differ
// by store, and the colouring scene gets the same id as the ordinary banner.
INSTANTIATE_TEST_SUITE_P(
    Stores, AdsUnitIds,
    ::testing::Values(AdsCase{BuildMarket::GooglePlay, false, "gp-b", "gp-i", "gp-r", "gp-cb"},
                      AdsCase{BuildMarket::AppGallery, false, "ag-b", "ag-i", "ag-r", "gp-cb"},
                      AdsCase{BuildMarket::GooglePlay, true, "ca-app-pub-3940256099942544/6300978111",
                              "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/5224354917",
                              "ca-app-pub-3940256099942544/6300978111"},
                      AdsCase{BuildMarket::AppGallery, true, "testw6vs28auh3", "testb4znbuh3n2", "testx9dtjwj8hp",
                              "testw6vs28auh3"}));

TEST(AppDataConfigTest, LinksFollowTheStore) {
    Configs::AppDataConfig app;
    app.commonSharingLink = "common";
    app.appGallerySharingLink = "ag";
    // Without a call to SetBuildMarket, the config answers with the common link and the Google
    // Play address.
    EXPECT_EQ(app.SharingLink(), "common");
    EXPECT_EQ(app.MarketScheme(), "https://play.google.com/store/apps/details?id=");
    app.SetBuildMarket(BuildMarket::AppGallery);
    EXPECT_EQ(app.SharingLink(), "ag");
    EXPECT_EQ(app.MarketScheme(), "https://appgallery.huawei.com/ag/n/app/C");
}

TEST(MenuSizesConfigTest, PairsFollowTheTabletStateAndTheDeltaTheGameConfig) {
    GameConfig game;
    Configs::MenuSizesConfig sizes;
    // The sizes keep a pointer to the game config and read it at each call, so the later change of
    // isTablet is seen at once. The game config must therefore outlive the sizes.
    sizes.gameConfig = &game;
    EXPECT_EQ(sizes.itemsGridCellSize(), 510);
    EXPECT_EQ(sizes.extraOffset(), 0.0f);
    sizes.SetTabletState(true);
    EXPECT_EQ(sizes.itemsGridCellSize(), 450);
    EXPECT_EQ(sizes.promoButtonsPaddingLeft(), -85);
    EXPECT_EQ(sizes.extraOffset(), -100.0f);
    // The two tablet switches are independent: SetTabletState picks the phone or tablet value of
    // each pair, while the delta looks only at isTablet in the game config.
    EXPECT_EQ(sizes.GetGridItemsDelta(), 0);  // the game config says phone
    game.isTablet = true;
    EXPECT_EQ(sizes.GetGridItemsDelta(), 60);
}

// The shipped settings read through the same loader the app uses.
TEST(ShippedConfigTest, EveryFileLoadsAndHostsResolveNowhere) {
    Engine::LogCapture log;
    GameConfig game;
    // The field starts as the opposite of what the file is expected to hold, so the later check
    // proves that the loader wrote it.
    game.useOnlyFreeMode = false;
    Configs::AudioConfig audio;
    Configs::AdsConfig ads;
    Configs::AnalyticsConfig analytics;
    Configs::MenuSizesConfig sizes;
    Remote::XmlLoader loader;
    ASSERT_TRUE(Configs::ConfigLoader::Load("game.json", game));
    ASSERT_TRUE(Configs::ConfigLoader::Load("audio.json", audio));
    ASSERT_TRUE(Configs::ConfigLoader::Load("ads.json", ads));
    ASSERT_TRUE(Configs::ConfigLoader::Load("analytics.json", analytics));
    ASSERT_TRUE(Configs::ConfigLoader::Load("menu_sizes.json", sizes));
    ASSERT_TRUE(Configs::ConfigLoader::Load("xml_loader.json", loader));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_TRUE(game.useOnlyFreeMode);
    EXPECT_EQ(game.scenesConfig.coloringScene, "ColoringScene");
    EXPECT_FALSE(audio.colorComplete.empty());
    EXPECT_GT(ads.videoAdTimeoutSecs, 0.0f);
    EXPECT_EQ(sizes.itemsGridCellSizeLong, 510);
    // The .invalid top-level domain is reserved and never resolves, so a run with the shipped
    // settings cannot reach a real host through these two addresses.
    for (const std::string& url : {loader.tagsAndroid, loader.dataAndroid})
        EXPECT_NE(url.find(".invalid/"), std::string::npos) << url;
}

TEST(ShippedConfigTest, ABrokenFileKeepsTheDefaultsAndSaysSo) {
    CoreTest::DataFolder dir;
    // The JSON breaks off where the value of volume should follow, so the field has to stay at its
    // default of 0.1.
    CoreTest::Write(dir / "broken.json", "{\"volume\": ");
    Engine::LogCapture log;
    Configs::AudioConfig audio;
    EXPECT_FALSE(Configs::ConfigLoader::LoadFile(dir / "broken.json", audio));
    EXPECT_FALSE(Configs::ConfigLoader::LoadFile(dir / "missing.json", audio));
    EXPECT_EQ(audio.volume, 0.1f);
    // The damaged file and the missing file each log one error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
}
