#pragma once
// Applies the tablet layout of its element when started on a tablet while a banner is shown:
// the changes make room that only a banner needs.
#include "app/common/TabletRectEdit.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Utils {

class TabletUtilsWithAdFix : public Engine::Component, public TabletRectEdit {
    ENGINE_COMPONENT(TabletUtilsWithAdFix)
public:
    Engine::Ref<Engine::UI::RectTransform> _rect;
    Configs::GameConfig* gameConfig = nullptr;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Tintora::Utils
