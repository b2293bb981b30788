/*
 * Holds compile-time constants alone, with no state, so the values can be used without an
 * instance.
 */
#pragma once
// Colours, sizes and times shared by the colouring screen.
#include "engine/core/Math.hpp"

namespace Tintora::Coloring {

class ColoringConsts {
public:
    // Constexpr static members are implicitly inline, so they need no definition in a source file.
    static constexpr Engine::Color32 WhiteColor32{255, 255, 255, 255};
    static constexpr Engine::Color32 LayerHighlightColor32{200, 200, 200, 255};
    static constexpr Engine::Color32 NumberDefaultColor32{140, 140, 140, 255};
    static constexpr Engine::Color32 NumberHighlightColor32{60, 60, 60, 255};
    // The progress size exceeds the colour size when selected (191 against 163) but is below it
    // when unselected (134 against 145), so one scale factor cannot replace the four values.
    static constexpr Engine::Vector2 SelectedPaletteProgressSize{191, 191};
    static constexpr Engine::Vector2 UnselectedPaletteProgressSize{134, 134};
    static constexpr Engine::Vector2 PaletteColorSize{206, 206};
    static constexpr Engine::Vector2 SelectedPaletteColorSize{163, 163};
    static constexpr Engine::Vector2 UnselectedPaletteColorSize{145, 145};
    static constexpr float DisablingPaletteButtonTime = 0.5f;
    static constexpr float ShowingFinalScreenTime = 1.0f;
};

}  // namespace Tintora::Coloring
