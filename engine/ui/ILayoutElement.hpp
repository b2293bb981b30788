#pragma once
// What a layout asks of an object's components: minimum, preferred and flexible sizes. A
// negative value means "no opinion"; among the components that have one, the highest priority
// wins, and within a priority the largest value.
namespace Engine::UI {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes are read: horizontal, then (after widths are set)
    // vertical.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

}  // namespace Engine::UI
