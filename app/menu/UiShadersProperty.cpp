/*
 * Copies myCustomFloat into the material's dissolve value in LateUpdate, but only when it differs
 * from the value last noted.
 */
#include "app/menu/UiShadersProperty.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Graphic.hpp"

namespace Tintora::Menu {

namespace {
constexpr const char* kDissolve = "_DissolveAmount";
}

// Notes the material's own value first: if that is 1 and myCustomFloat is 0, the first LateUpdate
// writes 0; if they are equal, it writes nothing.
void UiShadersProperty::Awake() {
    if (auto* graphic = GetComponent<Engine::UI::Graphic>())
        if (const auto& material = graphic->material()) myCustomFloatActualValue = material->GetFloat(kDissolve);
}

void UiShadersProperty::LateUpdate() {
    if (myCustomFloat == myCustomFloatActualValue) return;
    myCustomFloatActualValue = myCustomFloat;
    if (auto* graphic = GetComponent<Engine::UI::Graphic>())
        if (const auto& material = graphic->material()) material->SetFloat(kDissolve, myCustomFloat);
}

}  // namespace Tintora::Menu
