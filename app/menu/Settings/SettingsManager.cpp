/*
 * Connects the rows of the settings panel to the stored settings and to the managers that act on
 * them. Awake fills in the pointers the scene left empty and puts the switches in place. A click
 * on a switch flips the setting in its config first, and the value that comes back drives the
 * manager and the switch, so the panel keeps no copy of its own. Failed links are reported through
 * a toast that fades in and out.
 */
#include "app/menu/Settings/SettingsManager.hpp"

#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "app/core/Core/NotificationsManager.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "app/game/GameManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/services/Intents.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Menu {

// Pointers that are already set win over those of the app object. Without a config the switches
// start in the off position.
void SettingsManager::Awake() {
    if (Tintora::GameManager* app = Tintora::GameManager::Instance.get()) {
        if (!audioConfig) audioConfig = app->audioConfig.get();
        if (!gameConfig) gameConfig = app->config.get();
        if (!musicManager) musicManager = app->musicManager.get();
        if (!notificationsManager) notificationsManager = app->notificationsManager.get();
        if (!soundsManager) soundsManager = app->soundVibroManager.get();
    }
    // The switches show the stored settings once; afterwards each click moves both together.
    if (SettingsToggle* t = music.get()) t->SetStateImmediate(audioConfig && audioConfig->musicOn);
    if (SettingsToggle* t = sound.get()) t->SetStateImmediate(audioConfig && audioConfig->soundOn);
    if (SettingsToggle* t = notifications.get()) t->SetStateImmediate(gameConfig && gameConfig->notificationsOn);
    if (UI::CanvasGroup* g = toastGroup.get()) g->alpha = 0.0f;
}

// clickSound skips the sounds manager, so the config is asked here whether to stay silent, with
// scene 0 when there is no game config. Without an audio config the click is played.
void SettingsManager::PlayClick() {
    if (clickSound) {
        if (!audioConfig || !audioConfig->NotNeedPlaySound(gameConfig ? gameConfig->currentSceneId : 0)) clickSound();
        return;
    }
    if (soundsManager) soundsManager->PlayClick();
}

void SettingsManager::ShowSetting(bool withClickSound) {
    if (withClickSound) PlayClick();
    gameObject()->SetActive(true);
}

void SettingsManager::CloseSettings(bool withClickSound) {
    if (withClickSound) PlayClick();
    gameObject()->SetActive(false);
}

// The setting is flipped before the click and the manager call, since both depend on the new
// state. Without an audio config the press does nothing, not even a click.
void SettingsManager::OnMusicClick() {
    if (!audioConfig) return;
    const bool on = audioConfig->ToggleMusic();
    PlayClick();
    if (musicManager) musicManager->ToggleMusic(on);
    if (SettingsToggle* t = music.get()) t->SetState(on);
}

void SettingsManager::OnSoundClick() {
    if (!audioConfig) return;
    const bool on = audioConfig->ToggleSound();
    PlayClick();  // after the switch: heard only when sounds came on
    if (SettingsToggle* t = sound.get()) t->SetState(on);
}

void SettingsManager::OnVibroClick() {
    if (!audioConfig) return;
    audioConfig->ToggleVibro();
    PlayClick();
    if (soundsManager) soundsManager->PlayVibroHeavy();
}

void SettingsManager::OnNotificationsClick() {
    PlayClick();
    if (!gameConfig) return;
    // Copied to a local so that the callback holds the notifier and not this panel.
    Core::NotificationsManager* notifier = notificationsManager;
    const bool on = gameConfig->ToggleNotification([notifier](bool state) {
        if (notifier) notifier->UpdateState(state);
    });
    if (SettingsToggle* t = notifications.get()) t->SetState(on);
}

void SettingsManager::OnPrivacyPolicyClick() {
    PlayClick();
    const std::string url = gameConfig ? gameConfig->appData.UrlPrivacyPolicy() : std::string();
    // An empty address reaches neither opener and counts as a failure, so the toast appears.
    const bool opened = !url.empty() && (openUrl ? openUrl(url) : Intents::OpenUrl(url));
    if (!opened) {
        LogWarning("Settings: the privacy policy link could not be opened: " + url);
        ShowToast(Localization::GetTranslation("Settings/LinkFailed"));
    }
}

void SettingsManager::ShowToast(const std::string& text) {
    UI::CanvasGroup* group = toastGroup.get();
    if (UI::Text* t = toastText.get()) t->SetText(text);
    if (!group) return;
    // The group is the key of both the fade in and the delayed fade out, so this stops whichever
    // is pending; an old fade out would otherwise hide the new text early.
    Tweens::Kill(group);
    group->gameObject()->SetActive(true);
    Ref<UI::CanvasGroup> ref(group);
    auto get = [ref] { return ref ? ref->alpha : 0.0f; };
    auto set = [ref](float a) {
        if (UI::CanvasGroup* g = ref.get()) g->alpha = a;
    };
    // Fades in over 0.2 s, holds for kToastTime (2 s), then fades out over 0.3 s: about 2.5 s from
    // a hidden start. The group stays active afterwards, only transparent.
    Tweens::To(TweenTarget(group), get, set, 1.0f, 0.2f).OnComplete([ref, get, set] {
        if (UI::CanvasGroup* g = ref.get()) Tweens::To(TweenTarget(g), get, set, 0.0f, 0.3f).SetDelay(kToastTime);
    });
}

void SettingsManager::RemoveVibroToggle() { (void)Utils::DeviceUtils::IsVibroDevice(); }

void SettingsManager::RemoveExcessSettings() { (void)Utils::DeviceUtils::IsVibroDevice(); }

void SettingsManager::VisitReferences(ReferenceVisitor& visit) {
    visit(notificationsDialog);
    visit(mainPanel);
    visit(music);
    visit(sound);
    visit(notifications);
    visit(toastText);
    visit(toastGroup);
}

}  // namespace Tintora::Menu
