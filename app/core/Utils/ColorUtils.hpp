#pragma once
// The colour comparisons every layer of the app shares.
#include "engine/core/Math.hpp"

namespace Tintora::Utils {

class ColorUtils {
public:
    // Equal in red, green and blue; alpha is ignored.
    static constexpr bool EqualsWoAlpha(Engine::Color32 c1, Engine::Color32 c2) {
        return c1.r == c2.r && c1.g == c2.g && c1.b == c2.b;
    }
};

}  // namespace Tintora::Utils
