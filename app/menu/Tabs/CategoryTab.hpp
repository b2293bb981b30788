#pragma once
// A tab label whose colour follows its active state; a community tab has colours of its own and
// shows its icon.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Menu {

class CategoryTab : public Engine::Component {
    ENGINE_COMPONENT(CategoryTab)
public:
    Engine::Color defaultActiveColor = Engine::Color::white();
    Engine::Color defaultInactiveColor = Engine::Color::black();
    Engine::Color communityActiveColor = Engine::Color::white();
    Engine::Color communityInactiveColor = Engine::Color::black();
    Engine::Ref<Engine::UI::Image> communityIcon;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> title;
    std::string xmlTitle;
    int index = 0;
    float timeTween = 0.2f;
    bool isCommunity = false;
    bool isActive = false;

    void Init();
    void SetTabActiveState(bool state);
    void SetCommunity();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    Engine::Color ColorFor(bool active) const;
};

}  // namespace Tintora::Menu
