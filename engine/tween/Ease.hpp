#pragma once
// The standard Penner easing set, evaluated on normalised time (0 at the start, 1 at the end).
#include <functional>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float DefaultOvershoot = 1.70158f;

// A custom curve: normalised time in, eased progress out.
using EaseCurve = std::function<float(float)>;

// overshootOrAmplitude is the Back overshoot or the Elastic amplitude; period applies to
// Elastic only (0 picks the usual 0.3, or 0.45 for InOutElastic).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f);

}  // namespace Engine
