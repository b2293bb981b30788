/*
 * Looks up the handle's data in the TweenManager on each call, then changes a setting there or
 * passes a control request on. The handle holds only a slot and a generation, so its copies all
 * act on the same tween. A setter on a dead handle changes nothing and still returns the handle,
 * so chains keep working.
 */
#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <limits>

#include "engine/tween/TweenManager.hpp"

namespace Engine {
namespace {
TweenManager& M() { return TweenManager::Get(); }
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (auto* d = M().Live(*this)) d->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto* d = M().Live(*this)) {
        d->ease = ease;
        d->overshoot = overshootOrAmplitude;
        d->period = period;
        // Progress prefers a custom curve whenever one is set, so it must go for the named ease to
        // apply.
        d->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    if (auto* d = M().Live(*this)) d->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // A nested tween's place in its sequence is fixed.
    auto* d = M().Live(*this);
    if (!d || d->parent != TweenManager::NoParent) return *this;
    // Any negative count means forever and 0 means once: -5 becomes -1, 0 becomes 1.
    d->loops = loops < 0 ? -1 : std::max(loops, 1);
    d->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    // Step reads this flag on roots only, so a nested tween runs on its sequence's time.
    if (auto* d = M().Live(*this)) d->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    if (auto* d = M().Live(*this)) d->target = std::move(target);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Startup adds the start value to the end value once, so the flag is fixed from then on.
    if (auto* d = M().Live(*this); d && !d->isSequence && !d->startupDone) d->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* d = M().Live(*this)) d->autoKill = autoKill;
    return *this;
}

Tween& Tween::From(bool relative) {
    if (M().Live(*this)) M().MakeFrom(slot_, relative);
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    if (auto* d = M().Live(*this)) d->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (auto* d = M().Live(*this)) d->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (auto* d = M().Live(*this)) d->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (auto* d = M().Live(*this)) d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (auto* d = M().Live(*this)) d->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (M().Live(*this)) M().Pause(slot_);
}

void Tween::Play() {
    if (M().Live(*this)) M().Play(slot_);
}

void Tween::Restart(bool includeDelay) {
    if (M().Live(*this)) M().Restart(slot_, includeDelay);
}

void Tween::Complete(bool withCallbacks) {
    if (M().Live(*this)) M().Complete(slot_, withCallbacks);
}

void Tween::Kill(bool complete) {
    if (M().Live(*this)) M().Kill(slot_, complete);
}

bool Tween::IsActive() const { return M().Live(*this) != nullptr; }

bool Tween::IsPlaying() const { return M().Live(*this) && M().IsPlaying(slot_); }

float Tween::Elapsed(bool includeLoops) const {
    auto* d = M().Live(*this);
    if (!d) return 0.0f;
    if (includeLoops) return static_cast<float>(d->elapsed);
    // At completion completedLoops equals loops, so the subtraction below would give 0: for 3
    // loops of 2 seconds, 6 - 2 * 3. Before that, 5 seconds played give 5 - 2 * 2 = 1.
    if (d->complete) return static_cast<float>(d->duration);
    return static_cast<float>(d->elapsed - d->duration * d->completedLoops);
}

float Tween::Duration(bool includeLoops) const {
    auto* d = M().Live(*this);
    if (!d) return 0.0f;
    if (!includeLoops) return static_cast<float>(d->duration);
    // The loop count is -1 here and would give a negative duration.
    if (d->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(d->duration * d->loops);
}

}  // namespace Engine
