#pragma once
// Shown when no rewarded ad could be shown: offers a retry with the type the ad manager
// showed last.
#include <functional>
#include <vector>

#include "app/dialogs/DialogManager.hpp"
#include "app/dialogs/RewardedVideoText.hpp"

namespace Tintora::Core {
class AdsManager;
}

namespace Tintora::Dialogs {

class CommonUiManager;

class RewardedVideoNotLoaded : public DialogManager {
    ENGINE_COMPONENT(RewardedVideoNotLoaded)
public:
    static constexpr const char* kPlace = "RV_Not_Loaded_Popup";

    // Wired by the caller before it asks for an ad.
    std::function<void()> onVideoComplete;
    std::function<void()> onVideoClosed;

    // Set by the scene: the ad manager of the build's store, and the shell with the cover.
    Engine::Ref<Core::AdsManager> adsManager;
    Engine::Ref<CommonUiManager> uiManager;
    std::vector<RewardedVideoText> texts;

    void ShowDialog() override;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Retry();
    void ShowAgain();
    void HideCover();
};

}  // namespace Tintora::Dialogs
