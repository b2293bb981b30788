// The desktop ads stand-in on a real headless GL window: fill modes, one outcome per show,
// rewards only for ads watched to the end, the banner strip and the request logging.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/app/AppOptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/BackKey.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/services/AdsOverlay.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/BannerAd.hpp"
#include "engine/services/InterstitialAd.hpp"
#include "engine/services/RewardedAd.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"

using namespace Engine;

namespace {

// What one ad told its listener, in order; each entry notes whether it came on the main thread.
struct Outcomes {
    std::vector<std::string> events;
    bool allOnMainThread = true;

    // The flag is combined with each new reading, so a single call off the main thread leaves it
    // false whatever follows.
    void Note(const std::string& e) {
        allOnMainThread = allOnMainThread && MainThread::IsCurrent();
        events.push_back(e);
    }
    // Matches whole entries, so a failed load is counted only under its full text with the code,
    // such as "load failed 3".
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// The callbacks keep a reference to out, so out must still exist whenever the ad calls back. The
// reward callback belongs to RewardedAd, not to this base type, so tests that care about rewards
// set it themselves.
void Listen(AdsFullScreenAd& ad, Outcomes& out) {
    ad.onLoaded = [&out] { out.Note("loaded"); };
    ad.onFailedToLoad = [&out](const AdError& e) { out.Note("load failed " + std::to_string(e.code)); };
    ad.onClosed = [&out] { out.Note("closed"); };
    ad.onFailedToShow = [&out](const AdError&) { out.Note("show failed"); };
}

class AdsTest : public UiTest::UiFixture {
protected:
    // Fill mode and ad length are shared by the whole process, so they are set afresh for each
    // test. Two seconds makes 120 frames at the 60 per second these tests count on, which is why 3
    // * 60 frames outlast any countdown here.
    void SetUp() override {
        UiFixture::SetUp();
        AdsService::Reset();
        Application::SetAdsFill("");
        AdsService::SetAdSeconds(2.0f);
    }
    // The time scale is restored here and not in the test that sets it to 0, because a failed
    // ASSERT leaves the test body early while TearDown still runs.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        AdsService::Reset();
        Application::SetAdsFill("");
        UiFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Finds the button by its object's name, and gives null when no such button exists. Tests use
    // the null both to guard a click and to prove that the ad has gone.
    static UI::Button* CloseButton() {
        for (UI::Button* b : FindObjectsOfType<UI::Button>())
            if (b->gameObject()->name() == "AdsClose") return b;
        return nullptr;
    }
};

TEST_F(AdsTest, EachFillModeLoadsAndShowsAsItSays) {
    struct Case {
        AdsFill fill;
        std::vector<std::string> afterLoad;
        bool overlayShows;
        std::vector<std::string> afterShow;
    };
    // Never fails at loading, and a show after that still gets its own answer. Fail loads normally
    // and fails only at the show.
    const Case cases[] = {
        {AdsFill::Always, {"loaded"}, true, {"loaded", "closed"}},
        {AdsFill::Never, {"load failed 3"}, false, {"load failed 3", "show failed"}},
        {AdsFill::Fail, {"loaded"}, false, {"loaded", "show failed"}},
    };
    for (const Case& c : cases) {
        for (bool rewarded : {false, true}) {
            SCOPED_TRACE(std::string(AdsService::FillName(c.fill)) + (rewarded ? " rewarded" : " interstitial"));
            AdsService::SetFill(c.fill);
            // Held by the base type so that the same steps run on both kinds of ad.
            std::unique_ptr<AdsFullScreenAd> ad;
            if (rewarded)
                ad = std::make_unique<RewardedAd>("unit-r");
            else
                ad = std::make_unique<InterstitialAd>("unit-i");
            Outcomes out;
            Listen(*ad, out);
            ad->Load(AdRequest{});
            EXPECT_TRUE(out.events.empty()) << "the answer waits for the next frame";
            Frame();
            EXPECT_EQ(out.events, c.afterLoad);
            ad->Show();
            Frame();
            EXPECT_EQ(ad->isShowing(), c.overlayShows);
            EXPECT_EQ(FindObjectOfType<AdsOverlay>() != nullptr, c.overlayShows);
            Frames(3 * 60);  // well past the countdown
            // The two possible endings are added up: 0 would mean a show without an answer, 2 a
            // show answered twice.
            EXPECT_EQ(out.Count("closed") + out.Count("show failed"), 1);
            // Only the last entry is compared when the overlay was up, because a rewarded ad also
            // reports its reward; this listener doesn't note it, and the reward has tests of its
            // own.
            if (c.overlayShows)
                EXPECT_EQ(out.events.back(), "closed");
            else
                EXPECT_EQ(out.events, c.afterShow);
            EXPECT_TRUE(out.allOnMainThread);
            EXPECT_FALSE(ad->isShowing());
        }
    }
}

// Four shows and one load give five entries: the show before loading fails, the load answers, the
// second show opens the ad, the third fails while it is up, the second then closes, and the fourth
// fails because the ad is used up.
TEST_F(AdsTest, EveryShowEndsInExactlyOneOutcome) {
    InterstitialAd ad("unit-i");
    Outcomes out;
    Listen(ad, out);
    ad.Show();  // not loaded yet
    ad.Load(AdRequest{});
    Frame();
    ad.Show();
    ad.Show();  // while the first show runs
    // The refused third show must not disturb the running one, so "show failed" comes before the
    // "closed" of the show that started earlier.
    Frames(3 * 60);
    ad.Show();  // an ad shows once
    Frames(2);
    EXPECT_EQ(out.events, (std::vector<std::string>{"show failed", "loaded", "show failed", "closed", "show failed"}));
}

TEST_F(AdsTest, RewardedWatchedToTheEndRewardsThenClosesEvenWithTheGamePaused) {
    Time::SetTimeScale(0.0f);  // the countdown runs on real time
    RewardedAd ad("unit-r");
    Outcomes out;
    Listen(ad, out);
    ad.onUserEarnedReward = [&out](const AdReward& r) { out.Note("reward " + std::to_string(r.amount)); };
    ad.Load(AdRequest{});
    Frame();
    ad.Show();
    Frames(60);  // half way
    // An ASSERT, because the next line goes through overlay(), which is only of use while the ad
    // is showing.
    ASSERT_TRUE(ad.isShowing());
    // 60 frames take one second off the two. The tolerance of 0.05 allows for three frames of
    // drift.
    EXPECT_NEAR(ad.overlay()->remainingSeconds(), 1.0f, 0.05f);
    EXPECT_EQ(out.events, std::vector<std::string>{"loaded"});
    // 60 + 65 is 125 frames, five past the end of the countdown, so the reward and the close must
    // both have come by then, in that order.
    Frames(65);
    EXPECT_EQ(out.events, (std::vector<std::string>{"loaded", "reward 1", "closed"}));
    EXPECT_FALSE(ad.isShowing());
    Frames(2);
    EXPECT_EQ(FindObjectOfType<AdsOverlay>(), nullptr);
}

TEST_F(AdsTest, ClosingEarlyGivesClosedWithoutReward) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        std::unique_ptr<AdsFullScreenAd> ad;
        int rewards = 0;
        if (rewarded) {
            // The reward callback is set while the pointer still has its derived type; after the
            // move into ad only the base members can be reached.
            auto r = std::make_unique<RewardedAd>("unit-r");
            r->onUserEarnedReward = [&rewards](const AdReward&) { ++rewards; };
            ad = std::move(r);
        } else {
            ad = std::make_unique<InterstitialAd>("unit-i");
        }
        Outcomes out;
        Listen(*ad, out);
        ad->Load(AdRequest{});
        Frame();
        ad->Show();
        // Half a second into a two-second ad, so the countdown is still running when the button is
        // pressed.
        Frames(30);
        UI::Button* close = CloseButton();
        ASSERT_NE(close, nullptr);
        // Calls the button's handler directly, without going through pointer input.
        close->onClick();
        // Runs well past the point where the countdown would have ended, so a late reward or a
        // second "closed" would show up in the checks below.
        Frames(3 * 60);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(out.events, (std::vector<std::string>{"loaded", "closed"}));
    }
}

TEST_F(AdsTest, TheBackKeyOnAFullScreenAdIsItsCloseButton) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        std::unique_ptr<AdsFullScreenAd> ad;
        if (rewarded)
            ad = std::make_unique<RewardedAd>("unit-r");
        else
            ad = std::make_unique<InterstitialAd>("unit-i");
        Outcomes out;
        Listen(*ad, out);
        ad->Load(AdRequest{});
        Frame();
        // Checked after loading and before showing: a loaded ad must leave the back key to the
        // app, and only a showing one takes it.
        EXPECT_FALSE(BackKey::IsTaken());
        ad->Show();
        Frames(30);
        ASSERT_TRUE(BackKey::IsTaken());
        // True means the ad used the key. The outcome must equal a click on the close button:
        // "closed" and no reward, with the key given up again afterwards.
        EXPECT_TRUE(BackKey::OfferToTaker());
        Frames(3);
        EXPECT_EQ(out.events, (std::vector<std::string>{"loaded", "closed"}));
        EXPECT_EQ(CloseButton(), nullptr);
        EXPECT_FALSE(BackKey::IsTaken());
    }
}

TEST_F(AdsTest, AListenerMayDropTheAdFromItsCallback) {
    auto ad = std::make_unique<RewardedAd>("unit-r");
    int closed = 0;
    // Shows the ad from inside its own load callback, so Show has to work while the ad is still
    // delivering that answer.
    ad->onLoaded = [&] { ad->Show(); };
    // This destroys the ad while it is reporting the reward, so whatever delivers the callback
    // must not touch the ad once it returns. The usual "closed" after the reward must then not
    // arrive.
    ad->onUserEarnedReward = [&](const AdReward&) { ad.reset(); };
    ad->onClosed = [&] { ++closed; };
    ad->Load(AdRequest{});
    Frames(3 * 60);
    EXPECT_EQ(ad, nullptr);
    EXPECT_EQ(closed, 0);  // the ad went away with its listener
    EXPECT_EQ(FindObjectOfType<AdsOverlay>(), nullptr);
}

TEST_F(AdsTest, OverlayDrawsAboveEveryAppCanvas) {
    GameObject* app = MakeCanvas("App", 32099);
    MakeImage("Red", app->transform(), 0, 0, kWidth, kHeight, Color(1, 0, 0, 1));
    InterstitialAd ad("unit-i");
    ad.Load(AdRequest{});
    Frame();
    // Taken before the show as a baseline: the pixel is pure red, so the drop measured below can
    // only come from the ad.
    EXPECT_EQ(UiTest::UiFixture::Px(Draw(), kWidth / 2, kHeight / 2), (RenderTest::Rgb{255, 0, 0}));
    ad.Show();
    Engine::Image shot = Draw();
    // Samples near the bottom edge, away from the middle of the screen, to see the cover reach
    // that far. The limit of 60 leaves room for the cover's own colour.
    RenderTest::Rgb covered = Px(shot, kWidth / 2, 5);
    EXPECT_LT(covered.r, 60) << "the cover hides the app";
    auto* canvas = FindObjectOfType<AdsOverlay>()->gameObject()->GetComponent<UI::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, AdsService::kFullScreenSortingOrder);
}

TEST_F(AdsTest, BannerHeightFollowsTheAdaptiveRule) {
    struct Case {
        int width, screenHeight;
        float dpi;
        int height;
    } cases[] = {
        {320, 2000, 160, 50},    // the smallest banner
        {540, 960, 160, 84},     // width 540 dp
        {1080, 1920, 480, 168},  // 360 dp wide at density 3: 56 dp
        {1600, 3000, 160, 90},   // capped at 90 dp
        {540, 400, 160, 60},     // 15% of the screen's height
        {540, 120, 160, 50},     // never below 50 dp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.screenHeight));
        EXPECT_EQ(BannerAd::AdaptiveHeight(c.width, c.screenHeight, c.dpi), c.height);
    }
    // The banner takes its width from Screen, so the size is set before the banner is built.
    Screen::SetSize(1080, 1920, 480.0f);
    BannerAd banner("unit-b");
    EXPECT_EQ(banner.widthInPixels(), 1080);
    EXPECT_EQ(banner.heightInPixels(), 168) << "known before loading";
}

TEST_F(AdsTest, LoadedBannerDrawsAStripAtTheBottom) {
    BannerAd banner("unit-b");
    int loaded = 0;
    banner.onLoaded = [&] { ++loaded; };
    banner.Load(AdRequest{});
    Frame();
    ASSERT_EQ(loaded, 1);
    const int h = banner.heightInPixels();
    // The pixel rows sampled below are worked out from this height, so a wrong value stops the
    // test here.
    ASSERT_EQ(h, 50);
    Engine::Image shot = Draw();
    // Rows count from the bottom. The samples lie just inside two opposite corners of the strip,
    // and row h + 2, here 52, lies just above it.
    EXPECT_GT(Px(shot, 2, 2).r, 200) << "strip at the bottom";
    EXPECT_GT(Px(shot, kWidth - 3, h - 2).r, 200);
    EXPECT_EQ(Px(shot, 2, h + 2), (RenderTest::Rgb{0, 0, 0})) << "nothing above it";
    EXPECT_EQ(banner.view()->GetComponent<UI::Canvas>()->sortingOrder, AdsService::kBannerSortingOrder);

    banner.Hide();
    EXPECT_EQ(Px(Draw(), 2, 2), (RenderTest::Rgb{0, 0, 0}));
    // Hiding keeps the loaded ad, so Show brings the strip back without another Load.
    banner.Show();
    EXPECT_GT(Px(Draw(), 2, 2).r, 200);
}

TEST_F(AdsTest, BannerWithoutFillFailsAndDrawsNothing) {
    AdsService::SetFill(AdsFill::Never);
    BannerAd banner("unit-b");
    std::vector<int> failures;
    banner.onFailedToLoad = [&](const AdError& e) { failures.push_back(e.code); };
    // A load reported by mistake would add -1 to the same list, so the one comparison with {3}
    // covers both callbacks.
    banner.onLoaded = [&] { failures.push_back(-1); };
    banner.Load(AdRequest{});
    Frame();
    EXPECT_EQ(failures, std::vector<int>{3});
    EXPECT_EQ(banner.view(), nullptr);
    EXPECT_EQ(Px(Draw(), 2, 2), (RenderTest::Rgb{0, 0, 0}));
}

TEST_F(AdsTest, FillComesFromTheSettingThenTheOption) {
    EXPECT_EQ(AdsService::fill(), AdsFill::Always);
    AppOptions options;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse({"--ads", "never"}, options, error)) << error;
    // options.ads is optional and is dereferenced next, so an absent value must end the test here.
    ASSERT_TRUE(options.ads);
    Application::SetAdsFill(*options.ads);
    EXPECT_EQ(AdsService::fill(), AdsFill::Never);
    AdsService::SetFill(AdsFill::Fail);
    EXPECT_EQ(AdsService::fill(), AdsFill::Fail);
    // Clearing the setting uncovers the option again: the fill goes back to Never, which came from
    // the command line, and not to the default.
    AdsService::ClearFill();
    EXPECT_EQ(AdsService::fill(), AdsFill::Never);

    EXPECT_FALSE(AppOptions::Parse({"--ads", "sometimes"}, options, error));
    EXPECT_NE(error.find("--ads"), std::string::npos);
}

TEST_F(AdsTest, RequestConfigurationAndExtrasAreLogged) {
    std::vector<std::string> lines;
    // Each message is copied into a string, because the view need not stay valid after the sink
    // returns.
    int sink = Logging::AddSink([&lines](LogLevel, std::string_view m) { lines.emplace_back(m); });
    AdsRequestConfiguration config;
    config.testDeviceIds = {"device-1"};
    config.tagForChildDirectedTreatment = true;
    config.tagForUnderAgeOfConsent = true;
    config.maxAdContentRating = "G";
    AdsService::SetRequestConfiguration(config);
    bool initialised = false;
    AdsService::Initialize([&] { initialised = true; });
    // Initialisation finishes with the next frame, not inside the call.
    EXPECT_FALSE(AdsService::isInitialized());
    Frame();
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(AdsService::isInitialized());
    RewardedAd ad("unit-r");
    ad.Load(AdRequest{{{"npa", "1"}}});
    Frame();
    // The sink refers to the local list, so it must be removed before the test ends. Only EXPECT
    // checks come before this line; a failing ASSERT would return early and leave the sink
    // registered.
    Logging::RemoveSink(sink);

    EXPECT_EQ(AdsService::requestConfiguration().maxAdContentRating, "G");
    auto logged = [&lines](const std::string& part) {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(
        logged("test devices [device-1], child-directed true, under age of consent true, max content rating G"));
    EXPECT_TRUE(logged("load rewarded ad, unit unit-r, extras {npa=1}"));
}

}  // namespace
