#include "app/dialogs/RewardedVideoDialog.hpp"

#include <string>

#include "app/dialogs/CommonUiManager.hpp"
#include "app/core/Core/AdsManager.hpp"

// The ad manager sits in the layer above; it is reached only through its virtual operations
// and fields, so this layer needs nothing of it at link time.
namespace Tintora::Dialogs {

void RewardedVideoDialog::Run(const std::function<void()>& action) {
    // A copy: the action may replace the field it came from.
    std::function<void()> copy = action;
    if (copy) copy();
}

void RewardedVideoDialog::ShowDialog() {
    onRightButtonClick.Clear();
    onRightButtonClick.Subscribe([this] { AskAgain(); }, this);
    RewardedVideoText::ApplyAll(texts);
    DialogManager::ShowDialog();
}

void RewardedVideoDialog::ShowAgain() {
    // A close still under way would hide the dialog again right after it reopened.
    CloseDialogInstantly();
    ShowDialog();
}

void RewardedVideoDialog::HideCover() {
    if (CommonUiManager* ui = uiManager) ui->HideTransitionImageImmediate();
}

void RewardedVideoDialog::AskAgain() {
    CloseDialog();
    Core::AdsManager* ads = adsManager;
    if (!ads || !ads->CanShowRewardedAd(ads->rewardedAdTypeNowShowed)) {
        OnAdNotLoaded();
        return;
    }
    const Core::RewardedAdType type = ads->rewardedAdTypeNowShowed;
    Engine::Ref<RewardedVideoDialog> self(this);
    Engine::Ref<Core::AdsManager> adsRef(ads);
    auto showAd = [self, adsRef, type, place = std::string(AdPlace())] {
        Core::AdsManager* manager = adsRef;
        if (!self || !manager) {
            if (self) self->HideCover();
            return;
        }
        manager->ShowRewarded(
            type,
            [self, type] {
                if (!self) return;
                Run(self->onVideoComplete);
                // For a picture the caller opens it under the cover.
                if (self && type != Core::RewardedAdType::GetAdPicture) self->HideCover();
            },
            [self] {
                if (!self) return;
                self->OnAdClosedEarly();
                if (self) self->HideCover();
            },
            [self] {
                if (!self) return;
                self->OnAdNotLoaded();
                if (self) self->HideCover();
            },
            place);
    };
    if (CommonUiManager* ui = uiManager)
        ui->AnimateTransitionAndDoAction(true, std::move(showAd));
    else
        showAd();
}

void RewardedVideoDialog::VisitReferences(Engine::ReferenceVisitor& visit) {
    DialogManager::VisitReferences(visit);
    visit(adsManager);
    visit(uiManager);
    for (RewardedVideoText& t : texts) visit(t.text);
}

}  // namespace Tintora::Dialogs
