#pragma once
// Freezes the width its element sized itself to into its row: one frame after start the width
// becomes the layout element's preferred width and the row takes over the layout.
#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Common {

class HorizontalAlign : public Engine::Component {
    ENGINE_COMPONENT(HorizontalAlign)
public:
    Engine::Ref<Engine::UI::HorizontalLayoutGroup> parent;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::LayoutElement> _layoutElement;
    Engine::Ref<Engine::UI::ContentSizeFitter> _sizeFitter;

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(parent); }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Align();
};

}  // namespace Tintora::Common
