/*
 * Runs dialogs and their common manager through simulated frames and checks what stays on the
 * scene objects. DialogTest wires one dialog to a backdrop image and a right button subscriber;
 * its tests then show, hide or close it and advance the clock before looking again. Two counters
 * tell the outcomes apart: clicks for the sound, inherited from the shell fixture, and rightClicks
 * for the event. CommonUiTest builds a bare manager and hands it only the parts a test needs.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

using namespace Tintora::Dialogs;
using Engine::Color;

namespace {

// The alpha of 0.9 is neither the 0 a fade starts from nor the 0.65 it ends at, so a restored
// backdrop cannot be mistaken for a faded one.
constexpr Color kBackColor{0.1f, 0.2f, 0.3f, 0.9f};

class DialogTest : public ShellTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Everything is wired and the root switched off before the batch ends, so a test begins
        // with a complete but hidden dialog.
        Engine::World::Get().BeginAwakeBatch();
        root = MakeUiObject("Dialog");
        dialog = root->AddComponent<DialogManager>();
        back = MakeUiObject("Back", root->transform())->AddComponent<Engine::UI::Image>();
        back->SetColor(kBackColor);
        dialog->backImage = back;
        dialog->onRightButtonClick.Subscribe([this] { ++rightClicks; });
        root->SetActive(false);
        Engine::World::Get().EndAwakeBatch();
        Frame();
    }
    float Alpha() const { return back->color().a; }
    // Compares the whole colour, alpha included: a dialog that went inactive with its backdrop
    // still at 0.65 fails here.
    void ExpectHidden() {
        EXPECT_FALSE(root->activeSelf());
        EXPECT_FALSE(dialog->isActive);
        EXPECT_EQ(back->color(), kBackColor);
    }

    Engine::GameObject* root = nullptr;
    DialogManager* dialog = nullptr;
    Engine::UI::Image* back = nullptr;
    int rightClicks = 0;
};

TEST_F(DialogTest, ShowFadesTheBackdropFromZeroTo065InAQuarterSecond) {
    dialog->ShowDialog();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(dialog->isActive);
    EXPECT_EQ(Alpha(), 0.0f);
    // The original colour must be saved before the alpha is zeroed, because hiding puts it back
    // from there.
    EXPECT_EQ(dialog->_initColor, kBackColor);

    float last = 0.0f;
    for (int i = 0; i < 14; ++i) {  // 0.233 s: still on the way
        RunFor(ShellTest::Fixture::kFrame);
        EXPECT_GE(Alpha(), last);
        last = Alpha();
    }
    // A linear fade would stand near 0.65 * 0.233 / 0.25 = 0.61 here. The wide bounds accept other
    // easings too.
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.65f);
    RunFor(0.05);
    EXPECT_FLOAT_EQ(Alpha(), 0.65f);
    // The colour itself stays; only its alpha moves.
    EXPECT_FLOAT_EQ(back->color().r, kBackColor.r);

    // Showing again restarts from 0.
    dialog->ShowDialog();
    EXPECT_EQ(Alpha(), 0.0f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 0.65f);
}

TEST_F(DialogTest, CloseClicksOnceClearsActiveAtOnceAndHidesAfter50ms) {
    dialog->ShowDialog();
    RunFor(0.1);
    dialog->CloseDialog();
    EXPECT_EQ(clicks, 1);
    // Closing clears isActive in the call itself, while the object stays up for the 50 ms delay.
    // Code that asks whether the dialog still answers must look at isActive, not at activeSelf.
    EXPECT_FALSE(dialog->isActive);
    EXPECT_TRUE(root->activeSelf());
    RunFor(0.03);  // two frames: not yet
    EXPECT_TRUE(root->activeSelf());
    RunFor(0.05);
    ExpectHidden();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, HideIsSilentAndKeepsActiveUntilTheObjectGoes) {
    dialog->ShowDialog();
    Frame();
    dialog->HideDialog();
    // Unlike CloseDialog, HideDialog leaves isActive set until the delayed hide runs.
    EXPECT_TRUE(dialog->isActive);
    RunFor(0.07);
    ExpectHidden();
    EXPECT_EQ(clicks, 0);
}

TEST_F(DialogTest, CloseInstantlyMidFadeRestoresTheColourAndStopsTheFade) {
    dialog->ShowDialog();
    RunFor(0.1);
    ASSERT_GT(Alpha(), 0.0f);
    dialog->CloseDialogInstantly();
    ExpectHidden();
    // Twice the length of a full fade: a fade that survived the close would write the alpha again
    // and break the second check.
    RunFor(0.5);
    ExpectHidden();
    EXPECT_EQ(clicks, 0);
}

// CloseDialog normally clicks, so the zero count shows that it returns before the sound when the
// dialog is not shown.
TEST_F(DialogTest, ClosingAHiddenDialogDoesNothing) {
    dialog->CloseDialog();
    dialog->HideDialog();
    dialog->CloseDialogInstantly();
    RunFor(0.1);
    EXPECT_EQ(clicks, 0);
    ExpectHidden();
}

TEST_F(DialogTest, RightButtonOperations) {
    struct Case {
        // A member pointer lets one loop run all four operations; clicks and staysShown hold what
        // each should leave behind.
        void (DialogManager::*op)();
        const char* name;
        int clicks;
        bool staysShown;
    };
    const Case cases[] = {
        {&DialogManager::OnRightButtonCLick, "OnRightButtonCLick", 1, false},
        {&DialogManager::OnRightButtonClickDontHide, "OnRightButtonClickDontHide", 1, true},
        {&DialogManager::OnRightButtonClickDontHideWithoutSound, "OnRightButtonClickDontHideWithoutSound", 0, true},
        {&DialogManager::OnRightButtonClickWithoutSound, "OnRightButtonClickWithoutSound", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        rightClicks = 0;
        dialog->ShowDialog();
        (dialog->*c.op)();
        // Checked before time moves: the event fires inside the call, not after the hide delay.
        EXPECT_EQ(rightClicks, 1);
        EXPECT_EQ(clicks, c.clicks);
        RunFor(0.1);
        EXPECT_EQ(root->activeSelf(), c.staysShown);
        EXPECT_EQ(dialog->isActive, c.staysShown);
        // Puts away the dialogs that stayed shown, so the next case starts hidden. For the others
        // it does nothing.
        dialog->CloseDialogInstantly();
    }
}

TEST_F(DialogTest, ASecondTapWhileTheDialogGoesAwayRunsNothing) {
    auto* button = MakeUiObject("Ok", root->transform())->AddComponent<Engine::UI::Button>();
    button->onClick.Subscribe([this] { dialog->OnRightButtonCLick(); });
    auto* cancel = MakeUiObject("Cancel", root->transform())->AddComponent<Engine::UI::Button>();
    cancel->onClick.Subscribe([this] { dialog->CloseDialog(); });
    dialog->ShowDialog();
    RunFor(0.3);

    button->onClick();
    Frame();
    // One frame (about 17 ms) into the 50 ms delay the buttons are still there, but isActive is
    // already false, so neither this tap nor the cancel may add a click or an event.
    button->onClick();
    cancel->onClick();
    RunFor(0.1);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(clicks, 1);
    ExpectHidden();

    // Shown again, it answers taps again.
    dialog->ShowDialog();
    button->onClick();
    EXPECT_EQ(rightClicks, 2);
}

TEST_F(DialogTest, AShowWithinThePendingHideIsStillHidden) {
    dialog->ShowDialog();
    dialog->HideDialog();
    Frame();
    // Showing again does not cancel the hide already scheduled: that one still fires about 50 ms
    // after HideDialog and takes the new show down with it.
    dialog->ShowDialog();
    RunFor(0.1);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(DialogTest, WithoutABackdropOnlyTheBackdropStepsAreSkipped) {
    dialog->backImage = nullptr;
    dialog->ShowDialog();
    EXPECT_TRUE(root->activeSelf());
    dialog->CloseDialog();
    RunFor(0.1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(clicks, 1);
}

class CommonUiTest : public ShellTest::Fixture {};

TEST_F(CommonUiTest, MissingPartsDoNothingAndTheTransitionActionStillRuns) {
    auto* ui = MakeUiObject("CommonUi")->AddComponent<CommonUiManager>();
    int runs = 0;
    // No overlays were set, so there is no fade to wait for and the action runs before the call
    // returns.
    ui->AnimateTransitionAndDoAction(true, [&] { ++runs; });
    EXPECT_EQ(runs, 1);  // synchronously
    ui->HideDialogs();
    ui->ShowTransitionImage();
    ui->HideTransitionImage([&] { ++runs; });
    ui->HideTransitionImageImmediate();
    ui->DestroySplashScreen();
    ui->SetSplashScreenCompletedAction([&] { ++runs; });
    RunFor(0.5);
    // Still 1: the actions given to HideTransitionImage and SetSplashScreenCompletedAction were
    // not run.
    EXPECT_EQ(runs, 1);
}

TEST_F(CommonUiTest, FirstSceneActionsRunOnce) {
    auto* ui = MakeUiObject("CommonUi")->AddComponent<CommonUiManager>();
    int runs = 0;
    ui->SetShowFirstSceneAction([&] { ++runs; });
    // Adds to the first action instead of replacing it. The sum 1 + 10 = 11 needs both to run
    // once, and the second ShowFirstScene must find nothing left to run.
    ui->SetShowFirstSceneAction([&] { runs += 10; });
    ui->ShowFirstScene();
    EXPECT_EQ(runs, 11);
    ui->ShowFirstScene();
    EXPECT_EQ(runs, 11);
}

TEST_F(CommonUiTest, HideDialogsHidesTheNotLoadedAndDownloadDialogs) {
    auto* ui = MakeUiObject("CommonUi")->AddComponent<CommonUiManager>();
    ui->rewardedNotLoadedDialog = MakeUiObject("NotLoaded")->AddComponent<RewardedVideoNotLoaded>();
    ui->downloadDialog = MakeUiObject("Download")->AddComponent<DownloadingBundleDialog>();
    ui->rateUsDialog = MakeUiObject("RateUs")->AddComponent<RateUsDialog>();
    // The three fields have different dialog types, so each is cast to the base to give the list a
    // single element type.
    for (DialogManager* d :
         {static_cast<DialogManager*>(ui->rewardedNotLoadedDialog.get()),
          static_cast<DialogManager*>(ui->downloadDialog.get()), static_cast<DialogManager*>(ui->rateUsDialog.get())})
        d->ShowDialog();
    ui->HideDialogs();
    RunFor(0.1);
    EXPECT_FALSE(ui->rewardedNotLoadedDialog->gameObject()->activeSelf());
    EXPECT_FALSE(ui->downloadDialog->gameObject()->activeSelf());
    EXPECT_TRUE(ui->rateUsDialog->gameObject()->activeSelf());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
