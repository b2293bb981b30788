#pragma once
// Per-colour and whole-picture progress of a by-numbers colouring: per palette entry the area
// and the number of its layers, in all and coloured.
#include <vector>

namespace Tintora::Coloring {

class ByNumbersData;

class ColoringProgress {
public:
    static constexpr const char* SliderKey = "SliderVal";

    ColoringProgress() = default;
    // The slider comes from the preferences, clamped to 0..1 (0.5 when absent or not a number).
    ColoringProgress(const ByNumbersData& byNumbersData, const std::vector<bool>& layersState,
                     const std::vector<float>& weights);

    // slider x area share + (1 - slider) x layer-count share. An entry without layers is
    // complete (1); an entry whose layers have no area uses the count share alone.
    float GetColorProgress(int colorId) const;
    // Coloured area over the whole area; 0 for a picture without area.
    float GetImageProgress() const;
    // Stores the value as given, uses it clamped to 0..1.
    void SetSliderValue(float value);
    void IncrementProgress(int colorId, float amount);
    float SliderValue() const { return _sliderValue; }

private:
    float _sliderValue = 0.5f;
    std::vector<float> _overallColorProgress;
    float _overallProgress = 0.0f;
    std::vector<float> _currentColorProgress;
    std::vector<int> _overallLayersCount;
    std::vector<int> _currentLayersCount;
};

}  // namespace Tintora::Coloring
