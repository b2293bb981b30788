#pragma once
// On a tablet-shaped screen shifts its element sideways when started.
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Menu {

class SideMover : public Engine::Component {
    ENGINE_COMPONENT(SideMover)
public:
    bool needMoveLeftOnTabletWide = false;
    bool needMoveRightOnTabletWide = false;
    float xOffset = 0.0f;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Tintora::Menu
