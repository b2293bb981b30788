/*
 * Declares a control that derives its handle's place from a value, a size and a direction. Both
 * public value setters go through Set and differ only in whether listeners hear of a change;
 * dragging uses the notifying one. Vertical and Reversed split the four directions into an axis
 * and a sense.
 */
#pragma once
// A bar whose handle (size: the fraction of the bar it covers) sits at value 0..1 along the
// bar and is dragged along it. A scroll view drives it and follows it.
#include "engine/core/PerInstance.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine::UI {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Scrollbar)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;

    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    // For an owner that listens to onValueChanged itself: moving the handle this way does not call
    // it back.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    bool Vertical() const { return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    bool AreaRect(Rect& r) const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    Direction direction_ = Direction::LeftToRight;
    // Value at the start of a drag. OnDrag adds the whole movement since then, so clamping at an
    // end does not build up from event to event.
    Engine::PerInstance<float> grabValue_{0.0f};
    Engine::PerInstance<Vector2> grabPointer_;
};

}  // namespace Engine::UI
