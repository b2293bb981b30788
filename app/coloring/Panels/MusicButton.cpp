/*
 * Keeps the button's look, the audio setting and the music player in step. Awake finds the player
 * and the setting and draws the starting state at once; a click flips the setting, hands the
 * result to the player and animates the change. The remaining methods pass straight through to the
 * player and do nothing without one.
 */
#include "app/coloring/Panels/MusicButton.hpp"

#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void MusicButton::Awake() {
    if (!_mainImage) _mainImage = GetComponent<UI::Image>();
    // The app object's music, when the screen was reached through it.
    if (!musicManager) musicManager = FindObjectOfType<Core::MusicManager>(true);
    // Has to follow the manager lookup, since the config is taken from it.
    if (!audioConfig && musicManager) audioConfig = musicManager->config;
    _isSelected = audioConfig ? audioConfig->MusicOn() : true;
    UpdateGraphic(true);
}

void MusicButton::OnMusicClick() {
    // The setting's new value decides; the button's own flag is flipped only when there is no
    // config.
    _isSelected = audioConfig ? audioConfig->ToggleMusic() : !_isSelected;
    if (Core::MusicManager* m = musicManager.get()) m->ToggleMusic(_isSelected);
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
    UpdateGraphic(false);
}

void MusicButton::UpdateGraphic(bool immediately) {
    if (UI::Image* image = _mainImage.get()) {
        const auto& sprite = _isSelected ? activeSprite : inactiveSprite;
        // A missing sprite leaves the current one in place, and the scale still shows the state.
        if (sprite) image->SetSprite(sprite);
    }
    Transform* t = transform();
    const float scale = _isSelected ? 1.0f : kUnselectedScale;
    // A quick second click would otherwise leave the earlier scale tween pulling towards the old
    // size.
    Tweens::Kill(t);
    if (immediately)
        t->SetLocalScale({scale, scale, 1.0f});
    else
        Tweens::Scale(t, Vector3{scale, scale, 1.0f}, kTweenTime).SetEase(Ease::OutCirc);
}

void MusicButton::PlayMusicClip() {
    if (Core::MusicManager* m = musicManager.get()) m->PlayMusicClipIfNeeded(true);
}

void MusicButton::FadeOutMusic() {
    if (Core::MusicManager* m = musicManager.get()) m->StartFadeOutMusic(musicFadeOutTime);
}

void MusicButton::TurnOffMusic() {
    if (Core::MusicManager* m = musicManager.get()) m->ToggleMusic(false);
}

void MusicButton::VisitReferences(ReferenceVisitor& visit) {
    visit(_mainImage);
    visit(musicManager);
}

}  // namespace Tintora::Coloring
