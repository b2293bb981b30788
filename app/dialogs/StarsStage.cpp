#include "app/dialogs/StarsStage.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"

namespace Tintora::Dialogs {

namespace {

Engine::UI::Image* StarImage(Engine::Transform* star) { return star->gameObject()->GetComponent<Engine::UI::Image>(); }

Engine::UI::Image* FilledImage(Engine::Transform* star) {
    if (star->childCount() == 0) return nullptr;
    return star->GetChild(0)->gameObject()->GetComponent<Engine::UI::Image>();
}

void SetAlpha(Engine::UI::Image* image, float alpha) {
    if (!image) return;
    Engine::Tweens::Kill(image);
    Engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

void FadeTo(Engine::UI::Image* image, float alpha, float time) {
    if (!image) return;
    Engine::Tweens::Kill(image);
    Engine::Tweens::ToAlpha(
        Engine::TweenTarget(image), [image] { return image->color(); },
        [image](Engine::Color v) { image->SetColor(v); }, alpha, time);
}

}  // namespace

Engine::UI::CanvasGroup* StarsStage::canvasGroup() {
    if (!_canvasGroup) _canvasGroup = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    return _canvasGroup;
}

int StarsStage::starCount() const {
    const Engine::Transform* panel = starsPanel;
    return panel ? panel->childCount() : 0;
}

void StarsStage::SetStars() {
    Engine::Transform* panel = starsPanel;
    if (!panel) return;
    const int n = panel->childCount();
    for (int i = 0; i < n; ++i) {
        const float t = n > 1 ? std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f) : 0.0f;
        const Engine::Color c = Engine::Color::Lerp(dimColor, brightColor, t);
        Engine::Transform* star = panel->GetChild(i);
        if (auto* own = StarImage(star)) own->SetColor(c);
        if (auto* filled = FilledImage(star)) filled->SetColor(c);
    }
}

void StarsStage::ShowStars() {
    if (Engine::Transform* panel = starsPanel) {
        for (int i = 0; i < panel->childCount(); ++i) {
            Engine::Transform* star = panel->GetChild(i);
            SetAlpha(StarImage(star), 1.0f);
            SetAlpha(FilledImage(star), 0.0f);
        }
    }
    if (Engine::UI::CanvasGroup* group = canvasGroup()) {
        Engine::Tweens::Kill(group);
        group->alpha = 1.0f;
    }
    gameObject()->SetActive(true);
}

Engine::Routine StarsStage::FillStarsAndDoAction(int starsCount, std::function<void()> action) {
    Engine::Transform* panel = starsPanel;
    const int last = panel ? std::min(starsCount, panel->childCount() - 1) : -1;
    for (int i = 0; i <= last; ++i) {
        Engine::Transform* star = panel->GetChild(i);
        FadeTo(StarImage(star), 0.0f, kStarFadeTime);
        FadeTo(FilledImage(star), 1.0f, kStarFadeTime);
        co_await Engine::WaitForSeconds(kStarStep);
    }
    co_await Engine::WaitForSeconds(kAfterLastStar);
    if (action) action();
}

void StarsStage::HideStars() {
    Engine::UI::CanvasGroup* group = canvasGroup();
    if (!group) {
        gameObject()->SetActive(false);
        return;
    }
    Engine::Tweens::Kill(group);
    Engine::Ref<StarsStage> self(this);
    Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 0.0f,
        kHideTime)
        .OnComplete([self] {
            if (StarsStage* s = self) s->gameObject()->SetActive(false);
        });
}

}  // namespace Tintora::Dialogs
