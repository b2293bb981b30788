#pragma once
// The colour wheel's panel, opened from its tool button; adding the mixed colour closes it.
#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Coloring {

class ColorSelectorManager;

class ColorSelectorDialog : public Dialogs::DialogManager {
    ENGINE_COMPONENT(ColorSelectorDialog)
public:
    Engine::Ref<ColorSelectorManager> selectorManager;

    // The tool button: opens the wheel, or closes it when open.
    void Toggle();
    // The add button.
    void OnAddClick();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;
};

}  // namespace Tintora::Coloring
