/*
 * Takes the top inset, divided by the canvas scale factor, off the element's anchored y: an inset
 * of 120 at factor 3 lowers it by 40.
 */
#include "app/common/SimpleNotchMover.hpp"

#include "app/common/SafeAreaDetection.hpp"
#include "app/common/ScreenInsets.hpp"

namespace Tintora::Menu {

void SimpleNotchMover::Awake() { rectTransform = dynamic_cast<Engine::UI::RectTransform*>(transform()); }

void SimpleNotchMover::OnEnable() {
    // Subscribed with this as owner, which is how OnDisable finds and removes it.
    SafeAreaDetection::OnSafeAreaChanged.Subscribe([this] { MoveIfNeeded(); }, this);
}

void SimpleNotchMover::OnDisable() { SafeAreaDetection::OnSafeAreaChanged.UnsubscribeOwner(this); }

void SimpleNotchMover::Start() { MoveIfNeeded(); }

void SimpleNotchMover::MoveIfNeeded() {
    if (_alreadyMoved) return;
    // Set before the rect check, so even a call that finds no rect uses up the single move.
    _alreadyMoved = true;
    Engine::UI::RectTransform* rt = rectTransform;
    if (!rt) return;
    const float down = Common::ScreenInsets::TopInset() / Common::ScreenInsets::ScaleFactor(canvas);
    Engine::Vector2 p = rt->anchoredPosition();
    p.y -= down;
    rt->SetAnchoredPosition(p);
}

}  // namespace Tintora::Menu
