/*
 * Turns a screen size into one scale factor, or 1 for unusable sizes.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <cmath>

namespace Engine::UI {

float CanvasScaler::ComputeScaleFactor(float width, float height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (!(width > 0.0f) || !(height > 0.0f) || !(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f))
        return 1.0f;
    // Twice the reference width at equal height gives logs 1 and 0; a match of 0.5 then scales by
    // about 1.41.
    const float lw = std::log2(width / referenceResolution.x);
    const float lh = std::log2(height / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace Engine::UI
