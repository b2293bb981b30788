#pragma once
// Rect transforms as the screen builders make them: a named child placed by anchors, pivot,
// position and size; centred on one anchor point; or stretched over its parent.
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Common {

inline Engine::UI::RectTransform* Rect(const char* name, Engine::Transform* parent, Engine::Vector2 anchorMin,
                                       Engine::Vector2 anchorMax, Engine::Vector2 pivot, Engine::Vector2 position,
                                       Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::UI::RectTransform>(name, parent);
    auto* rt = static_cast<Engine::UI::RectTransform*>(go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

inline Engine::UI::RectTransform* Centered(const char* name, Engine::Transform* parent, Engine::Vector2 anchor,
                                           Engine::Vector2 position, Engine::Vector2 size) {
    return Rect(name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
}

inline Engine::UI::RectTransform* Stretch(const char* name, Engine::Transform* parent) {
    return Rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

}  // namespace Tintora::Common
