#pragma once
// Shown when the user closed a rewarded ad before its end: offers to watch it again. Its right
// button asks the ad manager again for the type it showed last.
#include <functional>
#include <vector>

#include "app/dialogs/DialogManager.hpp"
#include "app/dialogs/RewardedVideoText.hpp"

namespace Engine {
class GameObject;
}
namespace Tintora::Core {
class AdsManager;
}

namespace Tintora::Dialogs {

class CommonUiManager;

enum class DialogState { Hint = 0, Brush = 1, Picture = 2 };

class RewardedVideoClosedDialog : public DialogManager {
    ENGINE_COMPONENT(RewardedVideoClosedDialog)
public:
    // Wired by the caller before it asks for an ad.
    std::function<void()> onVideoComplete;
    std::function<void()> onVideoNotLoaded;
    // The dialog's content variants; any may be absent.
    Engine::Ref<Engine::GameObject> hintsState;
    Engine::Ref<Engine::GameObject> brushesState;
    Engine::Ref<Engine::GameObject> picturesState;

    // Set by the scene: the ad manager of the build's store, and the shell with the cover.
    Engine::Ref<Core::AdsManager> adsManager;
    Engine::Ref<CommonUiManager> uiManager;
    std::vector<RewardedVideoText> texts;

    void SetDialogState(DialogState state);
    void ShowDialog() override;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Watch();
    // Shown again at once, even while a close is still under way.
    void ShowAgain();
    void HideCover();
};

}  // namespace Tintora::Dialogs
