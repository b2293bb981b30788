/*
 * Switches a dialog's object on and off and looks after its backdrop and button clicks. ShowDialog
 * activates the object and fades the backdrop in; CloseDialog plays the click and goes through
 * HideDialog, which waits in a coroutine before it deactivates the object and restores the
 * backdrop. While that wait is pending, hidePending_ makes further closes and right-button clicks
 * return early.
 */
#include "app/dialogs/DialogManager.hpp"

#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Dialogs {
namespace {
// One hook serves all dialogs. Being a function-local static, it is created on first use, so it
// can be set at any point of start-up.
std::function<void()>& ClickSound() {
    static std::function<void()> play;
    return play;
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait. A
// dialog that is inactive when the wait ends, for example after CloseDialogInstantly, is left
// alone.
Engine::Routine HideAfterDelay(DialogManager* dialog, std::function<void()> done) {
    co_await Engine::WaitForSeconds(DialogManager::kHideDelay);
    if (dialog->gameObject()->activeSelf()) done();
}
}  // namespace

void DialogManager::SetClickSound(std::function<void()> play) { ClickSound() = std::move(play); }

void DialogManager::Awake() {
    // RestoreBackdrop puts this colour back after each close, undoing the alpha the fade has
    // written.
    if (backImage) _initColor = backImage->color();
}

void DialogManager::ShowDialog() {
    isActive = true;
    hidePending_ = false;
    gameObject()->SetActive(true);
    Engine::UI::Image* back = backImage;
    if (!back) return;
    // An older fade is stopped first, or it would go on writing its own alpha over the zero set
    // below.
    Engine::Tweens::Kill(back);
    Engine::Color c = back->color();
    c.a = 0.0f;
    back->SetColor(c);
    Engine::Tweens::Kill(back);
    Engine::Tweens::ToAlpha(
        Engine::TweenTarget(back), [back] { return back->color(); }, [back](Engine::Color v) { back->SetColor(v); },
        kBackAlpha, kBackFadeTime);
}

// isActive drops at once here, while the object stays active for the hide delay. With HideDialog
// alone, isActive stays true until the delay ends.
void DialogManager::CloseDialog() {
    if (!gameObject()->activeSelf() || hidePending_) return;
    isActive = false;
    PlayClick();
    HideDialog();
}

void DialogManager::HideDialog() {
    if (!gameObject()->activeSelf() || hidePending_) return;
    // Set before the coroutine starts, so a second call during the wait cannot start another.
    hidePending_ = true;
    Engine::StartCoroutine(this, HideAfterDelay(this, [this] {
                               hidePending_ = false;
                               gameObject()->SetActive(false);
                               isActive = false;
                               RestoreBackdrop();
                           }));
}

// hidePending_ is not tested, so this can cut a delayed hide short.
void DialogManager::CloseDialogInstantly() {
    if (!gameObject()->activeSelf()) return;
    isActive = false;
    hidePending_ = false;
    gameObject()->SetActive(false);
    RestoreBackdrop();
}

void DialogManager::RestoreBackdrop() {
    if (Engine::UI::Image* back = backImage) {
        Engine::Tweens::Kill(back);
        back->SetColor(_initColor);
    }
}

// Handlers run before the hide. If one of them closes the dialog itself, HideDialog finds it
// inactive or already pending and returns.
void DialogManager::OnRightButtonCLick() {
    if (hidePending_) return;
    PlayClick();
    onRightButtonClick();
    HideDialog();
}

void DialogManager::OnRightButtonClickDontHide() {
    if (hidePending_) return;
    PlayClick();
    onRightButtonClick();
}

void DialogManager::OnRightButtonClickDontHideWithoutSound() {
    if (hidePending_) return;
    onRightButtonClick();
}

void DialogManager::OnRightButtonClickWithoutSound() {
    if (hidePending_) return;
    onRightButtonClick();
    HideDialog();
}

void DialogManager::PlayClick() {
    // A set hook replaces the scene's sound; the two are not played together.
    if (ClickSound()) {
        ClickSound()();
        return;
    }
    if (auto* sounds = Engine::FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
}

}  // namespace Tintora::Dialogs
