#pragma once
// Reads the layout sizes of an object from its ILayoutElement components.
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

class LayoutUtility {
public:
    // axis 0: width, 1: height.
    static float GetMinSize(const RectTransform* rt, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    // Whether a LayoutElement on it asks layout groups to leave it alone.
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace Engine::UI
