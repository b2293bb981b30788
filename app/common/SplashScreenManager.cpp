/*
 * Shows the splash at full opacity from Awake; HideSplashScreen starts a coroutine that waits for
 * consent, pauses, fades the group out, runs the queued callbacks and destroys the object.
 */
#include "app/common/SplashScreenManager.hpp"

#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Common {
namespace {
bool ConsentCompleted() { return Utils::GameSessionData::wasConsentCompleted; }
}  // namespace

void SplashScreenManager::Awake() {
    if (splashCanvasGroup) {
        splashCanvasGroup->alpha = 1.0f;
        splashCanvasGroup->blocksRaycasts = true;
    }
}

void SplashScreenManager::HideSplashScreen() { Engine::StartCoroutine(this, HideRoutine()); }

Engine::Routine SplashScreenManager::HideRoutine() {
    if (isHidden) co_return;
    // Set before the first wait, so a second call during the wait or the fade ends at once.
    isHidden = true;
    std::function<bool()> consent = ConsentCompleted;
    co_await Engine::WaitUntil(consent);
    co_await Engine::WaitForSeconds(kAfterConsentWait);
    Engine::UI::CanvasGroup* group = splashCanvasGroup;
    if (!group) co_return;
    Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
        imageHidingTime)
        .SetDelay(imageHidingDelay)
        .OnComplete([this] {
            Utils::GameSessionData::wasMenuLoaded = true;
            // Moving the list out first lets a callback add to onHidden without disturbing this
            // loop.
            auto actions = std::move(onHidden);
            onHidden.clear();
            for (auto& a : actions)
                if (a) a();
            Engine::Destroy(gameObject());
        });
}

}  // namespace Tintora::Common
