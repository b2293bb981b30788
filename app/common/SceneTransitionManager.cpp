/*
 * Fades a canvas group over the scene, runs an action once the cover is up, and fades it out again
 * on request. ShowImageAndDoAction runs its action straight after the fade-in or after a further
 * wait under the ad sign; HideImage waits, fades out and switches the object off. Fades are killed
 * and looked up by the canvas group, so a new fade replaces a running one and IsBusy sees both
 * directions.
 */
#include "app/common/SceneTransitionManager.hpp"

#include "engine/core/Scene.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Common {
namespace {
Engine::Tween FadeGroup(Engine::UI::CanvasGroup* group, float to, float duration) {
    return Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
        duration);
}
}  // namespace

// The flag keeps IsBusy true during this wait, when the fade-in is already over. The sign goes off
// before the action runs, so the action starts with the flag clear.
Engine::Routine SceneTransitionManager::AdSignThenAction(SceneTransitionManager* self, std::function<void()> action) {
    self->_adSignShowing = true;
    co_await Engine::WaitForSeconds(SceneTransitionManager::kAdSignTime);
    self->_adSignShowing = false;
    if (Engine::GameObject* sign = self->loadAd) sign->SetActive(false);
    if (action) action();
}

bool SceneTransitionManager::IsCovering() const {
    // Without a canvas group, an active object counts as covering; with one, an alpha above 0 is
    // needed too.
    return gameObject()->activeInHierarchy() && (!canvasGroup || canvasGroup->alpha > 0.0f);
}

bool SceneTransitionManager::IsBusy() const {
    if (!gameObject()->activeInHierarchy()) return false;
    if (_adSignShowing) return true;
    return canvasGroup && Engine::Tweens::IsTweening(canvasGroup.get());
}

void SceneTransitionManager::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
}

void SceneTransitionManager::Start() {
    if (Engine::SceneManager::IsLoaded("ColoringScene")) {
        Engine::Destroy(gameObject());
        return;
    }
    _isHiding = true;
    if (canvasGroup) {
        canvasGroup->alpha = 0.0f;
        canvasGroup->blocksRaycasts = false;
    }
    gameObject()->SetActive(false);
}

// The immediate jumps win over whatever fade or ad wait was running.
void SceneTransitionManager::Stop() {
    if (canvasGroup) Engine::Tweens::Kill(canvasGroup.get());
    if (isActiveAndEnabled()) Engine::StopAllCoroutines(this);
    // A stopped wait never reaches its own reset of this flag, and IsBusy would go on reporting
    // true whenever the object is active.
    _adSignShowing = false;
}

void SceneTransitionManager::ShowImageImmediate() {
    Stop();
    _isHiding = false;
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        canvasGroup->blocksRaycasts = true;
    }
    gameObject()->SetActive(true);
}

void SceneTransitionManager::HideImageImmediate() {
    Stop();
    _isHiding = true;
    if (canvasGroup) {
        canvasGroup->alpha = 0.0f;
        canvasGroup->blocksRaycasts = false;
    }
    gameObject()->SetActive(false);
    if (loadAd) loadAd->SetActive(false);
}

void SceneTransitionManager::ShowImageAndDoAction(bool withAd, std::function<void()> action) {
    Engine::UI::CanvasGroup* group = canvasGroup;
    if (group) Engine::Tweens::Kill(group);
    _isHiding = false;
    // Taps are blocked from the start of the fade-in, and HideImage releases them only when its
    // fade-out has ended.
    if (group) group->blocksRaycasts = true;
    if (loadAd) loadAd->SetActive(withAd);
    // IsBusy and IsCovering report false for an inactive object, so it is switched on before the
    // fade begins.
    gameObject()->SetActive(true);
    // The action is moved out of this closure in the ad case, so the closure is good for one run.
    auto done = [this, withAd, action = std::move(action)]() mutable {
        if (withAd) {
            Engine::StartCoroutine(this, AdSignThenAction(this, std::move(action)));
        } else if (action) {
            action();
        }
    };
    if (!group) {
        done();
        return;
    }
    FadeGroup(group, 1.0f, imageShowingTime).OnComplete(std::move(done));
}

void SceneTransitionManager::HideImage(std::function<void()> onHidden) {
    // The flag is set for the delay and the fade, so a second call in that time returns at once
    // and its onHidden is not run. Start and HideImageImmediate leave the flag set as well.
    if (_isHiding) return;
    Engine::UI::CanvasGroup* group = canvasGroup;
    _isHiding = true;
    auto done = [this, onHidden = std::move(onHidden)] {
        _isHiding = false;
        if (canvasGroup) canvasGroup->blocksRaycasts = false;
        gameObject()->SetActive(false);
        // Runs last, so a callback that shows the cover again is not undone by the steps above.
        if (onHidden) onHidden();
    };
    if (!group) {
        done();
        return;
    }
    Engine::Tweens::Kill(group);
    FadeGroup(group, 0.0f, imageHidingTime).SetDelay(imageHidingDelay).OnComplete(std::move(done));
}

void SceneTransitionManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(loadAd);
    visit(logo);
    visit(canvasGroup);
}

}  // namespace Tintora::Common
