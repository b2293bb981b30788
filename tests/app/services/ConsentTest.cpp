// The consent step on the desktop consent service: it completes exactly once on every road
// (a choice, the form closed without one, an error, no answer in time, consent from an earlier
// run) and each completion starts the build's ad manager and the analytics front once.
#include <optional>

#include "AdsTestSupport.hpp"
#include "app/core/Core/Analytics/AnalyticsManager.hpp"
#include "app/services/AdMobConsentManager.hpp"
#include "app/services/GooglePlayAdsManager.hpp"
#include "app/services/IosTrackingManager.hpp"
#include "engine/services/ConsentService.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/storage/Prefs.hpp"

using namespace Tintora;
using Core::AdMobConsentManager;
using Engine::ConsentService;

namespace {

// A consent service that never answers, as one behind a dead network would: nothing real here
// can be made to stay silent, so this one road has its own small service.
class SilentConsentService : public Engine::IConsentService {
public:
    void RequestConsentInfoUpdate(const Engine::ConsentRequestParameters&, ErrorCallback done) override {
        // Keeping the callback instead of calling it is what makes the service silent. A test can
        // call pending later to play an answer that arrives after the time-out.
        pending = std::move(done);
    }
    void LoadAndShowConsentFormIfRequired(ErrorCallback) override {}
    bool CanRequestAds() const override { return false; }
    Engine::ConsentStatus status() const override { return Engine::ConsentStatus::Unknown; }
    void Reset() override {}
    ErrorCallback pending;
};

// Compares the whole text, so a longer line that merely contains it does not count. Expecting
// exactly 1 therefore fails on a missing line and on a repeated one.
int Lines(const Engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& e : log.Entries())
        if (e.text == text) ++n;
    return n;
}

class ConsentTest : public AdsTest::Fixture {
protected:
    void SetUp() override {
        // Has to run first: it shuts the world down, and objects created before it would be lost.
        Fixture::SetUp();
        Engine::GameObject* host = Engine::GameObject::Create("GameManager");
        ads = Engine::GameObject::Create("GooglePlayAdsManager", host->transform())
                  ->AddComponent<Core::GooglePlayAdsManager>();
        ads->gameConfig = &gameConfig;
        analytics = Engine::GameObject::Create("Analytics", host->transform())->AddComponent<Core::AnalyticsManager>();
        consent = Engine::GameObject::Create("ConsentManager", host->transform())->AddComponent<AdMobConsentManager>();
        consent->gameConfig = &gameConfig;
        consent->adsManager = ads;
        consent->analytics = analytics;
    }
    void TearDown() override {
        service.reset();
        Fixture::TearDown();
    }
    // Creates the service on the first call and hands back the same one afterwards, pointing the
    // consent step at it each time. Until a test calls this, `service` is null, so tests that read
    // it directly must come here first.
    ConsentService& Desktop() {
        if (!service) service = std::make_unique<ConsentService>();
        consent->consentService = service.get();
        return *service;
    }
    // Calls the handler directly, with no pointer input or hit test. If several buttons share the
    // name, the last one found is pressed. A failed assertion leaves only this helper, and the
    // test itself goes on.
    static void Press(const char* name) {
        Engine::UI::Button* button = nullptr;
        for (Engine::UI::Button* b : Engine::FindObjectsOfType<Engine::UI::Button>())
            if (b->gameObject()->name() == name) button = b;
        ASSERT_NE(button, nullptr) << name;
        button->onClick();
    }
    // Completed once, with the ad manager and the analytics front each started once.
    void ExpectCompletedOnce(const Engine::LogCapture& log) {
        // Counts run over the whole capture, so the log must be started before the step. Calling
        // this again on the same log after more frames proves that nothing completed a second
        // time, because the counts would then be 2.
        EXPECT_TRUE(consent->wasCompleted());
        EXPECT_FALSE(consent->NeedRequest());
        EXPECT_TRUE(Utils::GameSessionData::wasConsentCompleted);
        EXPECT_EQ(Lines(log, "[Consent] Finish."), 1);
        EXPECT_EQ(Lines(log, "[Consent] Initialize Ads And Analytics"), 1);
        EXPECT_EQ(Lines(log, "[Ads] AdMob Start initializing."), 1);
        EXPECT_EQ(Lines(log, "[Analytics] Try Init Analytics."), 1);
        EXPECT_TRUE(ads->adsInitializationCompleted);
    }
    void ExpectWaiting() {
        EXPECT_FALSE(consent->wasCompleted());
        EXPECT_TRUE(consent->NeedRequest());
        EXPECT_FALSE(Utils::GameSessionData::wasConsentCompleted);
        // Looks at the start of initialization, not its end, so an ad manager that has begun too
        // early is caught as well.
        EXPECT_FALSE(ads->adsInitializing);
    }

    Core::GooglePlayAdsManager* ads = nullptr;
    Core::AnalyticsManager* analytics = nullptr;
    AdMobConsentManager* consent = nullptr;
    std::unique_ptr<ConsentService> service;
};

}  // namespace

// The parameter is the name of the button object to press, so accepting and declining go through
// the same checks.
class ConsentChoiceTest : public ConsentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConsentChoiceTest, CompletesOnceAndIsKeptForTheNextRun) {
    Engine::LogCapture log;
    Desktop();
    consent->UpdateConsentStatus();
    Frames(2);
    ASSERT_TRUE(service->IsFormShowing());
    ExpectWaiting();
    EXPECT_EQ(Lines(log, "[Consent] Consent info updated. Status --> REQUIRED"), 1);
    // The user reads the form for longer than the time-out: that is no silence.
    RunFor(consent->timeoutSecs + 5.0);
    ExpectWaiting();
    Press(GetParam());
    Frames(3);
    ExpectCompletedOnce(log);
    // Twelve more seconds on the same capture give a late time-out or a second callback the chance
    // to show up as a count of 2.
    RunFor(12.0);
    ExpectCompletedOnce(log);
    // 0 is the default passed for a missing key, so any other value shows that the choice was
    // written. This holds for declining too.
    EXPECT_NE(Engine::Prefs::GetInt(ConsentService::kAnswerKey, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConsentChoiceTest, ::testing::Values("AcceptButton", "DeclineButton"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(ConsentTest, AFormClosedWithoutAChoiceCompletesAsAnError) {
    Engine::LogCapture log;
    Desktop();
    consent->UpdateConsentStatus();
    Frames(2);
    ASSERT_TRUE(service->IsFormShowing());
    Press("CloseButton");
    Frames(3);
    // The same check as after a choice: closing the form still starts the ads and analytics, and
    // only the logged error tells the two roads apart.
    ExpectCompletedOnce(log);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Consent] consent form dismissed without a choice"));
}

TEST_F(ConsentTest, AServiceErrorCompletesOnce) {
    Engine::LogCapture log;
    ConsentService& desktop = Desktop();
    // A form already on screen makes the step's own form request fail.
    std::optional<std::string> first;
    // The form is opened from inside the info callback, so the service is asked in its usual
    // order: info update first, form second.
    desktop.RequestConsentInfoUpdate({}, [&desktop, &first](const std::string&) {
        desktop.LoadAndShowConsentFormIfRequired([&first](const std::string& e) { first = e; });
    });
    Frames(2);
    ASSERT_TRUE(desktop.IsFormShowing());
    consent->UpdateConsentStatus();
    Frames(3);
    ExpectCompletedOnce(log);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Consent] a consent form is already showing"));
}

TEST_F(ConsentTest, AServiceThatNeverAnswersCompletesAfterTheTimeOut) {
    SilentConsentService silent;
    consent->consentService = &silent;
    consent->timeoutSecs = 10.0f;
    Engine::LogCapture log;
    consent->UpdateConsentStatus();
    // 9.9 s is 594 frames of 1/60 s, just short of the 10 s limit. The 0.2 s below adds 12 frames
    // and brings the wait to 10.1 s, just past it.
    RunFor(9.9);
    ExpectWaiting();
    RunFor(0.2);
    Frames(2);
    ExpectCompletedOnce(log);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Consent] The consent service did not answer within 10 s."));
    // A late answer changes nothing.
    ASSERT_TRUE(silent.pending);
    // Plays the answer the step was waiting for, now that the time-out has already completed it.
    silent.pending({});
    Frames(2);
    ExpectCompletedOnce(log);
}

TEST_F(ConsentTest, ConsentFromAnEarlierRunCompletesAtOnceAndTheLaterAnswerStartsNothingMore) {
    Engine::Prefs::SetInt(ConsentService::kAnswerKey, static_cast<int>(ConsentService::Answer::Accepted));
    Engine::LogCapture log;
    Desktop();
    consent->UpdateConsentStatus();
    // Checked before any frame runs, so completion must happen inside UpdateConsentStatus itself.
    // The service's own answer is logged only after the frames below.
    EXPECT_TRUE(consent->wasCompleted());
    EXPECT_EQ(Lines(log, "[Consent] Consent info updated. Status --> OBTAINED"), 0);
    Frames(3);
    EXPECT_EQ(Lines(log, "[Consent] Consent info updated. Status --> OBTAINED"), 1);
    EXPECT_FALSE(service->IsFormShowing());
    ExpectCompletedOnce(log);
    // A second start of the step in the same run asks nobody.
    consent->UpdateConsentStatus();
    Frames(3);
    // Still 1 after two calls: the second one returns before it logs the attempt.
    EXPECT_EQ(Lines(log, "[Consent] Try update status..."), 1);
    ExpectCompletedOnce(log);
}

TEST_F(ConsentTest, TestingWithResetClearsTheStoredAnswerAndAsksAsInTheEea) {
    Engine::Prefs::SetInt(ConsentService::kAnswerKey, static_cast<int>(ConsentService::Answer::Accepted));
    ConsentService& desktop = Desktop();
    // With consent not required the step would finish without a form, so the form expected below
    // shows that the debug geography overrides this setting.
    desktop.SetConsentRequired(false);
    gameConfig.isTestingConsent = true;
    gameConfig.resetConsentOnLaunchApp = true;
    Engine::LogCapture log;
    consent->UpdateConsentStatus();
    // The stored acceptance alone would have completed the step inside the call. The reset has to
    // take effect before that shortcut is tried.
    EXPECT_FALSE(consent->wasCompleted());
    Frames(2);
    // Must be read before AcceptButton is pressed, since the press stores a new answer.
    EXPECT_EQ(Engine::Prefs::GetInt(ConsentService::kAnswerKey, 0), 0);
    EXPECT_EQ(desktop.debugGeography(), Engine::DebugGeography::EEA);
    EXPECT_TRUE(desktop.IsFormShowing());
    EXPECT_EQ(Lines(log, "[Consent] Testing mode enabled."), 1);
    Press("AcceptButton");
    Frames(3);
    ExpectCompletedOnce(log);
}

TEST_F(ConsentTest, WhereNoConsentIsNeededTheStepCompletesWithoutAForm) {
    Desktop().SetConsentRequired(false);
    Engine::LogCapture log;
    consent->UpdateConsentStatus();
    Frames(3);
    EXPECT_FALSE(service->IsFormShowing());
    ExpectCompletedOnce(log);
}

TEST_F(ConsentTest, TheTrackingStepAnswersAtOnceOffIos) {
    auto* tracking = Engine::GameObject::Create("IosTrackingManager")->AddComponent<Core::IosTrackingManager>();
    EXPECT_FALSE(tracking->NeedRequest());
    int done = 0;
    tracking->RequestAuthorizationTracking([&done] { ++done; });
    // No frame has run since the request, so the callback was called inside it.
    EXPECT_EQ(done, 1);
    // Started after the authorization request, so the single warning counted below belongs to
    // SendRequest.
    Engine::LogCapture log;
    tracking->SendRequest();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    tracking->SetDelayAndDoAction(1.0f, [&done] { ++done; });
    // The delay is 1 s: at 0.9 s the action has not run and `done` is still 1, and at 1.1 s it has
    // run once and `done` is 2.
    RunFor(0.9);
    EXPECT_EQ(done, 1);
    RunFor(0.2);
    EXPECT_EQ(done, 2);
}
