#pragma once
// Chooses the scale factor of the canvas on its object. ScaleWithScreenSize lays the UI out for
// a reference resolution and scales it to the screen, matching the width (0), the height (1) or
// a blend between them in log space; ConstantPixelSize uses a fixed factor.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace Engine::UI {

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    // Sprite pixels that make one reference unit at a sprite's pixels per unit of 100.
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen (or camera view) of that many pixels.
    float ComputeScaleFactor(float width, float height) const;
};

}  // namespace Engine::UI
