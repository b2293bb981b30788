#pragma once
// The rect changes a tablet layout makes to a phone-authored element: a shift, new edge offsets,
// a new size and a new scale, each only when its flag is set. A value of -1 keeps what is there.
#include "engine/core/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Utils {

struct TabletRectEdit {
    bool isMove = false;
    Engine::Vector2 addXYPosition{};
    bool isCompressStretch = false;
    float newOffsetLeft = -1.0f;
    float newOffsetRight = -1.0f;
    float newOffsetTop = -1.0f;
    float newOffsetBottom = -1.0f;
    bool isChangeWidthHeight = false;
    float newWidth = -1.0f;
    float newHeight = -1.0f;
    bool isChangeScale = false;
    float newScaleX = -1.0f;
    float newScaleY = -1.0f;
    float newScaleZ = -1.0f;

    void ApplyTo(Engine::UI::RectTransform& rect) const;
};

}  // namespace Tintora::Utils
