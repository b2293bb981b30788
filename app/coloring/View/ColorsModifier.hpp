#pragma once
// One floating-point colour per layer, written over every shape of the layer (or of the layers
// in the selection) before each redraw.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/vector/VectorColorModifier.hpp"

namespace Tintora::Coloring {

class ColorsModifier : public Engine::VectorColorModifier {
    ENGINE_COMPONENT(ColorsModifier)
public:
    ColorsModifier() = default;
    ColorsModifier(const ColorsModifier&) = default;

    std::vector<Engine::Color> _colors;

    void SetColors(std::vector<Engine::Color> colors);
    // Leaves the picture alone unless there is exactly one colour per layer.
    void PrepareForRendering(std::vector<Engine::VectorLayer>& layers, const Engine::VectorAsset& asset,
                             bool force) override;
};

}  // namespace Tintora::Coloring
