/*
 * Works out how much of the screen the bottom panel covers, as a share, in pixels and as an offset
 * for the picture, from the panel's height and the canvas height in the same canvas units. It also
 * passes showing and hiding on to the free-mode layer and drives the zoom-out button.
 */
#include "app/coloring/Panels/GeneralUiManager.hpp"

#include "app/coloring/Panels/FreeModeUiManager.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "app/common/ScreenInsets.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void GeneralUiManager::Start() {
    // Kept as a fallback for CanvasHeight while the canvas has no laid-out height.
    if (const Core::DeviceCanvasScaler* s = canvasScaler.get()) canvasSize = s->GetCanvasSize();
}

void GeneralUiManager::ShowUi() {
    if (FreeModeUiManager* f = freeModeUi.get()) f->ShowUi();
}

void GeneralUiManager::HideUi() {
    if (FreeModeUiManager* f = freeModeUi.get()) f->HideUi();
}

float GeneralUiManager::CanvasHeight() const {
    // The canvas as laid out now, so a resized window gives the right share.
    if (const UI::Canvas* c = canvas.get())
        if (const UI::RectTransform* rt = c->rectTransform()) {
            const float h = rt->rect().height;
            if (h > 0) return h;
        }
    if (canvasSize.y > 0) return canvasSize.y;
    if (const Core::DeviceCanvasScaler* s = canvasScaler.get()) return s->GetCanvasHeight();
    // Zero means the height is unknown; callers test for it before dividing.
    return 0.0f;
}

float GeneralUiManager::BottomPanelHeight() const {
    const UI::RectTransform* b = bottomPanel.get();
    return b ? b->rect().height : 0.0f;
}

Rect GeneralUiManager::GetViewportRect() const { return Rect(0.0f, GetBottomBoundaryRelative(), 1.0f, 1.0f); }

float GeneralUiManager::GetBottomBoundaryRelative() const {
    const float h = CanvasHeight();
    return h > 0 ? BottomPanelHeight() / h : 0.0f;
}

float GeneralUiManager::GetBottomBoundaryPx() const {
    const float h = CanvasHeight();
    // Canvas units to pixels: a panel of 400 on a canvas 2000 high, with a screen of 1000 pixels,
    // gives 200.
    return h > 0 ? BottomPanelHeight() * static_cast<float>(Screen::height()) / h : 0.0f;
}

float GeneralUiManager::GetTopBoundaryPx() const { return Common::ScreenInsets::TopInset(); }

float GeneralUiManager::GetImageOffset(float imageLocalPosY) const {
    const float h = CanvasHeight();
    const float b = GetBottomBoundaryRelative();
    // A panel as tall as the canvas leaves no free area, and the division by 1 - b below would
    // fail.
    if (h <= 0 || b >= 1.0f) return 0.0f;
    // Distance from the middle of the area above the panel, in halves of that area, with the sign
    // turned. With h 2000 and a panel of 400, b is 0.2: y 200 gives 0 and y 600 gives -400 / 1000
    // / 0.8 = -0.5.
    return -(imageLocalPosY - BottomPanelHeight() * 0.5f) / (h * 0.5f) / (1.0f - b);
}

void GeneralUiManager::SetZoomButtonActive(bool active) {
    if (UI::Button* b = zoomOutButton.get()) b->gameObject()->SetActive(active);
}

void GeneralUiManager::SubscribeZoomOutButton(std::function<void()> action) {
    if (UI::Button* b = zoomOutButton.get()) b->onClick.Subscribe(std::move(action), this);
}

void GeneralUiManager::VisitReferences(ReferenceVisitor& visit) {
    visit(canvas);
    visit(canvasScaler);
    visit(finishCanvasScaler);
    visit(topPanel);
    visit(bottomPanel);
    visit(zoomOutButton);
    visit(freeModeUi);
}

}  // namespace Tintora::Coloring
