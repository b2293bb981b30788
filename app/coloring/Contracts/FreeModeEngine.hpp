#pragma once
// What the palette, the tools and the finish screen ask of the free-mode controller,
// ColoringFreeModeManager. They sit below it and reach it through this.
#include "app/coloring/Contracts/ColoringManager.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Coloring {

class FreeModeData;
// Named, never used here: the palette sits above this layer, and so do the tools that take it
// back through CurrentPalette.
class FreeModePalette;

class FreeModeEngine : public ColoringManager {
public:
    // The open picture's free-mode data, whose CurrentGradient every fill takes; null before a
    // picture is open.
    virtual FreeModeData* CurrentData() const = 0;
    // The palette of the tool layer, else the one given directly.
    virtual FreeModePalette* CurrentPalette() const = 0;
    // The colour wheel starts from `color`.
    virtual void LoadColorIntoWheel(Engine::Color color) = 0;
    // Whether the finish screen offers the replay.
    virtual bool CanShowReproduction() const = 0;

protected:
    FreeModeEngine() = default;
    FreeModeEngine(const FreeModeEngine&) = default;
};

}  // namespace Tintora::Coloring
