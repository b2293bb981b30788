/*
 * Fades a tab's label, and the icon of a community tab, from the colour it has now to the one for
 * its new state. ColorFor reads isCommunity when called, so SetCommunity has to come before Init
 * or a state change for the community colours to be used.
 */
#include "app/menu/Tabs/CategoryTab.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Menu {

namespace {

void TweenColor(Engine::UI::Graphic* graphic, Engine::Color to, float duration) {
    if (!graphic) return;
    // Two tweens on one graphic would both write its colour, so the running one ends first.
    Engine::Tweens::Kill(graphic);
    Engine::Tweens::To(
        Engine::TweenTarget(graphic), [graphic] { return graphic->color(); },
        [graphic](Engine::Color c) { graphic->SetColor(c); }, to, duration);
}

}  // namespace

void CategoryTab::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(communityIcon);
    visit(button);
    visit(title);
}

Engine::Color CategoryTab::ColorFor(bool active) const {
    if (isCommunity) return active ? communityActiveColor : communityInactiveColor;
    return active ? defaultActiveColor : defaultInactiveColor;
}

// Sets the inactive colour at once, without a fade, and leaves isActive as it is.
void CategoryTab::Init() {
    if (Engine::UI::Text* t = title.get()) {
        Engine::Tweens::Kill(t);
        t->SetColor(ColorFor(false));
    }
}

void CategoryTab::SetTabActiveState(bool state) {
    if (state == isActive) return;
    isActive = state;
    TweenColor(title.get(), ColorFor(state), timeTween);
    if (isCommunity) TweenColor(communityIcon.get(), ColorFor(state), timeTween);
}

void CategoryTab::SetCommunity() {
    isCommunity = true;
    if (Engine::UI::Image* icon = communityIcon.get()) icon->gameObject()->SetActive(true);
}

}  // namespace Tintora::Menu
