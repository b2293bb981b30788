/*
 * Holds the parent and child links and derives world placement from the local values. The setters
 * store local values and call MarkDirty, which invalidates the whole subtree; localToWorldMatrix
 * rebuilds a matrix when it is next asked for. World setters convert through the parent and end in
 * the local setters. An object without a parent is listed among its scene's roots by World, so
 * changes of parent or sibling order go there for roots.
 */
#include "engine/core/Transform.hpp"
#include "engine/core/ChangeEpoch.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace Engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Walks down one name at a time and takes the first child that matches, without going back to try
// a namesake. Empty parts are skipped, so "a//b" equals "a/b", and an empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which also lets SetParent refuse parenting an object to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Get().RootIndex(gameObject());
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    ChangeEpoch::Bump();
    if (!parent_) {
        World::Get().SetRootIndex(gameObject(), index);
        return;
    }
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // The index counts positions after the removal: moving A to 1 in [A, B, C] gives [B, A, C].
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    MarkDirty();
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Leaves the object neither a child nor a root; the caller must link it again or let it go.
void Transform::DetachFromParent() {
    ChangeEpoch::Bump();
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::find(v.begin(), v.end(), this));
        parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        LogError("SetParent: cannot parent an object to its own descendant");
        return;
    }
    // World values must be read before the parent changes, since they are computed through it.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    GameObject* go = gameObject();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    if (wasRoot) World::Get().RemoveRoot(go);
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
    } else {
        World::Get().AddRoot(go, nullptr);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // A parent scale of 0 cannot be undone by division, so the world value is kept as the
        // local one.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even after the setters above: the scale was written directly, and a setter given an
    // equal value marks nothing although the parent changed.
    MarkDirty();
    World::Get().RefreshActivation(go);
}

// Setting what is already there moves nothing: no version change, so nothing is drawn again.
void Transform::SetLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const { return localToWorldMatrix().MultiplyPoint({0, 0, 0}); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Each ancestor multiplies from the left, so the outermost rotation is applied last.
    for (Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

// Multiplies the scales axis by axis and leaves rotations out, so a rotated child of an unevenly
// scaled parent gets only an approximation.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    // Checks its own flag only, which is why MarkDirty has to reach every descendant.
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

// Does not stop at a transform that is already dirty: version_ must rise and OnTransformChanged
// must run for each change. A parent is marked before its children.
void Transform::MarkDirty() {
    ChangeEpoch::Bump();
    worldDirty_ = true;
    ++version_;
    OnTransformChanged();
    for (Transform* c : children_) c->MarkDirty();
}

}  // namespace Engine
