/*
 * On a tablet, Start moves the element up by its offset; other devices and a missing rect are left
 * alone.
 */
#include "app/common/TabletWideMover.hpp"

#include "app/common/ScreenInsets.hpp"
#include "app/core/Utils/DeviceUtils.hpp"

namespace Tintora::Menu {

void TabletWideMover::Start() {
    if (Utils::DeviceUtils::GetPhoneType() != Utils::PhoneType::Tablet) return;
    Engine::UI::RectTransform* rt = rectTransform;
    if (!rt) return;
    Engine::Vector2 p = rt->anchoredPosition();
    // The offset is divided by the canvas scale: 100 at a factor of 2 adds 50.
    p.y += notchOffset / Common::ScreenInsets::ScaleFactor(canvas);
    rt->SetAnchoredPosition(p);
}

}  // namespace Tintora::Menu
