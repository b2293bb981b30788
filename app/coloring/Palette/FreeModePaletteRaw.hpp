#pragma once
// One palette page: the two rows that receive its buttons.
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class FreeModePaletteRaw : public Engine::Component {
    ENGINE_COMPONENT(FreeModePaletteRaw)
public:
    Engine::Ref<Engine::UI::RectTransform> topRowPalette;
    Engine::Ref<Engine::UI::RectTransform> botRowPalette;

    void VisitReferences(Engine::ReferenceVisitor& visit) override {
        visit(topRowPalette);
        visit(botRowPalette);
    }
};

}  // namespace Tintora::Coloring
