#pragma once
// Interfaces a component inherits to receive pointer events from the event system. A component
// of the hit object that implements one receives it; when none there does, the first ancestor
// with such a handler gets it.
#include "engine/ui/PointerEventData.hpp"

namespace Engine::UI {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
};

class IPointerEnterHandler : public virtual IEventHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Sent when a press lands on a drag handler, before the drag threshold is passed.
class IInitializePotentialDragHandler : public virtual IEventHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};
// The selected object changes on a press: the old one hears Deselect, the new one Select.
class ISelectHandler : public virtual IEventHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventHandler {
public:
    virtual void OnDeselect() = 0;
};

}  // namespace Engine::UI
