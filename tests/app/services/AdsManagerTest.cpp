// The ad managers on the desktop ads stand-in: start, the first-picture rule, the interval
// between full-screen ads on the virtual clock, one outcome per rewarded ad on every road,
// the banner's height and its refresh, and the base manager of a build without ads.
#include <vector>

#include "AdsTestSupport.hpp"
#include "app/common/SplashScreenManager.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/services/AppGalleryAdsManager.hpp"
#include "app/services/GooglePlayAdsManager.hpp"
#include "engine/core/Scene.hpp"
#include "engine/services/BannerAd.hpp"
#include "engine/services/InterstitialAd.hpp"
#include "engine/services/RewardedAd.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Tintora;
using Core::AdsManager;
using Core::GooglePlayAdsManager;
using Core::RewardedAdType;
using Engine::LogLevel;

// The function-local static registers the environment on the first call only, and later calls
// return the same object. GoogleTest takes ownership of it and hands back a plain Environment
// pointer, which is cast to the type that was just created.
AdsTest::WindowEnvironment& AdsTest::Window() {
    static auto* env =
        static_cast<AdsTest::WindowEnvironment*>(::testing::AddGlobalTestEnvironment(new AdsTest::WindowEnvironment));
    return *env;
}
namespace {
// Initialising this variable calls Window() before main runs. GoogleTest sets up an environment
// only if it was added before RUN_ALL_TESTS, so a first call from inside a test would come too
// late.
[[maybe_unused]] AdsTest::WindowEnvironment& gWindow = AdsTest::Window();

// What one rewarded show told its caller.
struct Outcomes {
    // One count per action rather than one flag, so an action that runs twice shows up as 2.
    int complete = 0, closed = 0, notLoaded = 0;
    int Total() const { return complete + closed + notLoaded; }
    // The returned actions hold a pointer to this object. It has to stay where it is until the ad
    // can call nothing more, so the tests close or finish the ad before their Outcomes goes out of
    // scope.
    AdsManager::Action Complete() {
        return [this] { ++complete; };
    }
    AdsManager::Action Closed() {
        return [this] { ++closed; };
    }
    AdsManager::Action NotLoaded() {
        return [this] { ++notLoaded; };
    }
};

// Counts entries whose whole text equals the given one. An entry that only contains it does not
// count, so the tests can ask for "exactly once".
int Lines(const Engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& e : log.Entries())
        if (e.text == text) ++n;
    return n;
}

class AdsManagerTest : public AdsTest::Fixture {
protected:
    // Goes into videoAdTimeoutSecs in Make, and the interval tests step the clock against the same
    // constant, so the two cannot drift apart.
    static constexpr float kInterval = 30.0f;

    // Makes the manager with test ads and, unless told not to, starts it. Starting finishes over
    // the following frames and not inside Init, hence the three frames. Pass false when settings
    // must be in place before Init, or to test a manager that was never started. Each call
    // overwrites ads, so a loop destroys the old object before calling it again.
    GooglePlayAdsManager* Make(bool initialise = true) {
        ads = Engine::GameObject::Create("GooglePlayAdsManager")->AddComponent<GooglePlayAdsManager>();
        ads->config.isTesting = true;
        ads->config.videoAdTimeoutSecs = kInterval;
        ads->gameConfig = &gameConfig;
        if (initialise) {
            ads->Init();
            Frames(3);
        }
        return ads;
    }
    // Works before or after Make: the manager asks gameConfig when it decides, as the test that
    // opens the picture halfway through shows.
    void OpenFirstPicture() { gameConfig.SetFirstPictureOpened(); }
    // The next frame comes exactly `seconds` after the last full-screen ad.
    void FrameAtSecondsAfterLastAd(double seconds) { Frame(ads->lastTimeVideoAdShowed + seconds - AdsManager::Now()); }

    // The game object owns the component; this pointer is no longer valid once a test destroys
    // that object.
    GooglePlayAdsManager* ads = nullptr;
};

}  // namespace

TEST_F(AdsManagerTest, StartLoadsOneAdOfEachKindOnceAndLogsWithTheTag) {
    // Capturing begins before Make because the start and load lines are written during it.
    Engine::LogCapture log;
    Make();
    // Make has already called Init. This second call must start nothing again, which the line
    // counts of 1 below check.
    ads->Init();
    Frames(2);
    EXPECT_TRUE(ads->adsInitializing);
    EXPECT_TRUE(ads->adsInitializationCompleted);
    ASSERT_NE(ads->interstitialAd(), nullptr);
    ASSERT_NE(ads->rewardedAdPicture(), nullptr);
    EXPECT_TRUE(ads->interstitialAd()->isLoaded());
    EXPECT_TRUE(ads->rewardedAdPicture()->isLoaded());
    // Make sets isTesting, so the test unit ids are expected here and not those of the config.
    EXPECT_EQ(ads->interstitialAd()->unitId(), Configs::AdsConfig::GooglePlayTestInterstitial);
    EXPECT_EQ(ads->rewardedAdPicture()->unitId(), Configs::AdsConfig::GooglePlayTestRewarded);
    for (const char* line :
         {"[Ads] AdMob Start initializing.", "[Ads] AdMob Initialization completed",
          "[Ads] AdMob Load Interstitial ad.", "[Ads] AdMob Interstitial ad successfully loaded.",
          "[Ads] AdMob Load rewarded ad GetAdPicture.", "[Ads] AdMob Rewarded Ad GetAdPicture successfully loaded."})
        EXPECT_EQ(Lines(log, line), 1) << line;
}

TEST_F(AdsManagerTest, ChildDirectedRequestsCarryTheirTagsAndTheTestDevicesComeFromTheSettings) {
    Engine::LogCapture log;
    // Built by hand because these settings go into the request configuration during Init and have
    // to be set first.
    ads = Engine::GameObject::Create("GooglePlayAdsManager")->AddComponent<GooglePlayAdsManager>();
    ads->gameConfig = &gameConfig;
    ads->config.childDirected = true;
    ads->config.useTestingDevices = true;
    ads->config.testDeviceIds = {"desk-42"};
    ads->Init();
    Frames(3);
    const Engine::AdsRequestConfiguration& rc = Engine::AdsService::requestConfiguration();
    EXPECT_EQ(rc.testDeviceIds, std::vector<std::string>{"desk-42"});
    EXPECT_EQ(rc.maxAdContentRating, "G");
    // Compared as optionals, so a tag that was never set fails the check just as one set to false
    // would.
    EXPECT_EQ(rc.tagForChildDirectedTreatment, std::optional<bool>(true));
    EXPECT_EQ(rc.tagForUnderAgeOfConsent, std::optional<bool>(true));
    EXPECT_TRUE(log.Contains("extras {npa=1}"));
}

TEST_F(AdsManagerTest, BeforeTheFirstPictureNoBannerNoInterstitialButClosedStillRunsOnceAtOnce) {
    Make();
    Engine::LogCapture log;
    EXPECT_FALSE(ads->CanShowBanner());
    ads->LoadBanner();
    EXPECT_EQ(ads->bannerView(), nullptr);
    EXPECT_EQ(Lines(log, "[Ads] AdMob Try show banner ad. Can show - False"), 1);
    EXPECT_FALSE(ads->CanShowInterstitialAd());

    int closed = 0;
    // Nothing may be shown yet, so the action has to run inside this call: the count is checked
    // before any frame passes. The second that follows would reveal a late repeat.
    ads->ShowInterstitial([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Overlay(), nullptr);
    RunFor(1.0);
    EXPECT_EQ(closed, 1);

    OpenFirstPicture();
    EXPECT_TRUE(ads->CanShowBanner());
    EXPECT_TRUE(ads->CanShowInterstitialAd());
}

TEST_F(AdsManagerTest, AnInterstitialHoldsTheNextOneBackForTheInterval) {
    OpenFirstPicture();
    Make();
    ASSERT_TRUE(ads->CanShowInterstitialAd());
    int closed = 0;
    ads->ShowInterstitial([&closed] { ++closed; });
    // With an ad on screen the caller has to wait; the action comes only after the ad has ended.
    EXPECT_EQ(closed, 0);
    WatchAdToTheEnd();
    EXPECT_EQ(closed, 1);
    Frames(2);
    // Without a loaded replacement CanShowInterstitialAd could be false for that reason alone, and
    // the check at 29 seconds would prove nothing about the interval.
    ASSERT_TRUE(ads->interstitialAd()->isLoaded());

    // The helper steps by what is still missing. If the last ad was at 12 and it is now 13, asking
    // for 29 gives a frame of 28 seconds. The interval is 30, so 29 is still held back and exactly
    // 30 is allowed.
    FrameAtSecondsAfterLastAd(kInterval - 1.0);
    EXPECT_FALSE(ads->CanShowInterstitialAd());
    // Shown anyway, it is held back and its caller goes on at once.
    int early = 0;
    ads->ShowInterstitial([&early] { ++early; });
    EXPECT_EQ(early, 1);
    EXPECT_EQ(Overlay(), nullptr);

    FrameAtSecondsAfterLastAd(kInterval);
    EXPECT_TRUE(ads->CanShowInterstitialAd());
    // The first caller's action must not run again when the second show is held back.
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsManagerTest, ACompletedRewardedAdHoldsTheNextInterstitialBackButOneClosedEarlyDoesNot) {
    OpenFirstPicture();
    Make();
    Outcomes early;
    ads->ShowRewarded(RewardedAdType::GetAdPicture, early.Complete(), early.Closed(), early.NotLoaded(), "test");
    CloseAdEarly();
    RunFor(1.0);
    EXPECT_EQ(early.closed, 1);
    // No time has to pass here: an ad closed early does not start the interval, while the one
    // watched below does.
    EXPECT_TRUE(ads->CanShowInterstitialAd());

    Outcomes watched;
    ads->ShowRewarded(RewardedAdType::GetAdPicture, watched.Complete(), watched.Closed(), watched.NotLoaded(), "test");
    WatchAdToTheEnd();
    EXPECT_EQ(watched.complete, 1);
    FrameAtSecondsAfterLastAd(kInterval - 1.0);
    EXPECT_FALSE(ads->CanShowInterstitialAd());
    FrameAtSecondsAfterLastAd(kInterval);
    EXPECT_TRUE(ads->CanShowInterstitialAd());
}

// Every road a rewarded ad can take ends in exactly one of the caller's three actions.
struct RewardedRoad {
    const char* name;
    Engine::AdsFill fill;
    bool initialise;
    RewardedAdType type;
    // What the test does with the ad once it has been asked for; None fits the roads where no ad
    // comes up.
    enum class Act { None, Watch, CloseEarly } act;
    int complete, closed, notLoaded;
    // Whether the stored count of watched rewarded ads should go from 0 to 1.
    bool countsAsWatched;
};

class RewardedRoadTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardedRoad> {};

TEST_P(RewardedRoadTest, EndsInExactlyOneOutcome) {
    const RewardedRoad& road = GetParam();
    // Has to come before Make, since Init already loads the ads and the fill decides how that
    // goes.
    Engine::AdsService::SetFill(road.fill);
    OpenFirstPicture();
    Make(road.initialise);
    Outcomes out;
    ads->ShowRewarded(road.type, out.Complete(), out.Closed(), out.NotLoaded(), "test");
    // The requested type is recorded even when nothing can be shown, including None and a manager
    // that was not started.
    EXPECT_EQ(ads->rewardedAdTypeNowShowed, road.type);
    Frame();
    if (road.act == RewardedRoad::Act::Watch) WatchAdToTheEnd();
    if (road.act == RewardedRoad::Act::CloseEarly) {
        CloseAdEarly();
        // The closed action comes half a second after the ad went away.
        RunFor(0.4);
        EXPECT_EQ(out.Total(), 0);
    }
    // Long enough for a delayed action to arrive, and for a wrong second one to show itself in the
    // total below.
    RunFor(3.0);
    EXPECT_EQ(out.complete, road.complete);
    EXPECT_EQ(out.closed, road.closed);
    EXPECT_EQ(out.notLoaded, road.notLoaded);
    EXPECT_EQ(out.Total(), 1);
    EXPECT_EQ(Engine::Prefs::GetInt(Utils::CommonStrings::RewardedWatchedKey, 0), road.countsAsWatched ? 1 : 0);
    EXPECT_EQ(Overlay(), nullptr);
}

// The three numbers in each row are the expected complete, closed and notLoaded counts, and they
// add up to 1. ClosedEarly, for example, expects 0, 1, 0 and no watched ad in the stored count.
INSTANTIATE_TEST_SUITE_P(
    Roads, RewardedRoadTest,
    ::testing::Values(RewardedRoad{"Completed", Engine::AdsFill::Always, true, RewardedAdType::GetAdPicture,
                                   RewardedRoad::Act::Watch, 1, 0, 0, true},
                      RewardedRoad{"ClosedEarly", Engine::AdsFill::Always, true, RewardedAdType::GetAdPicture,
                                   RewardedRoad::Act::CloseEarly, 0, 1, 0, false},
                      RewardedRoad{"NoFill", Engine::AdsFill::Never, true, RewardedAdType::GetAdPicture,
                                   RewardedRoad::Act::None, 0, 0, 1, false},
                      RewardedRoad{"FailsToShow", Engine::AdsFill::Fail, true, RewardedAdType::GetAdPicture,
                                   RewardedRoad::Act::None, 0, 0, 1, false},
                      RewardedRoad{"NotInitialised", Engine::AdsFill::Always, false, RewardedAdType::GetAdPicture,
                                   RewardedRoad::Act::None, 0, 0, 1, false},
                      RewardedRoad{"TypeNone", Engine::AdsFill::Always, true, RewardedAdType::None,
                                   RewardedRoad::Act::None, 0, 0, 1, false}),
    [](const ::testing::TestParamInfo<RewardedRoad>& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, InterstitialRoadsRunClosedExactlyOnce) {
    struct Case {
        const char* name;
        Engine::AdsFill fill;
        bool closeEarly;
    };
    for (const Case& c :
         {Case{"watched", Engine::AdsFill::Always, false}, Case{"closed", Engine::AdsFill::Always, true},
          Case{"no fill", Engine::AdsFill::Never, false}, Case{"fails to show", Engine::AdsFill::Fail, false}}) {
        SCOPED_TRACE(c.name);
        Engine::AdsService::SetFill(c.fill);
        OpenFirstPicture();
        Make();
        // Puts the last ad as far back as a double allows, so the interval cannot be why the
        // action runs. Otherwise a case could pass by being held back instead of taking its own
        // road.
        ads->lastTimeVideoAdShowed = std::numeric_limits<double>::lowest();
        int closed = 0;
        ads->ShowInterstitial([&closed] { ++closed; });
        if (c.closeEarly) CloseAdEarly();
        // The watched case has no step of its own, so these three seconds also have to carry its
        // ad to the end.
        RunFor(3.0);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(Overlay(), nullptr);
        // The next pass makes its own manager, so this one must be gone first.
        Engine::DestroyImmediate(ads->gameObject());
    }
}

TEST_F(AdsManagerTest, RewardedNoneIsNeverReadyAndAsksForNothing) {
    Make();
    Engine::RewardedAd* held = ads->rewardedAdPicture();
    Engine::LogCapture log;
    EXPECT_FALSE(ads->CanShowRewardedAd(RewardedAdType::None));
    Frames(2);
    // The same pointer as before means the loaded ad was not thrown away and requested again.
    EXPECT_EQ(ads->rewardedAdPicture(), held);
    EXPECT_TRUE(held->isLoaded());
    EXPECT_FALSE(log.Contains("[Ads] load rewarded"));
    EXPECT_TRUE(ads->CanShowRewardedAd(RewardedAdType::GetAdPicture));
}

TEST_F(AdsManagerTest, AnAdOnScreenIsNeitherReplacedNorShownTwice) {
    OpenFirstPicture();
    Make();
    Outcomes first, second;
    ads->ShowRewarded(RewardedAdType::GetAdPicture, first.Complete(), first.Closed(), first.NotLoaded(), "a");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(ads->CanShowRewardedAd(RewardedAdType::GetAdPicture));
    ads->ShowRewarded(RewardedAdType::GetAdPicture, second.Complete(), second.Closed(), second.NotLoaded(), "b");
    // The refusal is immediate and goes to the second caller alone; the first still waits for its
    // ad to close.
    EXPECT_EQ(second.notLoaded, 1);
    Frame();
    ASSERT_NE(Overlay(), nullptr);
    CloseAdEarly();
    RunFor(1.0);
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(first.Total(), 1);
    EXPECT_EQ(second.Total(), 1);
    // A fresh ad has been loaded by now, so the refused show did not leave the manager stuck.
    EXPECT_TRUE(ads->CanShowRewardedAd(RewardedAdType::GetAdPicture));
}

TEST_F(AdsManagerTest, BannerHeightReachesGameConfigAndItsLayouts) {
    OpenFirstPicture();
    Make();
    std::vector<float> offsets;
    gameConfig.onOffsetChange.Subscribe([&offsets](float offset) { offsets.push_back(offset); });
    Engine::LogCapture log;
    ads->LoadBanner();
    ASSERT_NE(ads->bannerView(), nullptr);
    const float height = static_cast<float>(ads->bannerView()->heightInPixels());
    EXPECT_GT(height, 1.0f);
    EXPECT_EQ(gameConfig._bannerSizePx, height);
    EXPECT_EQ(gameConfig.CurrentOffset(), height);
    // Exactly one event, carrying the height. The comparison is exact because the same value is
    // passed along without arithmetic.
    EXPECT_EQ(offsets, std::vector<float>{height});
    EXPECT_EQ(Engine::Prefs::GetFloat(Utils::CommonStrings::BannerSizeKey, 0.0f), height);
    Frames(2);
    EXPECT_TRUE(ads->bannerView()->isLoaded());
    EXPECT_TRUE(ads->bannerView()->isVisible());
    EXPECT_EQ(Lines(log, "[Ads] AdMob Banner Loaded"), 1);

    // A refresh replaces the banner; the same height raises nothing more.
    ads->RefreshBanner();
    EXPECT_EQ(Lines(log, "[Ads] AdMob Refresh Banner ad."), 1);
    EXPECT_EQ(Lines(log, "[Ads] AdMob Destroying banner ad."), 1);
    EXPECT_EQ(offsets.size(), 1u);

    ads->HideBannerState(true);
    EXPECT_FALSE(ads->bannerView()->isVisible());
    ads->HideBannerState(false);
    Frames(2);
    EXPECT_TRUE(ads->bannerView()->isVisible());
    EXPECT_EQ(Lines(log, "[Ads] AdMob Hide Banner State - True"), 1);
}

TEST_F(AdsManagerTest, ABannerThatFindsNoFillLeavesNoRoomForItself) {
    OpenFirstPicture();
    // A height known from an earlier run.
    gameConfig.SetBannerSize(84.0f);
    Make();
    // Subscribed after the old height was set, so the list holds only what happens from here on.
    std::vector<float> offsets;
    gameConfig.onOffsetChange.Subscribe([&offsets](float offset) { offsets.push_back(offset); });
    // Changed after Make, so the interstitial and the rewarded ad loaded normally and only the
    // banner finds nothing.
    Engine::AdsService::SetFill(Engine::AdsFill::Never);
    ads->LoadBanner();
    Frames(2);
    ASSERT_NE(ads->bannerView(), nullptr);
    EXPECT_FALSE(ads->bannerView()->isVisible());
    EXPECT_EQ(gameConfig.CurrentOffset(), 0.0f);
    ASSERT_FALSE(offsets.empty());
    EXPECT_EQ(offsets.back(), 0.0f);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::Prefs::GetFloat(Utils::CommonStrings::BannerSizeKey, -1.0f), 0.0f);
    // Once one fills, the layouts move above it again.
    Engine::AdsService::SetFill(Engine::AdsFill::Always);
    ads->RefreshBanner();
    Frames(2);
    EXPECT_TRUE(ads->bannerView()->isVisible());
    EXPECT_EQ(gameConfig.CurrentOffset(), static_cast<float>(ads->bannerView()->heightInPixels()));
}

TEST_F(AdsManagerTest, EveryActiveSceneChangeRefreshesTheBannerWithThatScenesUnit) {
    // The manager tells the menu by this name, so it must match the scene registered on the next
    // line. The scenes themselves can be empty, as only the change matters.
    gameConfig.scenesConfig.menuScene = "MenuScene";
    Engine::SceneManager::Register("MenuScene", [](Engine::Scene&) {});
    Engine::SceneManager::Register("ColoringScene", [](Engine::Scene&) {});
    for (Configs::BuildMarket market : {Configs::BuildMarket::GooglePlay, Configs::BuildMarket::AppGallery}) {
        SCOPED_TRACE(static_cast<int>(market));
        OpenFirstPicture();
        Make(false);
        // LoadScene would otherwise destroy the manager along with the scene it was made in.
        Engine::DontDestroyOnLoad(ads->gameObject());
        // With testing off, the unit ids set below are used in place of the test ones.
        ads->config.isTesting = false;
        ads->config.buildMarket = market;
        ads->config.bannerUnitIdGooglePlay = "gp-banner";
        ads->config.bannerUnitIdAppGallery = "ag-banner";
        ads->config.bannerUnitIdGooglePlayOnColoringScene = "coloring-banner";
        ads->Init();
        Frames(3);
        Engine::LogCapture log;
        Engine::SceneManager::LoadScene("MenuScene");
        Frames(2);
        ASSERT_NE(ads->bannerView(), nullptr);
        // Only the menu's unit depends on the market; the colouring scene uses its own unit under
        // both.
        EXPECT_EQ(ads->bannerView()->unitId(), market == Configs::BuildMarket::AppGallery ? "ag-banner" : "gp-banner");
        EXPECT_EQ(Lines(log, "[Ads] AdMob Load Banner Ad - Menu"), 1);
        Engine::SceneManager::LoadScene("ColoringScene");
        Frames(2);
        ASSERT_NE(ads->bannerView(), nullptr);
        EXPECT_EQ(ads->bannerView()->unitId(), "coloring-banner");
        EXPECT_EQ(Lines(log, "[Ads] AdMob Load Banner Ad - Puzzle"), 1);
        // One refresh for each of the two scene changes. The capture began after Init, so a banner
        // loaded at the start is not counted.
        EXPECT_EQ(Lines(log, "[Ads] AdMob Refresh Banner ad."), 2);
        // This object outlives scene changes, so unless it is destroyed here it would answer the
        // next market's scene changes too.
        Engine::DestroyImmediate(ads->gameObject());
        Frames(1);
    }
}

TEST_F(AdsManagerTest, ASplashGoneBeforeTheServiceIsReadyStillGetsItsBanner) {
    OpenFirstPicture();
    // Stands for a splash that has already finished: no later event will ask for the banner, so
    // the manager has to do it itself once it is ready.
    Utils::GameSessionData::wasMenuLoaded = true;
    auto* ui = Engine::GameObject::Create("UiManager")->AddComponent<Dialogs::CommonUiManager>();
    Make(false);
    ads->uiManager = ui;
    Engine::LogCapture log;
    ads->Init();
    // Init asks at once, while the service is still starting, and is refused. The second attempt
    // comes in the frames after it, giving one False line and one True line in all.
    EXPECT_EQ(ads->bannerView(), nullptr);
    EXPECT_EQ(Lines(log, "[Ads] AdMob Try show banner ad. Can show - False"), 1);
    Frames(3);
    ASSERT_NE(ads->bannerView(), nullptr);
    EXPECT_TRUE(ads->bannerView()->isLoaded());
    EXPECT_EQ(Lines(log, "[Ads] AdMob Try show banner ad. Can show - True"), 1);
}

TEST_F(AdsManagerTest, TheFirstBannerLoadsWhenTheSplashHasGone) {
    OpenFirstPicture();
    // The splash's canvas group and the overlays are assigned inside the batch, so that they are
    // in place when it ends.
    Engine::World::Get().BeginAwakeBatch();
    Engine::GameObject* splashGo = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Splash");
    auto* splash = splashGo->AddComponent<Common::SplashScreenManager>();
    splash->splashCanvasGroup = splashGo->AddComponent<Engine::UI::CanvasGroup>();
    auto* ui = Engine::GameObject::Create("UiManager")->AddComponent<Dialogs::CommonUiManager>();
    ui->SetOverlays(nullptr, splash);
    Engine::World::Get().EndAwakeBatch();
    Make(false);
    ads->uiManager = ui;
    ads->Init();
    Frames(3);
    // Ready, but the splash still covers the screen.
    EXPECT_EQ(ads->bannerView(), nullptr);
    // Set before ShowFirstScene, so that waiting for consent does not hold the splash up.
    Utils::GameSessionData::wasConsentCompleted = true;
    ui->ShowFirstScene();
    // The two waits bracket the moment the splash is gone: no banner after 3.4 seconds, one after
    // 3.7. A change to the splash's timing has to be followed here.
    RunFor(3.4);
    EXPECT_EQ(ads->bannerView(), nullptr);
    RunFor(0.3);
    ASSERT_NE(ads->bannerView(), nullptr);
    Frames(2);
    EXPECT_TRUE(ads->bannerView()->isLoaded());
    EXPECT_TRUE(Utils::GameSessionData::wasMenuLoaded);
}

TEST_F(AdsManagerTest, ASceneChangeWhileAnAdShowsKeepsTheAdAndItsCallback) {
    Engine::SceneManager::Register("Other", [](Engine::Scene&) {});
    OpenFirstPicture();
    Make();
    // The ad's action belongs to the manager, so the manager has to survive the change of scene
    // for it to run.
    Engine::DontDestroyOnLoad(ads->gameObject());
    int closed = 0;
    ads->ShowInterstitial([&closed] { ++closed; });
    Engine::SceneManager::LoadScene("Other");
    Frames(3);
    ASSERT_NE(Overlay(), nullptr);
    CloseAdEarly();
    RunFor(1.0);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsManagerTest, ABuildWithoutAdsShowsNothingAndRunsEveryActionOnceAtOnce) {
    OpenFirstPicture();
    auto* base = Engine::GameObject::Create("AppGalleryAdsManager")->AddComponent<Core::AppGalleryAdsManager>();
    base->gameConfig = &gameConfig;
    base->Init();
    Frames(2);
    EXPECT_FALSE(base->CanShowBanner());
    EXPECT_FALSE(base->CanShowInterstitialAd());
    EXPECT_FALSE(base->CanShowRewardedAd(RewardedAdType::GetAdPicture));
    int closed = 0;
    base->ShowInterstitial([&closed] { ++closed; });
    Outcomes out;
    base->ShowRewarded(RewardedAdType::GetAdPicture, out.Complete(), out.Closed(), out.NotLoaded(), "menu");
    // Checked before another frame runs, so both actions must have been called inside the show
    // calls themselves.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(out.notLoaded, 1);
    EXPECT_EQ(out.Total(), 1);
    EXPECT_EQ(base->rewardedAdTypeNowShowed, RewardedAdType::GetAdPicture);
    base->LoadBanner();
    RunFor(1.0);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Engine::UI::Button>(), nullptr);
    // Counted again after a second, in case an action was also queued for later.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(out.Total(), 1);
}
