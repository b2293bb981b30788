#pragma once
// The UI shell both scenes share: the dialogs several screens use, the transition overlay and
// the splash screen, and the few operations other parts call on them. Every reference may be
// absent; an operation on a missing one does nothing, or runs the given action at once.
#include <functional>
#include <vector>

#include "app/common/SceneTransitionManager.hpp"
#include "app/common/SplashScreenManager.hpp"
#include "app/dialogs/DownloadingBundleDialog.hpp"
#include "app/dialogs/RateUsDialog.hpp"
#include "app/dialogs/RewardedVideoClosedDialog.hpp"
#include "app/dialogs/RewardedVideoNotLoaded.hpp"
#include "app/dialogs/TikTokDialog.hpp"
#include "engine/core/Component.hpp"

namespace Tintora::Dialogs {

class CommonUiManager : public Engine::Component {
    ENGINE_COMPONENT(CommonUiManager)
public:
    using Action = std::function<void()>;

    Engine::Ref<RewardedVideoNotLoaded> rewardedNotLoadedDialog;
    Engine::Ref<RewardedVideoClosedDialog> rewardedClosedDialog;
    Engine::Ref<TikTokDialog> tikTokDialog;
    Engine::Ref<DownloadingBundleDialog> downloadDialog;
    Engine::Ref<RateUsDialog> rateUsDialog;

    // Wiring made when the scene is built.
    void SetOverlays(Common::SceneTransitionManager* transition, Common::SplashScreenManager* splash);
    Common::SceneTransitionManager* transition() const { return sceneTransition; }
    Common::SplashScreenManager* splash() const { return splashScreen; }

    void HideDialogs();
    void ShowTransitionImage();
    void ShowFirstScene();
    void SetShowFirstSceneAction(Action action);
    // An action added after the splash has already gone runs at once, so a late caller (the
    // banner load) is not lost.
    void SetSplashScreenCompletedAction(Action action);
    void DestroySplashScreen();
    void HideTransitionImage(Action onHidden);
    void HideTransitionImageImmediate();
    void AnimateTransitionAndDoAction(bool withAd, Action action);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    Engine::Ref<Common::SceneTransitionManager> sceneTransition;
    Engine::Ref<Common::SplashScreenManager> splashScreen;
    std::vector<Action> _onFirstSceneLoaded;
};

}  // namespace Tintora::Dialogs
