/*
 * Turns linear progress t into eased progress with a closed formula per curve, running from 0 at t
 * = 0 to 1 at t = 1. Apart from the sine, the InOut curves split at t = 0.5, with the In shape at
 * half height first and the Out shape after it, meeting at 0.5. s is the amplitude for the elastic
 * curves and the overshoot for the back curves; period matters to the elastic ones alone. t is not
 * clamped on entry.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

#include "engine/core/Math.hpp"

namespace Engine {
namespace {
constexpr float HalfPi = Mathf::PI * 0.5f;
constexpr float TwoPi = Mathf::PI * 2.0f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift of the elastic curves; an amplitude below 1 cannot reach the end points, so it
// is raised to 1.
void ElasticShape(float& amplitude, float period, float& shift) {
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        shift = period / 4.0f;
    } else {
        // At amplitude 1 this equals period / 4, as asin(1) is a quarter turn. The shift makes the
        // sine -1 / amplitude at t = 0, so the OutElastic formula starts at 0.
        shift = period / TwoPi * std::asin(1.0f / amplitude);
    }
}
}  // namespace

float EvaluateEase(Ease ease, float t, float s, float period) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine: return std::sin(t * HalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            t = 2.0f * t - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1.0f; return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps the second half to -1..0: t = 0.75 gives -0.5, and 0.5 * (-0.125 + 2) = 0.9375.
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1.0f; return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1.0f; return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        // At t = 0 the power is still 2^-10, about 0.001, so the start is pinned to 0; OutExpo
        // pins its end to 1 likewise.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        // max keeps sqrt from returning NaN when t lies slightly outside 0 to 1.
        case Ease::InCirc: return -(std::sqrt(std::max(0.0f, 1.0f - t * t)) - 1.0f);
        case Ease::OutCirc: t -= 1.0f; return std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(std::max(0.0f, 1.0f - t * t)) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - t * t)) + 1.0f);
        case Ease::InElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // A period of 0 selects the default, which also avoids a division by zero below.
            float p = period == 0.0f ? 0.3f : period, a = s, shift = 0;
            ElasticShape(a, p, shift);
            t -= 1.0f;
            return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * TwoPi / p));
        }
        case Ease::OutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            float p = period == 0.0f ? 0.3f : period, a = s, shift = 0;
            ElasticShape(a, p, shift);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * TwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            float p = period == 0.0f ? 0.45f : period, a = s, shift = 0;
            ElasticShape(a, p, shift);
            t = 2.0f * t - 1.0f;
            if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * TwoPi / p));
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * TwoPi / p) * 0.5f + 1.0f;
        }
        // Dips below 0 before rising: with s = 1, t = 0.25 gives 0.0625 * (0.5 - 1) = -0.03125.
        // With s = 0 it is a plain cubic.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: t -= 1.0f; return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            float k = s * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((k + 1.0f) * t - k));
            t -= 2.0f;
            return 0.5f * (t * t * ((k + 1.0f) * t + k) + 2.0f);
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // A value outside the enumeration behaves as Linear.
    return t;
}

}  // namespace Engine
