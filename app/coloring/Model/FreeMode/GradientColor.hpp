#pragma once
// A palette entry: two colours drawn as a gradient. Both equal is a plain colour; white/white
// means no colour.
#include "engine/core/Math.hpp"

namespace Tintora::Coloring {

struct GradientColor {
    Engine::Color32 firstColor{0, 0, 0, 0};
    Engine::Color32 secondColor{0, 0, 0, 0};

    constexpr GradientColor() = default;
    constexpr GradientColor(Engine::Color32 first, Engine::Color32 second) : firstColor(first), secondColor(second) {}

    static constexpr GradientColor White() { return {{255, 255, 255, 255}, {255, 255, 255, 255}}; }

    constexpr bool operator==(const GradientColor&) const = default;

    template <class V>
    void Visit(V& v) {
        v("firstColor", firstColor);
        v("secondColor", secondColor);
    }
};

}  // namespace Tintora::Coloring
