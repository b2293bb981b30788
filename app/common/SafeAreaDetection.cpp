#include "app/common/SafeAreaDetection.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/SafeArea.hpp"

namespace Tintora::Menu {

void SafeAreaDetection::Awake() { _safeArea = Engine::UI::SafeArea::rect(); }

void SafeAreaDetection::Update() {
    if (reported_) return;
    const Engine::Rect current = Engine::UI::SafeArea::rect();
    if (current == _safeArea) return;
    _safeArea = current;
    // Destruction takes effect at the end of the frame; the flag keeps it to one report.
    reported_ = true;
    OnSafeAreaChanged.Raise();
    Engine::Destroy(this);
}

}  // namespace Tintora::Menu
