/*
 * Holds layout sizes set by code and reports them through the ILayoutElement getters. Each setter
 * goes through Change, which stores a new value and queues a layout rebuild through MarkDirty;
 * enabling and disabling queue one as well.
 */
#pragma once
// Overrides the layout sizes of its object (a negative value leaves a size to the others).
#include "engine/core/Component.hpp"
#include "engine/ui/ILayoutElement.hpp"

namespace Engine::UI {

class LayoutElement : public Component, public ILayoutElement {
    ENGINE_COMPONENT(LayoutElement)
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    unsigned uiRoles() const override { return UiLayoutElement; }

    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { Change(ignoreLayout_, v); }
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float v) { Change(minWidth_, v); }
    void SetMinHeight(float v) { Change(minHeight_, v); }
    void SetPreferredWidth(float v) { Change(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Change(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Change(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Change(flexibleHeight_, v); }
    void SetLayoutPriority(int v) { Change(layoutPriority_, v); }

protected:
    // Enabling or disabling alters no field, so Change would not notice it; the rebuild is queued
    // directly.
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    template <class T>
    void Change(T& field, T v) {
        // Setting the same value again costs nothing, so a setter may be called every frame
        // without queueing rebuilds.
        if (field == v) return;
        field = v;
        MarkDirty();
    }
    void MarkDirty();
    bool ignoreLayout_ = false;
    // All sizes start negative, so a fresh element overrides none until a setter is called.
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace Engine::UI
