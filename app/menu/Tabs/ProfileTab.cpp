/*
 * Applies a tab's state in one step: the title and icon fade to the state's colour while the
 * background sprite changes at once. UpdateStateTab can be called repeatedly with the same state,
 * as only the first call or a real change gets through.
 */
#include "app/menu/Tabs/ProfileTab.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Menu {

namespace {

void TweenColor(Engine::UI::Graphic* graphic, Engine::Color to, float duration) {
    if (!graphic) return;
    Engine::Tweens::Kill(graphic);
    Engine::Tweens::To(
        Engine::TweenTarget(graphic), [graphic] { return graphic->color(); },
        [graphic](Engine::Color c) { graphic->SetColor(c); }, to, duration);
}

}  // namespace

void ProfileTab::Awake() { image_ = gameObject()->GetComponent<Engine::UI::Image>(); }

void ProfileTab::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(button);
    visit(title);
    visit(communityIcon);
    visit(image_);
}

void ProfileTab::UpdateStateTab(bool state) {
    // isActive starts false, so without isFirstChange an initial call with false would leave the
    // colours unset.
    if (state == isActive && !isFirstChange) return;
    isFirstChange = false;
    isActive = state;
    const Engine::Color to = state ? activeColor : inactiveColor;
    TweenColor(title.get(), to, tweenTime);
    // Covers a call that arrives before Awake has found the image.
    if (!image_) image_ = gameObject()->GetComponent<Engine::UI::Image>();
    if (Engine::UI::Image* img = image_.get()) {
        const auto& sprite = state ? activeSprite : inactiveSprite;
        if (sprite) img->SetSprite(sprite);
    }
    TweenColor(communityIcon.get(), to, tweenTime);
}

}  // namespace Tintora::Menu
