/*
 * Derives the insets from the engine's safe-area rect, whose y is counted from the bottom of the
 * screen, and gives the factors between pixels and canvas units after updating the root canvas
 * they depend on.
 */
#include "app/common/ScreenInsets.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/SafeArea.hpp"

namespace Tintora::Common {
namespace {
void Place(Engine::UI::Canvas* canvas) {
    if (!canvas) return;
    Engine::UI::Canvas* root = canvas->rootCanvas();
    if (root && root->isActiveAndEnabled()) root->UpdateRootPlacement();
}
}  // namespace

float ScreenInsets::TopInset() {
    const Engine::Rect safe = Engine::UI::SafeArea::rect();
    // On a 2400-pixel screen, a safe area at y 60 with height 2220 ends at 2280 and leaves 120.
    return static_cast<float>(Engine::Screen::height()) - (safe.height + safe.y);
}

float ScreenInsets::BottomInset() { return Engine::UI::SafeArea::rect().y; }

float ScreenInsets::TotalInset() {
    return static_cast<float>(Engine::Screen::height()) - Engine::UI::SafeArea::rect().height;
}

float ScreenInsets::ScaleFactor(Engine::UI::Canvas* canvas) {
    if (!canvas) return 1.0f;
    Place(canvas);
    const float s = canvas->scaleFactor();
    // A scale of 0 or less becomes 1, so callers can divide by the result.
    return s > 0.0f ? s : 1.0f;
}

float ScreenInsets::CanvasPerPixel(Engine::UI::RectTransform* canvasRect) {
    const float screen = static_cast<float>(Engine::Screen::height());
    if (!canvasRect || !(screen > 0.0f)) return 1.0f;
    Place(canvasRect->gameObject()->GetComponent<Engine::UI::Canvas>());
    // A canvas 1200 units high on a 2400-pixel screen gives 0.5.
    return canvasRect->rect().height / screen;
}

}  // namespace Tintora::Common
