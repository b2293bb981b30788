/*
 * Keeps one colour per vector layer in _svgColors and writes it over the fill of the layer's
 * shapes when they are prepared for rendering. InitColors has to run first, because no setter
 * grows the array: until then writes are dropped and reads give opaque white. The setters change
 * only this array, and those that also call UpdateRenderer make the change show.
 */
#include "app/coloring/View/SVGLayersColorsModifier.hpp"

#include <algorithm>

namespace Tintora::Coloring {

using Engine::Color32;

namespace {
constexpr Color32 kWhite{255, 255, 255, 255};
}

void SVGLayersColorsModifier::InitColors(const std::vector<Engine::VectorLayer>& layers) {
    _svgColors.assign(layers.size(), kWhite);
}

void SVGLayersColorsModifier::PrepareForRendering(std::vector<Engine::VectorLayer>& layers, const Engine::VectorAsset&,
                                                  bool) {
    // The two lists may differ in length; layers past the shorter one keep the fill they have.
    const size_t n = std::min(layers.size(), _svgColors.size());
    for (size_t i = 0; i < n; ++i)
        for (Engine::VectorShape& shape : layers[i].shapes) shape.fill = _svgColors[i];
}

void SVGLayersColorsModifier::SetCustomColors(const std::vector<Color32>& colors) {
    // Five colours for three layers write three; two colours write the first two and leave the
    // third as it was.
    std::copy_n(colors.begin(), std::min(colors.size(), _svgColors.size()), _svgColors.begin());
    UpdateRenderer();
}

void SVGLayersColorsModifier::SetColor32(int layerId, Color32 color) {
    if (layerId >= 0 && static_cast<size_t>(layerId) < _svgColors.size())
        _svgColors[static_cast<size_t>(layerId)] = color;
}

void SVGLayersColorsModifier::SetColor32AndUpdate(int layerId, Color32 color) {
    SetColor32(layerId, color);
    UpdateRenderer();
}

void SVGLayersColorsModifier::SetColor32AndUpdate(const std::vector<int>& layerIds,
                                                  const std::vector<Color32>& colors) {
    const size_t n = std::min(layerIds.size(), colors.size());
    // Ids without a layer are skipped one by one, and a repeated id keeps its last colour.
    for (size_t i = 0; i < n; ++i) SetColor32(layerIds[i], colors[i]);
    UpdateRenderer();
}

void SVGLayersColorsModifier::SetColors32AndUpdate(const std::vector<Color32>& colors) {
    if (!colors.empty() && colors.size() == _svgColors.size()) _svgColors = colors;
    UpdateRenderer();
}

bool SVGLayersColorsModifier::IsLayerColored(int layerId) const {
    const Color32 c = GetColor(layerId);
    return c.r != 255 && c.g != 255 && c.b != 255;
}

Color32 SVGLayersColorsModifier::GetColor(int layerId) const {
    if (layerId < 0 || static_cast<size_t>(layerId) >= _svgColors.size()) return kWhite;
    return _svgColors[static_cast<size_t>(layerId)];
}

}  // namespace Tintora::Coloring
