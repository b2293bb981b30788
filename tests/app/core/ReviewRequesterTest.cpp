// The review request: shown only when both steps of the card succeed, never waits forever.
#include "ManagersTestSupport.hpp"
#include "app/core/Core/DesktopReviewService.hpp"
#include "app/core/Core/ReviewRequester.hpp"
#include "engine/core/GameObject.hpp"

using Tintora::Core::IReviewService;
using Tintora::Core::ReviewErrorCode;

namespace {

// A store card that answers each step as told; a step told nothing never answers.
class ScriptedCard : public IReviewService {
public:
    // An empty optional means the step stays silent: its callback is dropped uncalled, which is
    // how the timeout cases come about.
    std::optional<ReviewErrorCode> request, launch;
    int launches = 0;
    void RequestReviewFlow(Callback done) override {
        if (request) done(*request);
    }
    void LaunchReviewFlow(Callback done) override {
        // Counted before the answer is looked at, so a launch that never answers still counts as
        // one.
        ++launches;
        if (launch) done(*launch);
    }
};

class ReviewRequesterTest : public ManagersTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        requester = Engine::GameObject::Create("ReviewRequester")->AddComponent<ReviewRequester>();
        // Shorter than the 5.0 given to RunFor in the first test, so a silent step has timed out
        // before the expectations are read.
        requester->timeout = 2.0f;
    }
    ReviewRequester* requester = nullptr;
};

}  // namespace

TEST_F(ReviewRequesterTest, OnlyASuccessfulLaunchReportsTheReviewShown) {
    using E = ReviewErrorCode;
    struct Case {
        std::optional<E> request, launch;
        int launches;
        const char* line;  // the last line logged
    };
    // A failed or silent request must stop the flow before the launch: those rows expect 0
    // launches although their launch is scripted to succeed. A silent launch was still started,
    // hence 1 launch together with TimedOut.
    for (const Case& c : {Case{E::NoError, E::NoError, 1, "[In-App-Review] Review was succesfully."},
                          Case{E::RequestFailed, E::NoError, 0, "[In-App-Review] RequestFailed"},
                          Case{E::NoError, E::LaunchFailed, 1, "[In-App-Review] LaunchFailed"},
                          Case{std::nullopt, E::NoError, 0, "[In-App-Review] TimedOut"},
                          Case{E::NoError, std::nullopt, 1, "[In-App-Review] TimedOut"}}) {
        SCOPED_TRACE(c.line);
        auto card = std::make_shared<ScriptedCard>();
        card->request = c.request;
        card->launch = c.launch;
        // One requester serves every round, so a round that ended in an error or a timeout must
        // leave it able to start the next.
        requester->service = card;
        int shown = 0;
        Engine::LogCapture log;
        requester->Request([&] { ++shown; });
        RunFor(5.0);
        // An empty optional never equals NoError, so a silent step expects 0 here just as a failed
        // one does.
        EXPECT_EQ(shown, c.request == E::NoError && c.launch == E::NoError ? 1 : 0);
        EXPECT_EQ(card->launches, c.launches);
        const auto lines = log.Entries();
        // Has to be fatal: front() and back() below are undefined on an empty list.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().text, "[In-App-Review] Try show request.");
        EXPECT_EQ(lines.back().text, c.line);
    }
}

TEST_F(ReviewRequesterTest, DesktopHasNoCardAndTheEditorAsksNothing) {
    requester->service = std::make_shared<Tintora::Core::DesktopReviewService>();
    int shown = 0;
    {
        // The inner scope ends this capture before the one for the editor begins.
        Engine::LogCapture log;
        requester->Request([&] { ++shown; });
        RunFor(1.0);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[In-App-Review] NotAvailable"));
    }
    Engine::Application::SetAuthoringEnvironment(true);
    Engine::LogCapture log;
    requester->Request([&] { ++shown; });
    RunFor(1.0);
    EXPECT_TRUE(log.Contains("[In-App-Review] Review in Editor."));
    // The counter runs across both requests, so 0 covers the desktop and the editor alike.
    EXPECT_EQ(shown, 0);
}
