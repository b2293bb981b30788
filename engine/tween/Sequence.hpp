#pragma once
// A timeline of tweens, nested sequences, intervals and callbacks, played as one tween. Its
// parts are placed while it is built; once it has started, or has been added to another
// sequence, it cannot change.
#include "engine/tween/Tween.hpp"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the same time as the last part added.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already placed later by the interval.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atTime, TweenCallback callback);

    // The tween settings, returning the sequence for chaining.
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetEase(Ease ease, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f) {
        Tween::SetEase(ease, overshootOrAmplitude, period);
        return *this;
    }
    Sequence& SetEase(EaseCurve curve) {
        Tween::SetEase(std::move(curve));
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetTarget(TweenTarget target) {
        Tween::SetTarget(std::move(target));
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill = true) {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& OnStart(TweenCallback c) {
        Tween::OnStart(std::move(c));
        return *this;
    }
    Sequence& OnUpdate(TweenCallback c) {
        Tween::OnUpdate(std::move(c));
        return *this;
    }
    Sequence& OnStepComplete(TweenCallback c) {
        Tween::OnStepComplete(std::move(c));
        return *this;
    }
    Sequence& OnComplete(TweenCallback c) {
        Tween::OnComplete(std::move(c));
        return *this;
    }
    Sequence& OnKill(TweenCallback c) {
        Tween::OnKill(std::move(c));
        return *this;
    }

private:
    friend class TweenManager;
    Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
};

}  // namespace Engine
