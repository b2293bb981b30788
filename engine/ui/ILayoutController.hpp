#pragma once
// Sets sizes and positions during a layout rebuild, parents before children, widths before
// heights. Self controllers (fitters) size their own object and run before the groups on it.
namespace Engine::UI {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool controlsSelf() const { return false; }
};

}  // namespace Engine::UI
