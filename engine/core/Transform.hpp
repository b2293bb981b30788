#pragma once
// Placement in the hierarchy. Every GameObject has exactly one, always its first component.
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace Engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Path of names separated by '/', relative to this transform; inactive children included.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // Counts every change of this transform's world placement (its own or a parent's), so
    // that a renderer can tell cheaply whether to rebuild what it derived from it.
    unsigned version() const { return version_; }

    // Screen rectangle for the automation driver's dump (UI transforms override it).
    virtual bool ScreenRect(Rect& out) const {
        (void)out;
        return false;
    }

protected:
    // Called after this transform or an ancestor moved, was re-parented or rescaled.
    virtual void OnTransformChanged() {}
    void MarkDirty();

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Engine::PerInstance<Transform*> parent_{nullptr};
    Engine::PerInstance<std::vector<Transform*>> children_;
    mutable Engine::PerInstance<Matrix4x4> world_;
    mutable Engine::PerInstance<bool> worldDirty_{true};
    Engine::PerInstance<unsigned> version_{0};
};

}  // namespace Engine
