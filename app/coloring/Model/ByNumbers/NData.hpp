#pragma once
// Where one layer's palette number is drawn: the label's centre and the side of its square
// box, in the picture's units (scale 0: no size).
#include "engine/core/Math.hpp"

namespace Tintora::Coloring {

struct NData {
    Engine::Vector2 position;
    float scale = 0.0f;

    bool operator==(const NData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("position", position);
        v("scale", scale);
    }
};

}  // namespace Tintora::Coloring
