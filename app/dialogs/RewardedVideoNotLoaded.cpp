#include "app/dialogs/RewardedVideoNotLoaded.hpp"

#include "app/dialogs/CommonUiManager.hpp"
#include "app/services/AdsManager.hpp"

// The ad manager sits in the layer above; it is reached only through its virtual operations
// and fields, so this layer needs nothing of it at link time.
namespace Tintora::Dialogs {
namespace {
void Run(const std::function<void()>& action) {
    std::function<void()> copy = action;
    if (copy) copy();
}
}  // namespace

void RewardedVideoNotLoaded::ShowDialog() {
    onRightButtonClick.Clear();
    onRightButtonClick.Subscribe([this] { Retry(); }, this);
    RewardedVideoText::ApplyAll(texts);
    DialogManager::ShowDialog();
}

void RewardedVideoNotLoaded::ShowAgain() {
    // A close still under way would hide the dialog again right after it reopened.
    CloseDialogInstantly();
    ShowDialog();
}

void RewardedVideoNotLoaded::HideCover() {
    if (CommonUiManager* ui = uiManager) ui->HideTransitionImageImmediate();
}

void RewardedVideoNotLoaded::Retry() {
    CloseDialog();
    Core::AdsManager* ads = adsManager;
    if (!ads || !ads->CanShowRewardedAd(ads->rewardedAdTypeNowShowed)) {
        ShowAgain();
        return;
    }
    const Core::RewardedAdType type = ads->rewardedAdTypeNowShowed;
    Engine::Ref<RewardedVideoNotLoaded> self(this);
    Engine::Ref<Core::AdsManager> adsRef(ads);
    auto showAd = [self, adsRef, type] {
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
                if (self && type != Core::RewardedAdType::GetAdPicture) self->HideCover();
            },
            [self] {
                if (!self) return;
                Run(self->onVideoClosed);
                if (self) self->HideCover();
            },
            [self] {
                if (!self) return;
                self->ShowAgain();
                self->HideCover();
            },
            kPlace);
    };
    if (CommonUiManager* ui = uiManager)
        ui->AnimateTransitionAndDoAction(true, std::move(showAd));
    else
        showAd();
}

void RewardedVideoNotLoaded::RemapReferences(const Engine::CloneMap& map) {
    DialogManager::RemapReferences(map);
    map.Remap(adsManager);
    map.Remap(uiManager);
    for (RewardedVideoText& t : texts) map.Remap(t.text);
}

}  // namespace Tintora::Dialogs
