/*
 * Plays the click sound and offers a rewarded video; when the reward arrives, it adds one
 * publication, raises the global event and closes the popup.
 */
#include "app/coloring/Finish/MorePublicationsPopup.hpp"

#include "app/core/GlobalEvents.hpp"
#include "app/game/GameManager.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "app/core/Core/RewardedAdType.hpp"

void MorePublicationsPopup::OnWatchRevardClick() {
    PlayClick();
    Tintora::Core::AdsManager* manager = nullptr;
    if (ads) {
        manager = ads();
    } else if (Tintora::GameManager* app = Tintora::GameManager::Instance.get()) {
        manager = app->adsManager();
    }
    if (!manager) return;
    // The reward may arrive after the popup is gone: the publication counts regardless, only
    // hiding needs the popup.
    Engine::Ref<MorePublicationsPopup> self(this);
    manager->ShowRewarded(
        Tintora::Core::RewardedAdType::GetAdPicture,
        [self] {
            Tintora::GameManager::AddPublication();
            Tintora::GlobalEvents::OnPublicationsAdded.Raise();
            if (self) self->HideDialog();
        },
        {}, {}, "");
}
