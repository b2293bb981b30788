#pragma once
// A tab button whose title colour, background sprite and optional icon colour follow its state.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Menu {

class ProfileTab : public Engine::Component {
    ENGINE_COMPONENT(ProfileTab)
public:
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::UI::Image> communityIcon;
    Engine::Color activeColor = Engine::Color::white();
    Engine::Color inactiveColor = Engine::Color::black();
    std::shared_ptr<Engine::Sprite> activeSprite;
    std::shared_ptr<Engine::Sprite> inactiveSprite;
    bool isFirstChange = true;
    bool isActive = false;
    float tweenTime = 0.25f;

    // The first call always applies the state, later ones only a change.
    void UpdateStateTab(bool state);
    Engine::UI::Image* image() const { return image_.get(); }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::Image> image_;
};

}  // namespace Tintora::Menu
