#pragma once
// Entry point of the tween module: creating tweens and sequences, acting on them by target,
// settings. Tweens are stepped once a frame after every component's Update, by scaled or
// unscaled delta time; they start playing as soon as they are made.
//
// Shortcuts for other kinds of objects are built on To with a target, for example
//   Tweens::To(TweenTarget(group), [group] { return group->alpha(); },
//              [group](float a) { group->SetAlpha(a); }, 0.0f, 0.3f);
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenTarget.hpp"

namespace Engine {

class Transform;

class Tweens {
public:
    // safeMode: a tween whose target was destroyed is killed before it touches it (OnKill
    // fires, OnComplete does not). logLevel: the least severe message the module logs.
    // Pooled slots are always reused; recycle is kept for callers that pass it.
    static void Init(bool recycle = true, bool safeMode = true, LogLevel logLevel = LogLevel::Warning);
    // How many tweens and sequences may run at once before the pools grow (with a warning).
    static void SetCapacity(int tweens, int sequences);

    // Getter/setter tweens; the start value is read when the tween starts (after its delay).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    // Tweens the alpha alone; red, green and blue are read back each step and left as they are.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration);

    // The same with the target given at once.
    static Tween To(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static Tween To(TweenTarget target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 endValue, float duration);
    static Tween To(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 endValue, float duration);
    static Tween To(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color endValue, float duration);
    static Tween ToAlpha(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter,
                         float endAlpha, float duration);

    // Transform shortcuts; the transform is the target.
    static Tween Move(Transform* transform, Vector3 endValue, float duration);
    static Tween LocalMove(Transform* transform, Vector3 endValue, float duration);
    static Tween Scale(Transform* transform, float endValue, float duration);
    static Tween Scale(Transform* transform, Vector3 endValue, float duration);

    static Engine::Sequence Sequence();

    // These act on tweens and sequences that are not nested in a sequence, and return how many
    // they acted on. complete: each is completed (end value set, OnComplete fired) first.
    // A target is matched by its address alone, so an object that was already destroyed
    // can still be named.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static bool IsTweening(const Object* target);
    static bool IsTweening(const void* target);
    static int TotalPlaying();

    // One step of every tween; the frame hook calls it with Time's deltas.
    static void Step(float deltaTime, float unscaledDeltaTime);
    // Forgets every tween without callbacks and restores the default settings (tests).
    static void Reset();
};

}  // namespace Engine
