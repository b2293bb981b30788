/*
 * Applies the component's rect edit once in Start, and only when a game config is set and reports
 * a tablet.
 */
#include "app/common/TabletUtils.hpp"

#include "app/core/Configs/GameConfig.hpp"

namespace Tintora::Utils {

void TabletUtils::Awake() { _rect = dynamic_cast<Engine::UI::RectTransform*>(transform()); }

void TabletUtils::Start() {
    if (!gameConfig || !gameConfig->IsTablet()) return;
    if (Engine::UI::RectTransform* rt = _rect) ApplyTo(*rt);
}

}  // namespace Tintora::Utils
