/*
 * Checks the timing of the two full-screen overlays, the scene transition and the splash, mostly
 * through CommonUiManager. Each fixture builds one overlay with its CanvasGroup, passes it to
 * SetOverlays and runs a frame so that it has started. The tests then step the clock to just
 * before and just after an expected moment and read the group's alpha, the object's state and a
 * count of completed actions. The splash tests also depend on the static flags in GameSessionData.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"

using namespace Tintora::Common;
using Tintora::Dialogs::CommonUiManager;
using Tintora::Utils::GameSessionData;

namespace {

class TransitionTest : public ShellTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::World::Get().BeginAwakeBatch();
        Engine::GameObject* go = MakeUiObject("Transition");
        group = go->AddComponent<Engine::UI::CanvasGroup>();
        transition = go->AddComponent<SceneTransitionManager>();
        // The sign is a child of the transition object, but its own activeSelf is what the tests
        // read, so it must be switched off itself and not just disappear with its parent.
        sign = MakeUiObject("LoadAd", go->transform());
        transition->loadAd = sign;
        ui = MakeUiObject("CommonUi")->AddComponent<CommonUiManager>();
        ui->SetOverlays(transition, nullptr);
        Engine::World::Get().EndAwakeBatch();
        Frame();  // started: hidden
    }
    Engine::GameObject* Object() const { return transition->gameObject(); }

    Engine::UI::CanvasGroup* group = nullptr;
    SceneTransitionManager* transition = nullptr;
    Engine::GameObject* sign = nullptr;
    CommonUiManager* ui = nullptr;
};

TEST_F(TransitionTest, StartsHiddenAndTheFirstHideDoesNothing) {
    EXPECT_EQ(transition->canvasGroup.get(), group);
    // Starting with _isHiding set is what makes the first hide a no-op: the request is dropped
    // together with its action, not queued.
    EXPECT_TRUE(transition->_isHiding);
    EXPECT_FALSE(Object()->activeSelf());
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    int runs = 0;
    ui->HideTransitionImage([&] { ++runs; });
    RunFor(1.5);
    EXPECT_EQ(runs, 0);
}

TEST_F(TransitionTest, WithoutAnAdTheActionRunsWhenTheHalfSecondFadeInEnds) {
    int runs = 0;
    ui->AnimateTransitionAndDoAction(false, [&] { ++runs; });
    EXPECT_TRUE(Object()->activeSelf());
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FALSE(sign->activeSelf());
    // Samples at 0.45 s and 0.52 s, on either side of the half-second fade-in.
    RunFor(0.45);
    EXPECT_EQ(runs, 0);
    EXPECT_LT(group->alpha, 1.0f);
    RunFor(0.07);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    RunFor(3.0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(sign->activeSelf());
}

TEST_F(TransitionTest, WithAnAdTheSignStaysOneAndAHalfSecondsThenGoesBeforeTheAction) {
    int runs = 0;
    // Starts as true so that the final false can only have been written by the action, proving
    // that the sign was off before the action ran.
    bool signDuringAction = true;
    ui->AnimateTransitionAndDoAction(true, [&] {
        ++runs;
        signDuringAction = sign->activeSelf();
    });
    EXPECT_TRUE(sign->activeSelf());
    // The action is due at 0.5 s of fade plus 1.5 s of sign, 2.0 s in all; the checks fall at 1.95
    // s and 2.05 s.
    RunFor(1.95);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(sign->activeSelf());
    RunFor(0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(signDuringAction);
}

TEST_F(TransitionTest, HideFadesOutAfterItsDelayAndASecondHideIsIgnored) {
    ui->ShowTransitionImage();
    EXPECT_EQ(group->alpha, 1.0f);
    // Showing clears _isHiding, which lets the next hide through.
    EXPECT_FALSE(transition->_isHiding);
    int first = 0, second = 0;
    ui->HideTransitionImage([&] { ++first; });
    EXPECT_TRUE(transition->_isHiding);
    RunFor(0.48);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // still in the delay
    // Arrives at 0.48 s, while the first hide is pending. It neither restarts the delay nor keeps
    // its action: the first hide still ends on time, between 0.93 s and 1.03 s.
    ui->HideTransitionImage([&] { ++second; });
    RunFor(0.45);
    EXPECT_EQ(first, 0);
    EXPECT_LT(group->alpha, 1.0f);
    RunFor(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(Object()->activeSelf());
    EXPECT_FALSE(group->blocksRaycasts);
    // After a finished fade the flag is false, unlike after start, so the hide further down is
    // accepted even though the object is inactive.
    EXPECT_FALSE(transition->_isHiding);
    RunFor(1.0);
    EXPECT_EQ(second, 0);

    // From hidden-after-fade a further hide runs its fade and its action.
    ui->HideTransitionImage([&] { ++second; });
    RunFor(1.1);
    EXPECT_EQ(second, 1);
}

TEST_F(TransitionTest, HideImmediateAbandonsTheAdRoad) {
    int runs = 0;
    ui->AnimateTransitionAndDoAction(true, [&] { ++runs; });
    // At 0.8 s the fade-in is over and the sign is being held, so the immediate hide has to stop a
    // wait in progress.
    RunFor(0.8);
    ui->HideTransitionImageImmediate();
    EXPECT_FALSE(Object()->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(transition->_isHiding);
    // Runs well past the 2.0 s at which the abandoned action would have been due.
    RunFor(3.0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(TransitionTest, ItDestroysItselfWhenTheColouringSceneIsLoaded) {
    bool destroyedInColouring = false;
    Engine::SceneManager::Register("ColoringScene", [&](Engine::Scene&) {
        Engine::GameObject* go = MakeUiObject("Transition");
        go->AddComponent<Engine::UI::CanvasGroup>();
        Engine::Ref<SceneTransitionManager> t = go->AddComponent<SceneTransitionManager>();
        (void)t;
    });
    Engine::SceneManager::LoadScene("ColoringScene");
    RunFor(0.1);
    destroyedInColouring = Engine::FindObjectOfType<SceneTransitionManager>(true) == nullptr;
    EXPECT_TRUE(destroyedInColouring);
}

class SplashTest : public ShellTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::World::Get().BeginAwakeBatch();
        Engine::GameObject* go = MakeUiObject("Splash");
        group = go->AddComponent<Engine::UI::CanvasGroup>();
        // A value other than 1, so that full cover after start must come from the splash and not
        // from this setup.
        group->alpha = 0.3f;
        splash = go->AddComponent<SplashScreenManager>();
        splash->splashCanvasGroup = group;
        ui = MakeUiObject("CommonUi")->AddComponent<CommonUiManager>();
        ui->SetOverlays(nullptr, splash);
        hiddenRuns = 0;
        ui->SetSplashScreenCompletedAction([this] { ++hiddenRuns; });
        Engine::World::Get().EndAwakeBatch();
        Frame();
    }
    // Searches the world instead of using the splash pointer, which must not be followed once the
    // object has been destroyed.
    bool Gone() const { return Engine::FindObjectOfType<SplashScreenManager>(true) == nullptr; }

    Engine::UI::CanvasGroup* group = nullptr;
    SplashScreenManager* splash = nullptr;
    CommonUiManager* ui = nullptr;
    int hiddenRuns = 0;
};

TEST_F(SplashTest, CoversFromCreation) {
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(SplashTest, HidesThreeAndAHalfSecondsAfterTheLaterOfFirstPassAndConsent) {
    struct Case {
        const char* name;
        bool consentFirst;
    };
    for (Case c : {Case{"first pass, then consent", false}, Case{"consent, then first pass", true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh splash and cleared session flags, since the previous one ends
        // with the splash destroyed and wasMenuLoaded set. The calls stay balanced: this TearDown
        // closes the SetUp made by the test framework, and the framework's own TearDown closes the
        // last SetUp here.
        TearDown();
        SetUp();
        if (c.consentFirst) {
            GameSessionData::wasConsentCompleted = true;
            RunFor(1.0);
            ui->ShowFirstScene();
        } else {
            ui->ShowFirstScene();
            RunFor(1.0);
            EXPECT_EQ(group->alpha, 1.0f);
            GameSessionData::wasConsentCompleted = true;
        }
        // From the later of the two: 2 s wait, 1 s delay, 0.5 s fade.
        RunFor(2.9);
        // Checkpoints from the later event: 2.9 s is just before the fade, 3.4 s is inside it (3.0
        // to 3.5 s), and 3.6 s is after it. The object gets another 0.1 s to disappear.
        ASSERT_FALSE(Gone());
        EXPECT_EQ(group->alpha, 1.0f);
        RunFor(0.5);
        ASSERT_FALSE(Gone());
        EXPECT_LT(group->alpha, 1.0f);
        EXPECT_GT(group->alpha, 0.0f);
        EXPECT_FALSE(GameSessionData::wasMenuLoaded);
        EXPECT_EQ(hiddenRuns, 0);
        RunFor(0.2);
        EXPECT_TRUE(GameSessionData::wasMenuLoaded);
        EXPECT_EQ(hiddenRuns, 1);
        RunFor(0.1);
        EXPECT_TRUE(Gone());
    }
}

TEST_F(SplashTest, WithoutConsentItNeverHides) {
    ui->ShowFirstScene();
    // Far beyond the usual 3.5 s: the first pass alone must not start the countdown.
    RunFor(20.0);
    EXPECT_FALSE(GameSessionData::wasMenuLoaded);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(hiddenRuns, 0);
}

TEST_F(SplashTest, ASecondRequestIsIgnoredAndLateActionsStillRun) {
    GameSessionData::wasConsentCompleted = true;
    ui->ShowFirstScene();
    RunFor(1.0);
    // Comes 1 s into the countdown already running. The completed action must have run once by 4 s
    // and must not run again in the 4 s that follow.
    splash->HideSplashScreen();
    RunFor(3.0);
    EXPECT_EQ(hiddenRuns, 1);
    EXPECT_TRUE(Gone());
    // The banner load asked for after the splash went still runs, at once.
    int late = 0;
    ui->SetSplashScreenCompletedAction([&] { ++late; });
    // The manager remembers that the splash has finished, so a late action runs inside the call
    // instead of waiting for an event that will not come again.
    EXPECT_EQ(late, 1);
    RunFor(4.0);
    EXPECT_EQ(hiddenRuns, 1);
}

}  // namespace
