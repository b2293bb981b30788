// The analytics front: nothing before consent, nothing in the first seconds, then "pic_open"
// lines in the events file.
#include <nlohmann/json.hpp>

#include "ManagersTestSupport.hpp"
#include "app/core/Core/Analytics/AmplitudeManager.hpp"
#include "app/core/Core/Analytics/AnalyticsManager.hpp"
#include "app/core/Core/Analytics/FirebaseManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/storage/Prefs.hpp"

using namespace Tintora::Core;

namespace {

// Puts the analytics front and its two services on one object, lets engine time pass after Init,
// and reads back what reached the events file. Consent is a plain field of the fixture that the
// front asks for through a callback, so a test can change the answer at will. Time matters: a
// picture opened before the service has started is logged but never written.
class AnalyticsTest : public ManagersTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Analytics");
        front = go->AddComponent<AnalyticsManager>();
        front->firebase = go->AddComponent<FirebaseManager>();
        front->amplitude = go->AddComponent<AmplitudeManager>();
        // Reads the field at the moment of asking, so a change made after SetUp still takes
        // effect.
        front->consentCompleted = [this] { return consent; };
    }
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::istringstream lines(CoreTest::Read(*dir / Engine::Analytics::FileName));
        // The file holds one JSON object per line; a broken line makes parse throw, which fails
        // the test.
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
    // 4.5 seconds is short of the five-second delay, and the further 1.0 below passes it at 5.5,
    // so only cat_color becomes an event.
    RunFor(4.5);
    front->LogOnPicOpen("early_color");
    RunFor(1.0);
    front->LogOnPicOpen("cat_color");
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "pic_open");
    EXPECT_EQ(events[0]["params"], nlohmann::json({{"pic_name", "cat_color"}}));
    for (const char* line : {"[Analytics] Try Init Analytics.", "[Analytics] Firebase: Init start 1.",
                             "[Analytics] Firebase: Init start 2.", "[Analytics] Firebase: Init success.",
                             "[Analytics] Firebase: Send log on pic open: early_color",
                             "[Analytics] Firebase: Send log on pic open: cat_color"})
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, line)) << line;
}

TEST_F(AnalyticsTest, NoServiceStartsWithoutConsentOrInTheEditor) {
    // The first round has no consent outside the editor, the second has consent inside it, so each
    // condition is shown to block on its own.
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        consent = editor;  // consent alone is not enough in the editor
        Engine::Application::SetAuthoringEnvironment(editor);
        front->Init();
        // Six seconds outlasts the start delay, so a missing file is not just a matter of waiting
        // too little.
        RunFor(6.0);
        front->LogOnPicOpen("cat_color");
        EXPECT_FALSE(front->firebase->isInited);
        EXPECT_FALSE(front->amplitude->amplitudeInitializing);
        EXPECT_FALSE(CoreTest::Exists(*dir / Engine::Analytics::FileName));
    }
}

TEST_F(AnalyticsTest, StartVersionKeepsTheFirstVersionEverSeen) {
    Engine::Prefs::SetString("StartVersion", "0.9");
    front->Init();
    EXPECT_EQ(Engine::Prefs::GetString("StartVersion"), "0.9");
    // With the key gone, the next Init stores the running version.
    Engine::Prefs::DeleteKey("StartVersion");
    front->Init();
    EXPECT_EQ(Engine::Prefs::GetString("StartVersion"), Engine::Application::version());
}
