#pragma once
// The progress bar of one palette entry: coloured like the entry, shown first among its siblings
// while its entry is selected.
#include "app/coloring/ColoringByNumbers/ProgressManager.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Coloring {

class ColorProgressManager : public ProgressManager {
    ENGINE_COMPONENT(ColorProgressManager)
public:
    void SetSelected();
    void SetDeselected();
    void SetColor(Engine::Color color);
    bool isSelected() const { return _isSelected; }

private:
    bool _isSelected = false;
};

}  // namespace Tintora::Coloring
