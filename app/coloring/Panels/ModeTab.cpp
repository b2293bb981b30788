#include "app/coloring/Panels/ModeTab.hpp"

#include "engine/core/GameObject.hpp"

namespace Tintora::Coloring {

void ModeTab::Awake() {
    if (!rectTransform) rectTransform = dynamic_cast<Engine::UI::RectTransform*>(transform());
    if (Engine::UI::RectTransform* r = rectTransform.get()) _initSizeDelta = r->sizeDelta();
}

void ModeTab::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(canvas);
    map.Remap(button);
    map.Remap(image);
    map.Remap(rectTransform);
}

}  // namespace Tintora::Coloring
