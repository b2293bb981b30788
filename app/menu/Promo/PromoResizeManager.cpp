/*
 * Applies two layout adjustments that exclude each other by device type: tablets get a fixed panel
 * size, other devices a downward shift by the top inset. Start tries both, and the safe-area event
 * retries the shift while the component is enabled.
 */
#include "app/menu/Promo/PromoResizeManager.hpp"

#include "app/common/SafeAreaDetection.hpp"
#include "app/common/ScreenInsets.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "app/menu/MenuApp.hpp"

using namespace Engine;

namespace Tintora::Menu {

void PromoResizeManager::Awake() { _rectTransform = dynamic_cast<UI::RectTransform*>(transform()); }

void PromoResizeManager::OnEnable() {
    SafeAreaDetection::OnSafeAreaChanged.Subscribe([this] { MoveIfNeeded(); }, this);
}

void PromoResizeManager::OnDisable() { SafeAreaDetection::OnSafeAreaChanged.UnsubscribeOwner(this); }

void PromoResizeManager::Start() {
    Resize();
    MoveIfNeeded();
}

void PromoResizeManager::Resize() {
    if (!MenuApp::IsTablet() || Utils::DeviceUtils::GetPhoneType() != Utils::PhoneType::Tablet) return;
    if (UI::RectTransform* panel = promoPanel.get()) panel->SetSizeDelta(promoPanelSizeDelta);
}

// An inset of 120 at a scale factor of 3 gives 40 canvas units, so the block's y drops by 40.
void PromoResizeManager::MoveIfNeeded() {
    if (_alreadyMoved || Utils::DeviceUtils::GetPhoneType() == Utils::PhoneType::Tablet) return;
    const float inset = Common::ScreenInsets::TopInset() / Common::ScreenInsets::ScaleFactor(canvas.get());
    // Leaves the flag unset, so a real inset reported later still moves the block. Written as a
    // negation, the test also turns away NaN.
    if (!(inset > 1.0f)) return;
    _alreadyMoved = true;
    if (UI::RectTransform* rt = _rectTransform.get()) {
        Vector2 p = rt->anchoredPosition();
        p.y -= inset;
        rt->SetAnchoredPosition(p);
    }
}

void PromoResizeManager::VisitReferences(ReferenceVisitor& visit) {
    visit(promoPanel);
    visit(canvas);
    visit(bannersScrollRect);
    visit(_rectTransform);
}

}  // namespace Tintora::Menu
