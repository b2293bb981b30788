/*
 * Turns typed tween requests into the one form TweenManager takes. Calls without a target go
 * through the overload that has one, which packs the end value into four floats, wraps getter and
 * setter in the access type for their kind and asks the manager for a tween. The transform
 * shortcuts take the same path with lambdas over the transform. Nothing is stored here: pools,
 * settings and stepping belong to the single manager behind Get.
 */
#include "engine/tween/Tweens.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Engine {
namespace {
using M = TweenManager;
using Kind = TweenManager::ValueKind;

// Unused components stay zero, so 0.5 becomes {0.5, 0, 0, 0}; the ValueKind passed beside it is
// what tells a float from a vector.
M::Value Pack(float v) { return {{v, 0, 0, 0}}; }
M::Value Pack(Vector2 v) { return {{v.x, v.y, 0, 0}}; }
M::Value Pack(Vector3 v) { return {{v.x, v.y, v.z, 0}}; }
M::Value Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
}  // namespace

void Tweens::Init(bool recycle, bool safeMode, LogLevel logLevel) {
    (void)recycle;
    M::Get().Init(safeMode, logLevel);
}

void Tweens::SetCapacity(int tweens, int sequences) { M::Get().SetCapacity(tweens, sequences); }

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    // An empty target has a null key and no token, so IsDead is false and safe mode can't end this
    // tween; whatever the getter and setter capture must outlive it.
    return To(TweenTarget{}, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                 float duration) {
    return To(TweenTarget{}, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                 float duration) {
    return To(TweenTarget{}, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return To(TweenTarget{}, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                      float duration) {
    return ToAlpha(TweenTarget{}, std::move(getter), std::move(setter), endAlpha, duration);
}

Tween Tweens::To(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    // Kind and access type must be chosen to match, since the manager receives them as separate
    // arguments.
    return M::Get().CreateTween(std::move(target), Kind::Float, M::FloatAccess{std::move(getter), std::move(setter)},
                                Pack(endValue), duration);
}
Tween Tweens::To(TweenTarget target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                 Vector2 endValue, float duration) {
    return M::Get().CreateTween(std::move(target), Kind::Vector2,
                                M::Vector2Access{std::move(getter), std::move(setter)}, Pack(endValue), duration);
}
Tween Tweens::To(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 Vector3 endValue, float duration) {
    return M::Get().CreateTween(std::move(target), Kind::Vector3,
                                M::Vector3Access{std::move(getter), std::move(setter)}, Pack(endValue), duration);
}
Tween Tweens::To(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                 float duration) {
    return M::Get().CreateTween(std::move(target), Kind::Color, M::ColorAccess{std::move(getter), std::move(setter)},
                                Pack(endValue), duration);
}
Tween Tweens::ToAlpha(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter,
                      float endAlpha, float duration) {
    // Alpha shares ColorAccess with Kind::Color, so the kind alone tells them apart. The end alpha
    // travels in v[0], not in v[3] where Pack puts the alpha of a colour.
    return M::Get().CreateTween(std::move(target), Kind::Alpha, M::ColorAccess{std::move(getter), std::move(setter)},
                                Pack(endAlpha), duration);
}

Tween Tweens::Move(Transform* transform, Vector3 endValue, float duration) {
    // The lambdas keep a raw pointer. The target's lifetime token is what lets safe mode notice a
    // destroyed transform before they run; with safe mode off, the caller must kill the tween
    // before the transform goes away.
    return To(
        TweenTarget(transform), [transform] { return transform->position(); },
        [transform](Vector3 v) { transform->SetPosition(v); }, endValue, duration);
}

Tween Tweens::LocalMove(Transform* transform, Vector3 endValue, float duration) {
    return To(
        TweenTarget(transform), [transform] { return transform->localPosition(); },
        [transform](Vector3 v) { transform->SetLocalPosition(v); }, endValue, duration);
}

Tween Tweens::Scale(Transform* transform, float endValue, float duration) {
    return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween Tweens::Scale(Transform* transform, Vector3 endValue, float duration) {
    return To(
        TweenTarget(transform), [transform] { return transform->localScale(); },
        [transform](Vector3 v) { transform->SetLocalScale(v); }, endValue, duration);
}

// The return type is qualified because inside the class the name Sequence means this method.
Engine::Sequence Tweens::Sequence() { return M::Get().CreateSequence(); }

int Tweens::Kill(const Object* target, bool complete) {
    // The parameter type has already converted the pointer to its Object base, the address
    // TweenTarget stores as key; the cast only picks the manager's address overload and reads
    // nothing from the object.
    return M::Get().Kill(static_cast<const void*>(target), complete);
}
int Tweens::Kill(const void* target, bool complete) { return M::Get().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return M::Get().KillAll(complete); }
int Tweens::CompleteAll() { return M::Get().CompleteAll(); }
bool Tweens::IsTweening(const Object* target) { return M::Get().IsTweening(static_cast<const void*>(target)); }
bool Tweens::IsTweening(const void* target) { return M::Get().IsTweening(target); }
int Tweens::TotalPlaying() { return M::Get().TotalPlaying(); }
void Tweens::Step(float deltaTime, float unscaledDeltaTime) { M::Get().Step(deltaTime, unscaledDeltaTime); }
void Tweens::Reset() { M::Get().Reset(); }

}  // namespace Engine
