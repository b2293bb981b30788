/*
 * Value and size, both kept in 0..1, are turned into the handle's anchors, and a drag is turned
 * back into a value. Changes of value, size or direction end in UpdateVisuals, so the handle
 * follows at once. A drag is measured from the value and pointer kept by OnBeginDrag, which
 * therefore has to run before OnDrag.
 */
#include "engine/ui/Scrollbar.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

void Scrollbar::VisitReferences(ReferenceVisitor& visit) {
    Selectable::VisitReferences(visit);
    visit(handleRect);
}

void Scrollbar::SetSize(float v) {
    size_ = Mathf::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int axis = Vertical() ? 1 : 0;
    const float v = Reversed() ? 1.0f - value_ : value_;
    // The handle's start moves over what its size leaves free: at value 0.5 and size 0.2 the
    // handle covers 0.4 to 0.6.
    const float start = v * (1.0f - size_);
    Vector2 amin{0, 0}, amax{1, 1};
    (axis ? amin.y : amin.x) = start;
    (axis ? amax.y : amax.x) = start + size_;
    handle->SetAnchors(amin, amax);
}

bool Scrollbar::AreaRect(Rect& r) const {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area) area = dynamic_cast<RectTransform*>(transform());
    return area && area->GetScreenRect(r);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    grabValue_ = value_;
    grabPointer_ = data.pressPosition;
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (!IsInteractable() || data.button != 0) return;
    Rect r;
    if (!AreaRect(r)) return;
    const bool vertical = Vertical();
    // A bar 200 long with size 0.2 leaves 160 of travel, so moving 80 adds 0.5. Size 1 leaves
    // none, and returning then avoids a division by zero.
    const float travel = (vertical ? r.height : r.width) * (1.0f - size_);
    if (travel <= 0) return;
    float moved = vertical ? data.position.y - grabPointer_.y : data.position.x - grabPointer_.x;
    if (Reversed()) moved = -moved;
    SetValue(grabValue_ + moved / travel);
}

}  // namespace Engine::UI
