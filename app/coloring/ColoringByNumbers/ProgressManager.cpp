/*
 * Shows an amount from 0 to 1 as an image fill and a percent label, either at once or by a tween
 * that moves _currentAmount to its target. SetProgress and AnimateProgress both kill the running
 * tween first, so two never write to the same bar.
 */
#include "app/coloring/ColoringByNumbers/ProgressManager.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Coloring {

ProgressManager::~ProgressManager() { _tweener.Kill(); }

void ProgressManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(progressImage);
    visit(progressText);
    visit(CanvasGroup);
}

void ProgressManager::Awake() {
    if (!CanvasGroup) CanvasGroup = GetComponent<Engine::UI::CanvasGroup>();
}

// Until Start has run the action is empty, and the tween's setter calls ShowAmount itself.
void ProgressManager::Start() {
    UpdateProgressAction = [this] { ShowAmount(_currentAmount); };
}

std::string ProgressManager::FormatPercent(float amount) {
    // Rounded down: 0.999 must not read as done.
    const int percent = static_cast<int>(std::floor(static_cast<double>(amount) * 100.0));
    return std::to_string(percent) + " %";
}

void ProgressManager::ShowAmount(float amount) {
    if (Engine::UI::Image* fill = progressImage.get()) fill->SetFillAmount(amount);
    if (Engine::UI::Text* label = progressText.get()) label->SetText(FormatPercent(amount));
}

void ProgressManager::SetProgress(float amount) {
    _tweener.Kill();
    _currentAmount = amount;
    ShowAmount(amount);
}

void ProgressManager::AnimateProgress(float amount) {
    // The target decides, not the amount shown. On the way to 1, Deselect leaves the bar visible
    // so that the fill can be seen to finish, and OnComplete hides it; with a target of 0.5,
    // Deselect hides it at once. SetProgress leaves this flag alone.
    _shouldDeselect = std::fabs(amount - 1.0f) > FullTolerance;
    _tweener.Kill();
    Engine::Ref<ProgressManager> self(this);
    _tweener = Engine::Tweens::To(
                   Engine::TweenTarget(this), [self] { return self ? self->_currentAmount : 0.0f; },
                   [self](float v) {
                       if (ProgressManager* p = self.get()) {
                           p->_currentAmount = v;
                           if (p->UpdateProgressAction)
                               p->UpdateProgressAction();
                           else
                               p->ShowAmount(v);
                       }
                   },
                   amount, AnimationTime)
                   .OnComplete([self] {
                       ProgressManager* p = self.get();
                       if (p && std::fabs(p->_currentAmount - 1.0f) <= FullTolerance) p->Hide();
                   });
}

void ProgressManager::Deselect() {
    if (_shouldDeselect) Hide();
}

void ProgressManager::Hide() {
    if (Engine::UI::CanvasGroup* group = CanvasGroup.get()) group->alpha = 0.0f;
    gameObject()->SetActive(false);
}

void ProgressManager::Show() {
    gameObject()->SetActive(true);
    if (Engine::UI::CanvasGroup* group = CanvasGroup.get()) group->alpha = 1.0f;
}

// Either sign is enough: an inactive object or a group with alpha 0. Without a group only the
// object's state counts.
bool ProgressManager::isHidden() const {
    const Engine::UI::CanvasGroup* group = CanvasGroup.get();
    return !gameObject()->activeSelf() || (group && group->alpha <= 0.0f);
}

}  // namespace Tintora::Coloring
