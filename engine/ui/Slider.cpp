/*
 * Pointer positions become a 0..1 place along the control, then a value between the two limits,
 * and the value becomes anchors for the fill and the handle. SetFromPointer does the first part
 * and Set the rest: it clamps, stores, updates the visuals and, if asked, raises onValueChanged.
 * Enabling also clamps the stored value, so the visuals start from one that was checked against
 * the limits.
 */
#include "engine/ui/Slider.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

void Slider::VisitReferences(ReferenceVisitor& visit) {
    Selectable::VisitReferences(visit);
    visit(fillRect);
    visit(handleRect);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    // Needed even when the value stays and Set returns early: 5 in 0..10 sits at 0.5, but once the
    // maximum is 20 it sits at 0.25.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may stand in either order, for instance while both are being replaced one after
    // the other.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = Mathf::Round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(min_, max_, v)); }

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly, so correcting the stored value here raises no onValueChanged.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Vertical() ? 1 : 0;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        if (Reversed())
            (axis ? amin.y : amin.x) = 1.0f - n;
        else
            (axis ? amax.y : amax.x) = n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        const float at = Reversed() ? 1.0f - n : n;
        (axis ? amin.y : amin.x) = at;
        (axis ? amax.y : amax.x) = at;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The rect the fill or the handle moves in.
    RectTransform* area = nullptr;
    // The handle's parent comes first, then the fill's, then the slider's own rect, so a slider
    // without either part can still be set by the pointer.
    if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = dynamic_cast<RectTransform*>(transform());
    Rect r;
    if (!area || !area->GetScreenRect(r)) return;
    const bool vertical = Vertical();
    const float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // With an area starting at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when
    // reversed. Pointers outside it clamp to the nearer end.
    float n = vertical ? (screen.y - r.y) / size : (screen.x - r.x) / size;
    n = Mathf::Clamp01(n);
    if (Reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The early return in the base ends only the base method, so the test is repeated here.
    if (!IsInteractable() || data.button != 0) return;
    SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable() || data.button != 0) return;
    SetFromPointer(data.position);
}

}  // namespace Engine::UI
