/*
 * Sums layer areas and layer counts per palette entry once, in the constructor, then answers
 * progress queries from those sums without going back to the picture. IncrementProgress moves the
 * coloured sums forward while the totals stay as built. The slider weighs area against count when
 * a colour's progress is read, so changing it needs no recount.
 */
#include "app/coloring/Model/ByNumbers/ColoringProgress.hpp"

#include <algorithm>
#include <cmath>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Coloring {

namespace {
// std::clamp hands a NaN straight back, because its comparisons are false, so NaN is tested first.
float ClampSlider(float v) { return std::isnan(v) ? 0.5f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

ColoringProgress::ColoringProgress(const ByNumbersData& data, const std::vector<bool>& layersState,
                                   const std::vector<float>& weights) {
    _sliderValue = ClampSlider(Engine::Prefs::GetFloat(SliderKey, 0.5f));
    const size_t colors = static_cast<size_t>(data.GetUniqueColorsCount());
    _overallColorProgress.assign(colors, 0.0f);
    _currentColorProgress.assign(colors, 0.0f);
    _overallLayersCount.assign(colors, 0);
    _currentLayersCount.assign(colors, 0);
    const std::vector<int>& map = data.LayersMap();
    for (size_t i = 0; i < map.size(); ++i) {
        const int c = map[i];
        // A layer mapped outside the palette is left out of the totals too, so it cannot hold the
        // progress below 1.
        if (c < 0 || static_cast<size_t>(c) >= colors) continue;
        const float w = i < weights.size() ? weights[i] : 0.0f;
        _overallColorProgress[static_cast<size_t>(c)] += w;
        _overallLayersCount[static_cast<size_t>(c)] += 1;
        if (i < layersState.size() && layersState[i]) {
            _currentColorProgress[static_cast<size_t>(c)] += w;
            _currentLayersCount[static_cast<size_t>(c)] += 1;
        }
    }
    for (float a : _overallColorProgress) _overallProgress += a;
}

float ColoringProgress::GetColorProgress(int colorId) const {
    if (colorId < 0 || static_cast<size_t>(colorId) >= _overallLayersCount.size()) return 0.0f;
    const size_t c = static_cast<size_t>(colorId);
    if (_overallLayersCount[c] == 0) return 1.0f;
    const float count = static_cast<float>(_currentLayersCount[c]) / static_cast<float>(_overallLayersCount[c]);
    // With the slider at 0.5, 1 of 4 layers and 30 of 40 area units coloured give 0.5 x 0.75 + 0.5
    // x 0.25 = 0.5.
    const float area = _overallColorProgress[c] > 0.0f ? _currentColorProgress[c] / _overallColorProgress[c] : count;
    return _sliderValue * area + (1.0f - _sliderValue) * count;
}

float ColoringProgress::GetImageProgress() const {
    // The negated test also sends a NaN total to 0.
    if (!(_overallProgress > 0.0f)) return 0.0f;
    float coloured = 0.0f;
    for (float a : _currentColorProgress) coloured += a;
    return coloured / _overallProgress;
}

void ColoringProgress::SetSliderValue(float value) {
    Engine::Prefs::SetFloat(SliderKey, value);
    _sliderValue = ClampSlider(value);
}

// Counts one whole layer per call, so a second call for the same layer would count it twice.
void ColoringProgress::IncrementProgress(int colorId, float amount) {
    if (colorId < 0 || static_cast<size_t>(colorId) >= _currentColorProgress.size()) return;
    _currentColorProgress[static_cast<size_t>(colorId)] += amount;
    _currentLayersCount[static_cast<size_t>(colorId)] += 1;
}

}  // namespace Tintora::Coloring
