/*
 * Awake finds the element's rect, and Start passes it to ApplyTo only when the config reports a
 * tablet and an offset above zero.
 */
#include "app/common/TabletUtilsWithAdFix.hpp"

#include "app/core/Configs/GameConfig.hpp"

namespace Tintora::Utils {

void TabletUtilsWithAdFix::Awake() { _rect = dynamic_cast<Engine::UI::RectTransform*>(transform()); }

void TabletUtilsWithAdFix::Start() {
    if (!gameConfig || !gameConfig->IsTablet() || !(gameConfig->CurrentOffset() > 0.0f)) return;
    if (Engine::UI::RectTransform* rt = _rect) ApplyTo(*rt);
}

}  // namespace Tintora::Utils
