#pragma once
// A scroll view: its content rect moves inside the viewport when dragged by a finger or the
// mouse, or turned by the wheel. Released, it keeps moving with its velocity and slows by
// decelerationRate (the velocity left after one second); past an edge it springs back
// (Elastic), cannot go (Clamped) or goes freely (Unrestricted).
//
// A drag mostly across the directions it scrolls in is handed to the next drag handler above
// (a vertical grid inside a horizontal page list: horizontal drags move the pages).
// Disabled in the middle of a drag, it lets the drag go and stops.
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/core/Component.hpp"

namespace Engine::UI {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ~ScrollRect() override;

    Ref<RectTransform> content;
    // Null: this object's rect.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // s to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40.0f;  // reference units per wheel step
    Event<Vector2> onValueChanged;

    // Linked by the setters below, which listen to the bar: a copy starts with none.
    Engine::PerInstance<Ref<Scrollbar>> horizontalScrollbar;
    Engine::PerInstance<Ref<Scrollbar>> verticalScrollbar;
    void SetHorizontalScrollbar(Scrollbar* s);
    void SetVerticalScrollbar(Scrollbar* s);

    // Reference units a second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 at the left / bottom, 1 at the right / top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Content and view bounds in the view's local space.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    void SetNormalizedAxis(int axis, float v);
    float Scale() const;
    void UpdateScrollbars();
    void LinkScrollbar(Ref<Scrollbar>& slot, Scrollbar* s, int axis);

    Engine::PerInstance<Vector2> velocity_;
    Engine::PerInstance<bool> dragging_{false};
    Engine::PerInstance<Vector2> pointerStart_;
    Engine::PerInstance<Vector2> contentStart_;
    Engine::PerInstance<Vector2> prevPosition_;
    Engine::PerInstance<bool> havePrev_{false};
    Engine::PerInstance<Vector2> lastNormalized_{-1, -1};
};

}  // namespace Engine::UI
