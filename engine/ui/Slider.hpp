#pragma once
// A value between minValue and maxValue set by pressing or dragging along the control. The
// fill rect stretches from the start to the value and the handle rect sits at the value, both
// inside their parents' rects. The value setter notifies only on a change.
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine::UI {

class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    bool Vertical() const { return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
};

}  // namespace Engine::UI
