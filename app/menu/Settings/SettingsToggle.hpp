#pragma once
// An on/off switch of the settings panel: a track, a knob that slides between two places and
// the two labels, one of them lit for the current state.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Menu {

class SettingsToggle : public Engine::Component {
    ENGINE_COMPONENT(SettingsToggle)
public:
    static constexpr float kAnimationTime = 0.25f;

    Engine::Ref<Engine::UI::Image> face;
    Engine::Ref<Engine::UI::RectTransform> circle;
    Engine::Ref<Engine::UI::Text> _offText;
    Engine::Ref<Engine::UI::Image> _sircleImage;
    Engine::Ref<Engine::UI::Text> _onText;
    Engine::Color _inactiveTextColor{0.55f, 0.55f, 0.6f, 1.0f};
    Engine::Color _activeTextColor{0.2f, 0.2f, 0.25f, 1.0f};
    Engine::Color _inactiveColor = Engine::Color32(255, 255, 255, 0);
    Engine::Color _activeColor = Engine::Color32(255, 255, 255, 255);
    float _activeCirclePosition = 80.0f;
    float _inactiveCirclePosition = -20.0f;

    void SetStateImmediate(bool state);
    void SetState(bool state);
    // The state last asked for (tests, the scene dump).
    bool state() const { return _state; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    void SetLabels(bool state);
    bool _state = false;
};

}  // namespace Tintora::Menu
