/*
 * Runs the eyedropper's loupe: a press away from the controls starts a drag, the loupe follows the
 * finger and shows the stored colour there, and the release asks PipetteManager to pick. All of
 * this happens in LateUpdate, in screen pixels with y pointing up. Bounds and button areas are
 * worked out from the panels on each call, so they follow layout changes. PipetteManager shows and
 * hides the loupe through UpdateState, and each showing resets its colour and position.
 */
#include "app/coloring/Tools/PipetteSelector.hpp"

#include "app/coloring/Panels/BottomPanelManager.hpp"
#include "app/coloring/Panels/GeneralUiManager.hpp"
#include "app/coloring/Tools/PipetteManager.hpp"
#include "app/coloring/Tools/SwatchMaterial.hpp"
#include "app/coloring/Tools/ToolsColorPalette.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

using namespace Engine;

namespace Tintora::Coloring {

// Stays null on an object without a RectTransform; MoveSelector then does nothing.
void PipetteSelector::Awake() { _rect = dynamic_cast<UI::RectTransform*>(transform()); }

void PipetteSelector::Start() {}

void PipetteSelector::OnEnable() {
    isActive = true;
    ResetColor();
    ResetPosition();
}

void PipetteSelector::OnDisable() { isActive = false; }

// Setting the flag before SetActive agrees with OnEnable and OnDisable, which write the same
// value. The early return means that showing a visible loupe again doesn't reset it.
void PipetteSelector::UpdateState(bool state) {
    if (state == isActive) return;
    isActive = state;
    gameObject()->SetActive(state);
}

void PipetteSelector::ResetColor() {
    if (UI::Image* image = colorImage.get()) SwatchMaterial::SetColors(*image, Color::white(), Color::white());
}

// Centres the loupe across the screen, halfway between the lower bound and the done button.
// offsetTap is subtracted because MoveSelector adds it: bounds of 100 and 500 put the loupe at 300
// px whatever the offset.
void PipetteSelector::ResetPosition() {
    const float bottom = botBound();
    const float x = static_cast<float>(Screen::width() / 2);
    MoveSelector({x, bottom + (doneButtonBoundary().y - bottom) * 0.5f - offsetTap});
}

void PipetteSelector::MoveSelector(Vector2 p) {
    UI::RectTransform* rt = _rect.get();
    if (!rt) return;
    // The loupe is anchored at the canvas's bottom left, so canvas units are pixels over the
    // canvas scale.
    const UI::Canvas* canvas = nullptr;
    // Takes the nearest canvas above the loupe; without one, a pixel counts as one unit.
    for (Transform* t = rt->parent(); t && !canvas; t = t->parent())
        canvas = t->gameObject()->GetComponent<UI::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // With scale 2 and an offsetTap of 100, a finger at (400, 500) puts the loupe at (200, 300).
    rt->SetAnchoredPosition({p.x / scale, (p.y + offsetTap) / scale});
    rt->SetLocalRotation(Quaternion::identity());
}

void PipetteSelector::SetColorByTapPosition(Vector2 worldPos) {
    PipetteManager* manager = pipetteManager.get();
    UI::Image* image = colorImage.get();
    if (!manager || !image) return;
    const GradientColor c = manager->TryGetColorLayer(worldPos);
    const Color first = c.firstColor;
    // Over no layer the manager returns white for both ends, so the loupe turns white there.
    const Color second = c.secondColor;
    // Written only when the colour under the finger changes.
    if (SameColor(SwatchMaterial::From(*image), first) && SameColor(SwatchMaterial::To(*image), second)) return;
    SwatchMaterial::SetColors(*image, first, second);
}

// A screen 1000 px wide gives 80 as the left bound and 920 as the right.
float PipetteSelector::leftBound() const { return 0.08f * static_cast<float>(Screen::width()); }

float PipetteSelector::rightBound() const { return static_cast<float>(Screen::width()) - leftBound(); }

// With a height of 2000 and a top panel of 200 px, the bound is 2000 - 200 - 40 = 1760. Without a
// UI manager only the 2% margin is taken off.
float PipetteSelector::topBound() const {
    const float h = static_cast<float>(Screen::height());
    const GeneralUiManager* ui = uiManager.get();
    return h - (ui ? ui->GetTopBoundaryPx() : 0.0f) - 0.02f * h;
}

float PipetteSelector::botBound() const {
    const float h = static_cast<float>(Screen::height());
    const GeneralUiManager* ui = uiManager.get();
    return (ui ? ui->GetBottomBoundaryPx() : 0.0f) + 0.02f * h;
}

namespace {
// The member pointer lets one null check serve every button; without a panel the position is the
// origin.
Vector2 Pos(const BottomPanelManager* b, Vector2 (BottomPanelManager::*get)() const) {
    return b ? (b->*get)() : Vector2{};
}
bool Has(const BottomPanelManager* b, Ref<UI::RectTransform> BottomPanelManager::*field) {
    return b && BottomPanelManager::Shown((b->*field).get());
}
}  // namespace

// Takes the button's position as its horizontal centre: x = 500 and a width of 120 give edges at
// 440 and 560.
Vector2 PipetteSelector::pipetteButtonBoundaryLeft() const {
    const BottomPanelManager* b = bottomPanelManager.get();
    const Vector2 p = Pos(b, &BottomPanelManager::PipetteButtonPosition);
    return {p.x - 0.5f * (b ? b->PipetteButtonWidth() : 0.0f), p.y};
}

Vector2 PipetteSelector::pipetteButtonBoundaryRight() const {
    const BottomPanelManager* b = bottomPanelManager.get();
    return pipetteButtonBoundaryLeft() + Vector2{b ? b->PipetteButtonWidth() : 0.0f, 0.0f};
}

Vector2 PipetteSelector::zoomOutButtonBoundary() const {
    return Pos(bottomPanelManager.get(), &BottomPanelManager::ZoomOutButtonPosition);
}
Vector2 PipetteSelector::doneButtonBoundary() const {
    return Pos(bottomPanelManager.get(), &BottomPanelManager::DoneButtonPosition);
}
Vector2 PipetteSelector::eraseButtonBoundary() const {
    return Pos(bottomPanelManager.get(), &BottomPanelManager::EraseButtonPosition);
}
Vector2 PipetteSelector::undoButtonBoundary() const {
    return Pos(bottomPanelManager.get(), &BottomPanelManager::UndoButtonPosition);
}
Vector2 PipetteSelector::backButtonBoundary() const {
    return Pos(bottomPanelManager.get(), &BottomPanelManager::BackButtonPosition);
}

// An absent or hidden button has no area.
bool PipetteSelector::OnClickPipetteButton(Vector2 p) const {
    // Bounded on both sides, but open downwards: everything under the button's position between
    // its edges belongs to it.
    if (!Has(bottomPanelManager.get(), &BottomPanelManager::pipetteButton)) return false;
    const Vector2 l = pipetteButtonBoundaryLeft(), r = pipetteButtonBoundaryRight();
    return l.x < p.x && p.x < r.x && p.y < l.y;
}
bool PipetteSelector::OnClickZoomOutButton(Vector2 p) const {
    // This button and the four below each own a whole quadrant running from their position to the
    // screen's corner, not just their drawn shape. Here it is right and below.
    if (!Has(bottomPanelManager.get(), &BottomPanelManager::zoomOutButton)) return false;
    const Vector2 b = zoomOutButtonBoundary();
    return p.x > b.x && p.y < b.y;
}
bool PipetteSelector::OnClickDoneButton(Vector2 p) const {
    // The quadrant to the right and above.
    if (!Has(bottomPanelManager.get(), &BottomPanelManager::doneButton)) return false;
    const Vector2 b = doneButtonBoundary();
    return p.x > b.x && p.y > b.y;
}
bool PipetteSelector::OnClickEraseButton(Vector2 p) const {
    if (!Has(bottomPanelManager.get(), &BottomPanelManager::eraseButton)) return false;
    const Vector2 b = eraseButtonBoundary();
    return p.x > b.x && p.y > b.y;
}
bool PipetteSelector::OnClickUndoButton(Vector2 p) const {
    // The quadrant to the left and below.
    if (!Has(bottomPanelManager.get(), &BottomPanelManager::undoButton)) return false;
    const Vector2 b = undoButtonBoundary();
    return p.x < b.x && p.y < b.y;
}
bool PipetteSelector::OnClickBackButton(Vector2 p) const {
    // The quadrant to the left and above.
    if (!Has(bottomPanelManager.get(), &BottomPanelManager::backButton)) return false;
    const Vector2 b = backButtonBoundary();
    return p.x < b.x && p.y > b.y;
}
// The strip under the lower bound counts as a control, so a press there doesn't start a drag.
bool PipetteSelector::OnClickOutsideScreenBoundary(Vector2 p) const { return p.y < botBound(); }

bool PipetteSelector::InButtonArea(Vector2 p) const {
    return OnClickPipetteButton(p) || OnClickZoomOutButton(p) || OnClickDoneButton(p) || OnClickEraseButton(p) ||
           OnClickUndoButton(p) || OnClickBackButton(p) || OnClickOutsideScreenBoundary(p);
}

// Press, hold and release are tested in turn, so a press also moves the loupe in the same frame.
// Without a main camera the loupe still moves, but no colour is read or picked.
void PipetteSelector::LateUpdate() {
    if (!isActive) return;
    Camera* camera = Camera::main();
    if (Input::GetMouseButtonDown(0)) {
        // Left to the control under it.
        if (InButtonArea(Input::mousePosition())) return;
        isMoveResolved = true;
    }
    if (Input::GetMouseButton(0) && isMoveResolved) {
        Vector2 p = Input::mousePosition();
        // Clamped before both the move and the colour lookup, so a finger beyond the bounds shows
        // the colour at the edge where the loupe stopped.
        p.x = Mathf::Clamp(p.x, leftBound(), rightBound());
        p.y = Mathf::Clamp(p.y, botBound(), topBound());
        MoveSelector(p);
        if (camera) {
            const Vector3 w = camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
            SetColorByTapPosition({w.x, w.y});
        }
    }
    if (Input::GetMouseButtonUp(0) && isMoveResolved) {
        const Vector2 pos = Input::mousePosition();
        // Tests the finger's real position, not the clamped one: letting go outside the bounds
        // picks nothing, even though the loupe showed a colour.
        if (pos.x < leftBound() || pos.x > rightBound() || pos.y < botBound() || pos.y > topBound()) return;
        if (PipetteManager* manager = pipetteManager.get(); manager && camera) {
            const Vector3 w = camera->ScreenToWorldPoint({pos.x, pos.y, 0.0f});
            // A successful pick deactivates this object during the call, through
            // UpdateState(false). Over an uncoloured layer or none, the loupe stays for another
            // try.
            manager->DoPipette({w.x, w.y});
        }
        isMoveResolved = false;
    }
}

void PipetteSelector::VisitReferences(ReferenceVisitor& visit) {
    visit(pipetteManager);
    visit(colorImage);
    visit(bottomPanelManager);
    visit(uiManager);
}

}  // namespace Tintora::Coloring
