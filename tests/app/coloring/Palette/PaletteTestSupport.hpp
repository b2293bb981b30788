#pragma once
// The colouring screen's palette as its builder makes it, on a fresh world and a virtual clock,
// tied to a free-mode engine and to the shell's transition cover, and a finger on the screen.
#include <gtest/gtest.h>

#include <memory>

#include "tests/app/common/PointerScript.hpp"
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Palette/FreeModePalette.hpp"
#include "app/coloring/Palette/FreeModePaletteButton.hpp"
#include "app/coloring/Palette/Palettes.hpp"
#include "app/common/SceneTransitionManager.hpp"
#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "engine/core/Time.hpp"

namespace PaletteTest {

std::string ShippedPalettesPath();
Tintora::Struct::Palettes ShippedPalettes();

class Fixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override;
    void TearDown() override;
    void Frame();
    void Frames(int n);
    // Whole frames for at least `seconds`.
    void RunFor(double seconds);
    // Built, started, and Init run as the engine runs it.
    void Build();
    // Until the first start has settled (a guard, not a timing).
    void Settle();

    Tintora::Coloring::FreeModePaletteButton* Button(Tintora::Coloring::PaletteType type, int page, int color) const;
    // Every selected colour button of every family.
    std::vector<Tintora::Coloring::FreeModePaletteButton*> Selected() const;
    Tintora::Coloring::GradientColor Current() const { return freeMode->Data->CurrentGradient; }
    // Screen centre of a UI object (origin bottom left).
    static Engine::Vector2 CentreOf(Engine::Component* c);
    void TapOn(Engine::Component* c) { finger.Tap(CentreOf(c)); }

    std::shared_ptr<Engine::VirtualClock> clock;
    Tintora::Coloring::ColoringFreeModeManager* freeMode = nullptr;
    Tintora::Coloring::FreeModePalette* palette = nullptr;
    Tintora::Common::SceneTransitionManager* transition = nullptr;
    Tintora::Dialogs::CommonUiManager* ui = nullptr;
    int clicks = 0;  // colours the engine received from the palette
    PointerScript::Finger finger{kHeight, [this] { Frame(); }};
};

}  // namespace PaletteTest
