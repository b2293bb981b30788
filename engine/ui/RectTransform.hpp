#pragma once
// A transform that is a rectangle inside its parent's rectangle. The anchors (normalised
// points of the parent's rect) give the reference the rect is placed from; sizeDelta is the
// size beyond the anchors' span; the pivot (normalised over the own rect) is the point that sits
// at anchoredPosition from the anchors' reference point and that the rect scales and turns about.
//
// The local position stays the source of truth (tweens may move it directly); anchoredPosition is
// read from it. A change of a rect reaches the children that depend on it at once and goes no
// further than the rects that actually changed, so an unchanged tree costs nothing per frame.
#include <array>

#include "engine/core/PerInstance.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Transform.hpp"

namespace Engine::UI {

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    // Marks it for the UI renderer's walk (a plain Transform answers 0).
    unsigned uiRoles() const override { return UiRectTransform; }

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position: the rect moves so that its new pivot point sits there.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Makes the rect `size` long along the axis whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Places the rect `inset` from a parent edge, `size` long, anchored to that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In local space: x, y of the bottom-left corner relative to the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The rect in screen pixels (origin bottom left), through the canvas it lies in; false when
    // it is on no canvas.
    bool GetScreenRect(Rect& out) const;
    bool ScreenRect(Rect& out) const override { return GetScreenRect(out); }

    // Counts changes of the rect's size or pivot (what a graphic's mesh depends on).
    unsigned rectVersion() const { return rectVersion_; }
    // Raised after the rect's size or pivot changed.
    Event<RectTransform*>& rectChanged() { return rectChanged_; }

protected:
    void OnTransformChanged() override;
    // Placed as soon as its object wakes, so that its world position is right before anyone
    // reads its rect.
    void Awake() override { Ensure(); }

private:
    Rect ParentRect() const;
    void Ensure() const;
    bool KeepsAnchoredPosition() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Refresh(bool keepAnchoredPosition);
    void ParentRectChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    Vector2 reference_{};  // anchor reference point the local position was placed from
    Vector3 lastLocal_{};  // the local position after the last placement or move
    Engine::PerInstance<const Transform*> knownParent_{nullptr};
    bool placed_ = false;
    Engine::PerInstance<unsigned> rectVersion_{0};
    Event<RectTransform*> rectChanged_;
};

}  // namespace Engine::UI
