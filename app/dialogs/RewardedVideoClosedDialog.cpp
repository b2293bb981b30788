#include "app/dialogs/RewardedVideoClosedDialog.hpp"

#include "app/dialogs/CommonUiManager.hpp"
#include "app/services/AdsManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

// The ad manager sits in the layer above; it is reached only through its virtual operations
// and fields, so this layer needs nothing of it at link time.
namespace Tintora::Dialogs {
namespace {
void Run(const std::function<void()>& action) {
    std::function<void()> copy = action;
    if (copy) copy();
}
}  // namespace

void RewardedVideoClosedDialog::SetDialogState(DialogState state) {
    for (Engine::GameObject* variant : {hintsState.get(), brushesState.get(), picturesState.get()})
        if (variant) variant->SetActive(false);
    Engine::GameObject* shown = state == DialogState::Hint    ? hintsState.get()
                                : state == DialogState::Brush ? brushesState.get()
                                                              : picturesState.get();
    if (shown) shown->SetActive(true);
}

void RewardedVideoClosedDialog::ShowDialog() {
    Engine::LogWarning("ShowDialog");
    onRightButtonClick.Clear();
    onRightButtonClick.Subscribe([this] { Watch(); }, this);
    RewardedVideoText::ApplyAll(texts);
    DialogManager::ShowDialog();
}

void RewardedVideoClosedDialog::ShowAgain() {
    CloseDialogInstantly();
    ShowDialog();
}

void RewardedVideoClosedDialog::HideCover() {
    if (CommonUiManager* ui = uiManager) ui->HideTransitionImageImmediate();
}

void RewardedVideoClosedDialog::Watch() {
    CloseDialog();
    Core::AdsManager* ads = adsManager;
    if (!ads || !ads->CanShowRewardedAd(ads->rewardedAdTypeNowShowed)) {
        Run(onVideoNotLoaded);
        return;
    }
    const Core::RewardedAdType type = ads->rewardedAdTypeNowShowed;
    Engine::Ref<RewardedVideoClosedDialog> self(this);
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
                // For a picture the caller opens it under the cover.
                if (self && type != Core::RewardedAdType::GetAdPicture) self->HideCover();
            },
            [self] {
                if (!self) return;
                self->ShowAgain();
                self->HideCover();
            },
            [self] {
                if (!self) return;
                Run(self->onVideoNotLoaded);
                if (self) self->HideCover();
            },
            "");
    };
    if (CommonUiManager* ui = uiManager)
        ui->AnimateTransitionAndDoAction(true, std::move(showAd));
    else
        showAd();
}

void RewardedVideoClosedDialog::RemapReferences(const Engine::CloneMap& map) {
    DialogManager::RemapReferences(map);
    map.Remap(hintsState);
    map.Remap(brushesState);
    map.Remap(picturesState);
    map.Remap(adsManager);
    map.Remap(uiManager);
    for (RewardedVideoText& t : texts) map.Remap(t.text);
}

}  // namespace Tintora::Dialogs
