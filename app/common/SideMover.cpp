/*
 * Caches the element's rect in Awake and, on tablets only, shifts its anchored x once in Start by
 * xOffset; with both flags set the two shifts cancel out.
 */
#include "app/common/SideMover.hpp"

#include "app/core/Utils/DeviceUtils.hpp"

namespace Tintora::Menu {

void SideMover::Awake() { _rectTransform = dynamic_cast<Engine::UI::RectTransform*>(transform()); }

void SideMover::Start() {
    if (Utils::DeviceUtils::GetPhoneType() != Utils::PhoneType::Tablet) return;
    Engine::UI::RectTransform* rt = _rectTransform;
    if (!rt) return;
    Engine::Vector2 p = rt->anchoredPosition();
    if (needMoveLeftOnTabletWide) p.x -= xOffset;
    if (needMoveRightOnTabletWide) p.x += xOffset;
    rt->SetAnchoredPosition(p);
}

}  // namespace Tintora::Menu
