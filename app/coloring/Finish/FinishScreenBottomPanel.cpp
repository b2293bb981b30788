/*
 * Pads the finish screen's bottom buttons for screens with a safe area and manages the row of
 * next-picture tiles. FinishScreenManager clears the old tiles before a show, then uses
 * HasMenuTile to decide whether the row is worth showing without suggestions, and turns it on or
 * off through its canvas group. A missing reference makes a call do nothing, or answer false.
 */
#include "app/coloring/Finish/FinishScreenBottomPanel.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/SafeArea.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void FinishScreenBottomPanel::InitSizes() { _sizesInited = true; }

void FinishScreenBottomPanel::SetBottomButtonsSizes(float canvasHeight, float offset) {
    (void)canvasHeight;
    if (!_sizesInited) InitSizes();
    UI::LayoutGroup* layout = bottomButtonsLayout.get();
    if (!layout) return;
    const float safeHeight = UI::SafeArea::rect().height;
    // Both conditions must hold: offset 80 with a safe height of 2320 on a 2400 screen sets the
    // padding, while offset 0 leaves the layout's own padding in place.
    if (offset > 0.1f && std::fabs(safeHeight - static_cast<float>(Screen::height())) > 0.1f) {
        UI::RectOffset pad = layout->padding();
        pad.top = static_cast<float>(paddingTop);
        pad.bottom = static_cast<float>(paddingBottom);
        layout->SetPadding(pad);
    }
}

void FinishScreenBottomPanel::RemovePrevPics() {
    Transform* parent = nextPicturesParent.get();
    if (!parent) return;
    // Collected first, because destroying a child at once shifts the indices the loop is walking.
    std::vector<GameObject*> doomed;
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* child = parent->GetChild(i)->gameObject();
        if (child->name() != MenuTileName) doomed.push_back(child);
    }
    // Gone at once, so the next show's tiles are the only ones laid out.
    for (GameObject* g : doomed) DestroyImmediate(g);
}

bool FinishScreenBottomPanel::HasMenuTile() const {
    Transform* parent = nextPicturesParent.get();
    if (!parent) return false;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->name() == MenuTileName) return true;
    return false;
}

// Hides by alpha and leaves the objects active, so input has to be switched off as well or the
// invisible tiles would still take taps.
void FinishScreenBottomPanel::DisableNextPics() {
    if (UI::CanvasGroup* g = nextPicturePanel.get()) {
        g->interactable = false;
        g->blocksRaycasts = false;
        g->alpha = 0.0f;
    }
}

void FinishScreenBottomPanel::EnableNextPics() {
    if (UI::CanvasGroup* g = nextPicturePanel.get()) {
        g->interactable = true;
        g->blocksRaycasts = true;
        g->alpha = 1.0f;
    }
}

void FinishScreenBottomPanel::VisitReferences(ReferenceVisitor& visit) {
    visit(bottomButtonsLayout);
    visit(nextPicturePanel);
    visit(nextPicsText);
    visit(nextPicturesParent);
}

}  // namespace Tintora::Coloring
