/*
 * Notes the tab's size delta once in Awake, from the assigned rect or else from its own transform,
 * so later resizing does not alter the stored value.
 */
#include "app/coloring/Panels/ModeTab.hpp"

#include "engine/core/GameObject.hpp"

namespace Tintora::Coloring {

void ModeTab::Awake() {
    if (!rectTransform) rectTransform = dynamic_cast<Engine::UI::RectTransform*>(transform());
    if (Engine::UI::RectTransform* r = rectTransform.get()) _initSizeDelta = r->sizeDelta();
}

void ModeTab::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(canvas);
    visit(button);
    visit(image);
    visit(rectTransform);
}

}  // namespace Tintora::Coloring
