#pragma once
// A button that reports being pressed and released, for the press-and-hold preview controls.
#include "engine/core/Event.hpp"
#include "engine/ui/Button.hpp"

namespace Tintora::Preprocessing {

class PreprocessingPreviewButton : public Engine::UI::Button {
    ENGINE_COMPONENT(PreprocessingPreviewButton)
public:
    PreprocessingPreviewButton() = default;

    Engine::Event<> OnDown;
    Engine::Event<> OnUp;

    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;
};

}  // namespace Tintora::Preprocessing
