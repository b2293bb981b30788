#pragma once
// Handle to a running tween or sequence. It is a slot number and a generation: once the tween
// is gone (completed, killed) and its slot reused, the handle no longer matches, so every call
// on it is a no-op and IsActive() is false.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenTarget.hpp"

namespace Engine {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // each loop continues from where the previous one ended
};

using TweenCallback = std::function<void()>;

class Tween {
public:
    Tween() = default;

    // --- settings ---
    Tween& SetDelay(float seconds);
    // Default: OutQuad for tweens, Linear for sequences.
    Tween& SetEase(Ease ease, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f);
    Tween& SetEase(EaseCurve curve);
    // loops -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: driven by unscaled time, so it runs while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(TweenTarget target);
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Off: a completed tween stays (paused at its end) until killed, and can be restarted.
    Tween& SetAutoKill(bool autoKill = true);
    // Turns the tween around: the given end value becomes where it starts, at once, and it
    // goes to the value the target has now. relative: the given value is an offset from it.
    Tween& From(bool relative = false);

    // --- callbacks ---
    // First time it plays, after its delay.
    Tween& OnStart(TweenCallback callback);
    // Every step in which it moved.
    Tween& OnUpdate(TweenCallback callback);
    // End of each loop.
    Tween& OnStepComplete(TweenCallback callback);
    // End of the last loop, or Complete(); never on a plain Kill.
    Tween& OnComplete(TweenCallback callback);
    // When it goes away, however that happens: exactly once.
    Tween& OnKill(TweenCallback callback);

    // --- control (no effect on a tween nested in a sequence: the sequence drives it) ---
    void Pause();
    void Play();
    void Restart(bool includeDelay = true);
    // Jumps to the end and fires OnComplete; no effect with infinite loops. withCallbacks: a
    // sequence also fires its own callbacks and those of its nested tweens on the way.
    void Complete(bool withCallbacks = false);
    // complete: Complete() first.
    void Kill(bool complete = false);

    // --- state ---
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played, delay excluded.
    float Elapsed(bool includeLoops = true) const;
    // Infinite for infinite loops.
    float Duration(bool includeLoops = true) const;

    bool operator==(const Tween& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }

protected:
    friend class TweenManager;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 never matches a live tween
};

}  // namespace Engine
