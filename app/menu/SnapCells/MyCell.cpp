/*
 * Animates the size and place of cells, one kind through its layout element's minimum size and the
 * other through its own rectangle. Awake has to run first, because it finds the components that
 * the other methods work on; without them those methods return at once. Each new tween stops the
 * earlier one with the same key and starts from the current value.
 */
#include "app/menu/SnapCells/MyCell.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

void MyCell::Awake() {
    element = gameObject()->GetComponent<UI::LayoutElement>();
    rect = dynamic_cast<UI::RectTransform*>(transform());
}

// The minimum height is driven to 0 while the minimum width goes to the given value.
void MyCell::SizeTo(float width) {
    UI::LayoutElement* e = element.get();
    if (!e) return;
    Tweens::Kill(e);
    Ref<UI::LayoutElement> ref(e);
    Tweens::To(
        TweenTarget(e),
        [ref] {
            return ref ? Vector2{ref->minWidth(), ref->minHeight()} : Vector2{};
        },
        [ref](Vector2 v) {
            if (UI::LayoutElement* l = ref.get()) {
                l->SetMinWidth(v.x);
                l->SetMinHeight(v.y);
            }
        },
        Vector2{width, 0.0f}, kTime);
}

void MyCell2::Awake() {
    _rect = dynamic_cast<UI::RectTransform*>(transform());
    // Measured once, before any growth. Select and Deselect both aim from this size, so selecting
    // twice still ends at one kGrowth wider, not two.
    if (UI::RectTransform* r = _rect.get()) _initSize = {r->rect().width, r->rect().height};
}

void MyCell2::Select() {
    UI::RectTransform* r = _rect.get();
    if (!r) return;
    Tweens::Kill(r);
    Ref<UI::RectTransform> ref(r);
    Tweens::To(
        TweenTarget(r), [ref] { return ref ? ref->sizeDelta() : Vector2{}; },
        [ref](Vector2 v) {
            if (UI::RectTransform* t = ref.get()) t->SetSizeDelta(v);
        },
        Vector2{_initSize.x + kGrowth, _initSize.y}, kTime);
}

void MyCell2::Deselect() {
    UI::RectTransform* r = _rect.get();
    if (!r) return;
    Tweens::Kill(r);
    Ref<UI::RectTransform> ref(r);
    Tweens::To(
        TweenTarget(r), [ref] { return ref ? ref->sizeDelta() : Vector2{}; },
        [ref](Vector2 v) {
            if (UI::RectTransform* t = ref.get()) t->SetSizeDelta(v);
        },
        _initSize, kTime);
}

void MyCell2::MoveTo(float x) {
    UI::RectTransform* r = _rect.get();
    if (!r) return;
    // Its own key, so a move and a size change of the same cell run side by side.
    const void* key = &_initSize;
    Tweens::Kill(key);
    Ref<UI::RectTransform> ref(r);
    Tweens::To(
        TweenTarget(key), [ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
        [ref](float v) {
            if (UI::RectTransform* t = ref.get()) t->SetAnchoredPosition({v, t->anchoredPosition().y});
        },
        x, kTime);
}

// Gives the place of the cell's parent among its siblings, not that of the cell itself; -1 means
// there is no parent.
int MyCell2::GetCellHolderIndex() const {
    const Transform* parent = transform()->parent();
    return parent ? parent->GetSiblingIndex() : -1;
}
