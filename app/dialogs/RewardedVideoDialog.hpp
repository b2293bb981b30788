#pragma once
// What the two rewarded-ad result dialogs share: their right button asks the ad manager again,
// under the transition cover, for the type it showed last; how an early close or a missing ad
// is answered is each dialog's own.
#include <functional>
#include <vector>

#include "app/dialogs/DialogManager.hpp"
#include "app/dialogs/RewardedVideoText.hpp"

namespace Tintora::Core {
class AdsManager;
}

namespace Tintora::Dialogs {

class CommonUiManager;

class RewardedVideoDialog : public DialogManager {
    ENGINE_COMPONENT(RewardedVideoDialog)
public:
    // Wired by the caller before it asks for an ad.
    std::function<void()> onVideoComplete;

    // Set by the scene: the ad manager of the build's store, and the shell with the cover.
    Engine::Ref<Core::AdsManager> adsManager;
    Engine::Ref<CommonUiManager> uiManager;
    std::vector<RewardedVideoText> texts;

    void ShowDialog() override;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    // The ad was closed before its end, or none could be shown (also when none was available
    // to ask for, before the cover came).
    virtual void OnAdClosedEarly() {}
    virtual void OnAdNotLoaded() {}
    // The place the ad manager reports the ad from.
    virtual const char* AdPlace() const { return ""; }
    // Shown again at once, even while a close is still under way.
    void ShowAgain();
    void HideCover();
    static void Run(const std::function<void()>& action);

private:
    void AskAgain();
};

}  // namespace Tintora::Dialogs
