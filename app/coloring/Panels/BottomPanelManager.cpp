/*
 * Button centres and widths are measured from the current screen rect at the time of the call, so
 * nothing here has to be refreshed after a layout change.
 */
#include "app/coloring/Panels/BottomPanelManager.hpp"

#include "engine/core/GameObject.hpp"

using namespace Engine;

namespace Tintora::Coloring {

bool BottomPanelManager::Shown(const UI::RectTransform* rt) { return rt && rt->gameObject()->activeInHierarchy(); }

Vector2 BottomPanelManager::Centre(const UI::RectTransform* rt) {
    Rect r;
    // Shown also rejects null, so rt is valid after it. A rect with x 100 and width 40 gives a
    // centre x of 120.
    if (!Shown(rt) || !rt->GetScreenRect(r)) return {};
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

float BottomPanelManager::Width(const UI::RectTransform* rt) {
    Rect r;
    if (!Shown(rt) || !rt->GetScreenRect(r)) return 0.0f;
    return r.width;
}

void BottomPanelManager::VisitReferences(ReferenceVisitor& visit) {
    visit(pipetteButton);
    visit(zoomOutButton);
    visit(undoButton);
    visit(doneButton);
    visit(eraseButton);
    visit(backButton);
}

}  // namespace Tintora::Coloring
