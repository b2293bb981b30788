#pragma once
// Small show, hide and fade steps the screens' components share.
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace Tintora::Common {

// Leaves an object that already has the state alone, so its enable and disable steps do not run again.
inline void SetActive(Engine::GameObject* go, bool state) {
    if (go && go->activeSelf() != state) go->SetActive(state);
}

// Fades the group's alpha; a duration of 0 sets it at once. A fade already running on it stops.
inline void FadeGroup(Engine::UI::CanvasGroup* group, float alpha, float duration) {
    if (!group) return;
    Engine::Tweens::Kill(group);
    if (duration <= 0.0f) {
        group->alpha = alpha;
        return;
    }
    Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, alpha,
        duration);
}

// Sets the graphic's alpha at once, stopping a fade that runs on it.
inline void SetAlphaNow(Engine::UI::Graphic* g, float alpha) {
    if (!g) return;
    Engine::Tweens::Kill(g);
    Engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
}

}  // namespace Tintora::Common
