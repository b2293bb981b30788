/*
 * Passes scene-level requests on to the transition overlay, the splash screen and two of the
 * shared dialogs, testing each reference before use. SetOverlays supplies the two overlays, and
 * until it is called the requests to them fall through. First-scene actions are queued here and
 * run by ShowFirstScene, while splash actions are handed to the splash screen itself.
 */
#include "app/dialogs/CommonUiManager.hpp"

#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Dialogs {

void CommonUiManager::SetOverlays(Common::SceneTransitionManager* transition, Common::SplashScreenManager* splash) {
    sceneTransition = transition;
    splashScreen = splash;
}

void CommonUiManager::HideDialogs() {
    if (rewardedNotLoadedDialog) rewardedNotLoadedDialog->HideDialog();
    if (downloadDialog) downloadDialog->HideDialog();
}

void CommonUiManager::ShowTransitionImage() {
    if (sceneTransition) sceneTransition->ShowImageImmediate();
}

// Both overlays are told to go before the queued actions run. Each queued action runs in one pass
// only; one added by a running action waits for the next call.
void CommonUiManager::ShowFirstScene() {
    if (sceneTransition) sceneTransition->HideImage(nullptr);
    if (splashScreen) splashScreen->HideSplashScreen();
    // Taken out first, so actions that add more do not run them in this pass.
    std::vector<Action> actions = std::move(_onFirstSceneLoaded);
    // A moved-from vector may hold anything, so it is emptied explicitly before actions push into
    // it again.
    _onFirstSceneLoaded.clear();
    for (auto& a : actions) a();
}

void CommonUiManager::SetShowFirstSceneAction(Action action) {
    if (action) _onFirstSceneLoaded.push_back(std::move(action));
}

// A null splash alone does not prove that it has gone, as it may not be wired yet, so the menu
// flag is checked too before the action runs at once.
void CommonUiManager::SetSplashScreenCompletedAction(Action action) {
    if (!action) return;
    if (splashScreen) {
        splashScreen->onHidden.push_back(std::move(action));
    } else if (Utils::GameSessionData::wasMenuLoaded) {
        action();
    }
}

void CommonUiManager::DestroySplashScreen() {
    if (splashScreen) Engine::Destroy(splashScreen->gameObject());
}

void CommonUiManager::HideTransitionImage(Action onHidden) {
    if (sceneTransition) sceneTransition->HideImage(std::move(onHidden));
}

void CommonUiManager::HideTransitionImageImmediate() {
    if (sceneTransition) sceneTransition->HideImageImmediate();
}

// Without an overlay the ad flag has no effect and the action runs before this returns.
void CommonUiManager::AnimateTransitionAndDoAction(bool withAd, Action action) {
    if (sceneTransition) {
        sceneTransition->ShowImageAndDoAction(withAd, std::move(action));
    } else if (action) {
        action();
    }
}

void CommonUiManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(rewardedNotLoadedDialog);
    visit(rewardedClosedDialog);
    visit(tikTokDialog);
    visit(downloadDialog);
    visit(rateUsDialog);
    visit(sceneTransition);
    visit(splashScreen);
}

}  // namespace Tintora::Dialogs
