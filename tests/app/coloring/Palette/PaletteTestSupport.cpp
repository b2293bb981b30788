/*
 * Drives the palette in whole frames on a virtual clock. SetUp empties the engine's global state,
 * Build assembles cover, shell UI, free-mode engine and palette, and Settle steps until the Art
 * strip rests with a colour active. Waiting is done through Frame, so time moves in steps of 1/60
 * s. Build has to run before Settle, Button or Selected, because they use the palette pointer
 * without a null check.
 */
#include "PaletteTestSupport.hpp"

#include "app/coloring/Palette/SwitchSubtypePaletteManager.hpp"
#include "app/scenes/ColoringPaletteBuilder.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace PaletteTest {

std::string ShippedPalettesPath() { return std::string(TINTORA_SOURCE_DIR) + "/assets/config/palettes.json"; }

Tintora::Struct::Palettes ShippedPalettes() {
    Tintora::Struct::Palettes p;
    std::string error;
    // A failed load is recorded with the loader's message but does not stop the test: p is
    // returned with whatever it holds by then.
    EXPECT_TRUE(p.LoadFile(ShippedPalettesPath(), error)) << error;
    return p;
}

void Fixture::SetUp() {
    World::Get().Shutdown();
    Routines::Reset();
    MainThread::Clear();
    Tweens::Reset();
    Input::Reset();
    clock = std::make_shared<VirtualClock>();
    // The virtual clock has to be in place before BeginFrame, so that the test's first frame is
    // already timed by it.
    Time::Reset(clock);
    Time::BeginFrame();
    Screen::SetSize(kWidth, kHeight);
}

void Fixture::TearDown() {
    World::Get().Shutdown();
    Routines::Reset();
    MainThread::Clear();
    Tweens::Reset();
    Input::Reset();
}

void Fixture::Frame() {
    // The clock moves before BeginFrame, so that Step runs with the new time and not the previous
    // frame's.
    clock->Advance(1.0 / 60.0);
    Time::BeginFrame();
    World::Get().Step();
}

void Fixture::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// Adding 0.999 rounds a part frame up: 0.01 s is 0.6 frames, 1.599 after the addition, so one
// frame runs; 1.5 s gives exactly 90.
void Fixture::RunFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.999)); }

void Fixture::Build() {
    // The shell's cover, up as it is on the way into a picture.
    GameObject* cover = GameObject::CreateWith<UI::RectTransform>("Transition");
    cover->AddComponent<UI::CanvasGroup>();
    transition = cover->AddComponent<Tintora::Common::SceneTransitionManager>();
    ui = GameObject::CreateWith<UI::RectTransform>("CommonUi")->AddComponent<Tintora::Dialogs::CommonUiManager>();
    ui->SetOverlays(transition, nullptr);

    GameObject* engineGo = GameObject::Create("ColoringFreeModeManager");
    freeMode = engineGo->AddComponent<ColoringFreeModeManager>();
    freeMode->Data = std::make_shared<FreeModeData>(std::vector<VectorLayer>{}, 1, std::nullopt);
    palette = Tintora::Scenes::BuildColoringPalette(freeMode, nullptr, ShippedPalettes());
    palette->commonUiManager = ui;
    Frames(2);
    ui->ShowTransitionImage();
    // What the engine does at a picture start.
    palette->Init([this](GradientColor c) {
        ++clicks;
        freeMode->OnPaletteButtonClicked(c);
    });
    freeMode->Data->CurrentGradient = palette->SetInitValue(0);
}

void Fixture::Settle() {
    // At most 600 frames, ten virtual seconds. Running out is not reported here, so the caller's
    // own expectations have to catch it. The first frame runs before any check, even if the strip
    // is already at rest.
    for (int i = 0; i < 600; ++i) {
        Frame();
        auto* strip = palette->StripOf(PaletteType::Art);
        if (palette->_palettesInitialized && strip && strip->IsSettled() && !strip->IsGliding() &&
            palette->HasActivePaletteColor())
            break;
    }
    Frames(30);
}

FreeModePaletteButton* Fixture::Button(PaletteType type, int page, int color) const {
    const auto* buttons = palette->ButtonsOf(type);
    // An absent family or a page outside the range gives null instead of an invalid index; the
    // colour is checked the same way below.
    if (!buttons || page < 0 || page >= static_cast<int>(buttons->size())) return nullptr;
    const auto& row = (*buttons)[static_cast<size_t>(page)];
    return color >= 0 && color < static_cast<int>(row.size()) ? row[static_cast<size_t>(color)].get() : nullptr;
}

std::vector<FreeModePaletteButton*> Fixture::Selected() const {
    std::vector<FreeModePaletteButton*> out;
    for (PaletteType t :
         {PaletteType::MyColors, PaletteType::Base, PaletteType::Gradient, PaletteType::Art, PaletteType::Tetxture})
        if (const auto* buttons = palette->ButtonsOf(t))
            for (const auto& page : *buttons)
                for (const auto& ref : page)
                    if (FreeModePaletteButton* b = ref.get(); b && b->IsSelected()) out.push_back(b);
    return out;
}

Vector2 Fixture::CentreOf(Component* c) {
    Rect r;
    auto* rt = c ? dynamic_cast<UI::RectTransform*>(c->transform()) : nullptr;
    // A null component or one without a screen rectangle fails the test here, yet a point is still
    // returned.
    EXPECT_TRUE(rt && rt->GetScreenRect(r));
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace PaletteTest
