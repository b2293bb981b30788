#pragma once
// One fill: which layer, with which colour, where the finger was (world position).
#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Coloring {

struct FreeModeTap {
    int layerId = 0;
    GradientColor color;
    Engine::Vector2 tapPos;

    constexpr FreeModeTap() = default;
    constexpr FreeModeTap(int layerId_, GradientColor color_, Engine::Vector2 tapPos_)
        : layerId(layerId_), color(color_), tapPos(tapPos_) {}

    constexpr bool operator==(const FreeModeTap&) const = default;

    template <class V>
    void Visit(V& v) {
        v("layerId", layerId);
        v("color", color);
        v("tapPos", tapPos);
    }
};

}  // namespace Tintora::Coloring
