/*
 * Recolours a vector picture from a list held in the modifier: SetColors stores the list and
 * updates the renderer, and PrepareForRendering paints the shapes from it.
 */
#include "app/coloring/View/ColorsModifier.hpp"

#include <utility>

namespace Tintora::Coloring {

void ColorsModifier::SetColors(std::vector<Engine::Color> colors) {
    _colors = std::move(colors);
    UpdateRenderer();
}

void ColorsModifier::PrepareForRendering(std::vector<Engine::VectorLayer>& layers, const Engine::VectorAsset&, bool) {
    if (layers.empty() || _colors.empty() || _colors.size() != layers.size()) return;
    auto paint = [&](size_t i) {
        const Engine::Color32 fill(_colors[i]);
        for (Engine::VectorShape& shape : layers[i].shapes) shape.fill = fill;
    };
    if (useSelection) {
        // Indices outside the picture are skipped: with 5 layers, -1 and 5 paint nothing.
        for (int i : layerSelection)
            if (i >= 0 && static_cast<size_t>(i) < layers.size()) paint(static_cast<size_t>(i));
    } else {
        for (size_t i = 0; i < layers.size(); ++i) paint(i);
    }
}

}  // namespace Tintora::Coloring
