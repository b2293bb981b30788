// The analytics front: nothing before consent, nothing in the first seconds, then "pic_open"
// lines in the events file.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "ManagersTestSupport.hpp"
#include "app/core/Core/Analytics/AmplitudeManager.hpp"
#include "app/core/Core/Analytics/AnalyticsManager.hpp"
#include "app/core/Core/Analytics/AppsFlyerManager.hpp"
#include "app/core/Core/Analytics/FacebookManager.hpp"
#include "app/core/Core/Analytics/FirebaseManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/storage/Prefs.hpp"

using namespace Tintora::Core;

namespace {

// Puts front and two of its services, firebase and amplitude, on one game object before each test.
// No AppsFlyer or Facebook component is attached here; the tests that need those create their own.
// What counts as sent is read back from the events file through Events(), not from a mock.
class AnalyticsTest : public ManagersTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Analytics");
        front = go->AddComponent<AnalyticsManager>();
        front->firebase = go->AddComponent<FirebaseManager>();
        front->amplitude = go->AddComponent<AmplitudeManager>();
        // The lambda reads the member through this on each call, so a test can change consent
        // after SetUp and front sees the new value the next time it asks.
        front->consentCompleted = [this] { return consent; };
    }
    // Each line of the file is one JSON object of its own. The parser throws on a malformed or
    // blank line, so a half-written event fails the test instead of being skipped.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::istringstream lines(CoreTest::Read(*dir / Engine::Analytics::FileName));
        for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    bool consent = true;
    AnalyticsManager* front = nullptr;
};

}  // namespace

TEST_F(AnalyticsTest, PicOpenIsSentOnceTheServiceStartedFiveSecondsAfterConsent) {
    Engine::LogCapture log;
    front->Init();
    // At 4.5 seconds the service has not started, so the "early_color" call comes too soon. One
    // more second makes 5.5, past the five-second wait, and "cat_color" goes through. Only the
    // second may appear in the file.
    RunFor(4.5);
    front->LogOnPicOpen("early_color");
    RunFor(1.0);
    front->LogOnPicOpen("cat_color");
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "pic_open");
    EXPECT_EQ(events[0]["params"], nlohmann::json({{"pic_name", "cat_color"}}));
    // The early call writes its "Send log" line too, although its event never reaches the file.
    // The log line therefore shows that the call was made, not that the event was sent; only
    // Events() shows that.
    for (const char* line : {"[Analytics] Try Init Analytics.", "[Analytics] Firebase: Init start 1.",
                             "[Analytics] Firebase: Init start 2.", "[Analytics] Firebase: Init success.",
                             "[Analytics] Firebase: Send log on pic open: early_color",
                             "[Analytics] Firebase: Send log on pic open: cat_color"})
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, line)) << line;
}

TEST_F(AnalyticsTest, NoServiceStartsWithoutConsentOrInTheEditor) {
    // The two passes each close one gate: first no consent outside the editor, then consent given
    // inside the editor. Either one alone must keep the services from starting.
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        consent = editor;  // consent alone is not enough in the editor
        Engine::Application::SetAuthoringEnvironment(editor);
        front->Init();
        // Six seconds is past the five-second start delay, so a missing event here is due to the
        // closed gate and not to waiting too little.
        RunFor(6.0);
        front->LogOnPicOpen("cat_color");
        EXPECT_FALSE(front->firebase->isInited);
        EXPECT_FALSE(front->amplitude->amplitudeInitializing);
        EXPECT_FALSE(CoreTest::Exists(*dir / Engine::Analytics::FileName));
    }
}

// Init writes the key only when it is absent. A stored "0.9" survives the first Init; once the key
// is deleted, the next Init stores the running version.
TEST_F(AnalyticsTest, StartVersionKeepsTheFirstVersionEverSeen) {
    Engine::Prefs::SetString("StartVersion", "0.9");
    front->Init();
    EXPECT_EQ(Engine::Prefs::GetString("StartVersion"), "0.9");
    Engine::Prefs::DeleteKey("StartVersion");
    front->Init();
    EXPECT_EQ(Engine::Prefs::GetString("StartVersion"), Engine::Application::version());
}

namespace {
// An exception escaping a thread's function is one nothing catches: it ends the process.
void ThrowUncaught(const char* what) {
    // The exception leaves the lambda on the new thread, where no caller's try block can reach it,
    // so std::terminate runs. The process ends while join is waiting.
    std::thread([what] { throw std::runtime_error(what); }).join();
}
}  // namespace

TEST_F(AnalyticsTest, OnceTheServiceStartedAnUncaughtExceptionIsReportedAsFatal) {
    consent = true;
    front->Init();
    RunFor(5.5);
    ASSERT_TRUE(front->firebase->isInited);
    EXPECT_TRUE(Engine::Analytics::reportsUncaughtExceptions());
    // The throwing statement runs in a child process, so the test itself goes on. The second
    // argument is a pattern matched against what the child wrote to stderr. The child's event is
    // on disk by then, which is how Events() can see it from the parent.
    EXPECT_DEATH(ThrowUncaught("tap on a destroyed layer"), "reported as fatal: tap on a destroyed layer");
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "fatal_exception");
    EXPECT_EQ(events[0]["params"]["exception"], "tap on a destroyed layer");
}

// These methods return the parameters they build, so the JSON is checked directly. The last check
// shows that no call created an events file. Click and view share the same ad parameters.
TEST_F(AnalyticsTest, TheSilentServicesBuildTheirParametersAndSendNothing) {
    Engine::GameObject* go = Engine::GameObject::Create("Silent");
    auto* appsFlyer = go->AddComponent<AppsFlyerManager>();
    EXPECT_TRUE(appsFlyer->tokenSent);
    const nlohmann::json ad = {{"af_adrev_ad_type", "rewarded"}, {"af_param_2", "AdMob"}};
    EXPECT_EQ(appsFlyer->LogAdClick("rewarded"), ad);
    EXPECT_EQ(appsFlyer->LogAdView("rewarded"), ad);
    EXPECT_EQ(appsFlyer->LogPicDone(4, "animals", "cat_color"),
              nlohmann::json({{"af_quantity", 4}, {"af_description", "animals - cat_color"}}));
    EXPECT_EQ(appsFlyer->LogCollectionsCompleted(2, "animals"),
              nlohmann::json({{"af_quantity", 2}, {"af_description", "animals"}}));
    EXPECT_EQ(appsFlyer->LogPicShared("animals", "cat_color"),
              nlohmann::json({{"collection_name", "animals"}, {"pic_name", "cat_color"}}));
    EXPECT_EQ(front->amplitude->LogClickOnPreview("animals", "cat_color", 1, "menu"),
              nlohmann::json(
                  {{"collection_name", "animals"}, {"pic_name", "cat_color"}, {"pic_type", 1}, {"place", "menu"}}));
    EXPECT_FALSE(CoreTest::Exists(*dir / Engine::Analytics::FileName));
}

TEST_F(AnalyticsTest, HidingTheAppStopsGameTimeAndShowingItRunsAgain) {
    auto* facebook = Engine::GameObject::Create("Facebook")->AddComponent<FacebookManager>();
    // The argument tells whether the app is shown, not whether it is hidden: false sets the time
    // scale to 0 and true sets it back to 1.
    facebook->OnHideUnity(false);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    facebook->OnHideUnity(true);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}
