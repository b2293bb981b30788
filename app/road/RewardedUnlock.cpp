/*
 * Wires the two ad result dialogs and the download dialog to one chain of lambdas, then starts it
 * by asking ContentUtils for the asset. The lambdas carry copies of the struct's fields, because
 * they may run after Open has returned and the RewardedUnlock itself is gone. The shell is looked
 * up again as they run, and a dialog that is not there is skipped.
 */
#include "app/road/RewardedUnlock.hpp"

#include "app/dialogs/CommonUiManager.hpp"
#include "app/dialogs/DownloadingBundleDialog.hpp"
#include "app/dialogs/RewardedVideoClosedDialog.hpp"
#include "app/dialogs/RewardedVideoNotLoaded.hpp"
#include "app/road/ContentUtils.hpp"
#include "app/core/Core/AdsManager.hpp"

namespace Tintora::Utils {

void RewardedUnlock::Open(const std::string& key) const {
    const auto shellOf = shell;
    auto showClosed = [shellOf] {
        if (Dialogs::CommonUiManager* s = shellOf())
            if (auto* d = s->rewardedClosedDialog.get()) d->ShowDialog();
    };
    auto showNotLoaded = [shellOf] {
        if (Dialogs::CommonUiManager* s = shellOf())
            if (auto* d = s->rewardedNotLoadedDialog.get()) d->ShowDialog();
    };
    Dialogs::CommonUiManager* ui = shell();
    if (ui) {
        // The two dialogs lead to each other: a retry that finds no video opens the not-loaded
        // one, and a video closed early from there opens the closed one again.
        if (auto* closed = ui->rewardedClosedDialog.get()) {
            closed->SetDialogState(Dialogs::DialogState::Picture);
            closed->onVideoComplete = unlock;
            closed->onVideoNotLoaded = showNotLoaded;
        }
        if (auto* notLoaded = ui->rewardedNotLoadedDialog.get()) {
            notLoaded->onVideoComplete = unlock;
            notLoaded->onVideoClosed = showClosed;
        }
    }
    // Once the asset is in the cache: the rewarded ad, and on its reward the picture.
    auto watch = [self = *this, showClosed, showNotLoaded] {
        Dialogs::CommonUiManager* s = self.shell();
        if (s)
            if (auto* download = s->downloadDialog.get()) download->CloseDialogInstantly();
        Core::AdsManager* ads = self.ads();
        // Asked before the cover goes up, so a missing ad brings its dialog without a transition.
        if (!ads || !ads->CanShowRewardedAd(Core::RewardedAdType::GetAdPicture)) {
            showNotLoaded();
            return;
        }
        auto show = [self, showClosed, showNotLoaded] {
            Core::AdsManager* manager = self.ads();
            if (!manager) return;
            // Passed to the two failure paths only; the reward path gets unlock alone.
            auto uncover = [shellOf = self.shell] {
                if (Dialogs::CommonUiManager* c = shellOf()) c->HideTransitionImageImmediate();
            };
            manager->ShowRewarded(
                Core::RewardedAdType::GetAdPicture, self.unlock,
                [showClosed, uncover] {
                    showClosed();
                    uncover();
                },
                [showNotLoaded, uncover] {
                    showNotLoaded();
                    uncover();
                },
                self.place);
        };
        if (s)
            s->AnimateTransitionAndDoAction(self.coverWithAd, show);
        else
            show();
    };
    // Set before the call below, which may start a download: the same watch then runs whether the
    // asset was cached or has just arrived.
    if (ui)
        if (Dialogs::DownloadingBundleDialog* dialog = ui->downloadDialog.get()) dialog->onSuccessDownloaded = watch;
    ContentUtils::DownloadAssetOrDoActionIfAlreadyLoaded(key, watch);
}

}  // namespace Tintora::Utils
