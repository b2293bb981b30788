#include "app/coloring/Tools/ToolsColorPalette.hpp"

#include "app/coloring/Contracts/FreeModeEngine.hpp"
#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Palette/FreeModePalette.hpp"
#include "app/coloring/Palette/FreeModePaletteButton.hpp"
#include "app/coloring/Tools/SwatchMaterial.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

bool SameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void ToolsColorPalette::Awake() {
    _rect = dynamic_cast<UI::RectTransform*>(transform());
    if (UI::RectTransform* rt = _rect.get()) sizeInit = rt->sizeDelta();
}

void ToolsColorPalette::Start() { UpdateState(false); }

void ToolsColorPalette::UpdateState(bool state) {
    SetSelectedColor(colorPipetteDefault, colorPipetteDefault);
    if (GameObject* mask = pipetteColorMask.get()) mask->SetActive(false);
    UI::RectTransform* rt = _rect.get();
    if (!rt) return;
    const Vector2 target = state ? sizeInit * kSelectedScale : sizeInit;
    Tweens::Kill(rt);
    Tweens::To(
        TweenTarget(rt), [rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, target,
        kResizeTime);
}

void ToolsColorPalette::SetSelectedColor(Color first, Color second) {
    if (GameObject* mask = pipetteColorMask.get()) mask->SetActive(true);
    if (UI::Image* image = pipetteColor.get()) SwatchMaterial::SetColors(*image, first, second);
}

FreeModePalette* ToolsColorPalette::Palette() const {
    if (FreeModePalette* p = freeModePalette.get()) return p;
    const FreeModeEngine* engine = freeModeManager.get();
    return engine ? engine->CurrentPalette() : nullptr;
}

int ToolsColorPalette::FindSameColor(const GradientColor& color) const {
    const FreeModePalette* p = Palette();
    return p ? p->FindMyColor(color) : -1;
}

void ToolsColorPalette::PushFront(const GradientColor& color) {
    if (FreeModePalette* p = Palette()) p->PushMyColor(color);
}

void ToolsColorPalette::AddColor(const GradientColor& color) {
    FreeModePalette* p = Palette();
    if (!p) return;
    const int k = FindSameColor(color);
    if (k >= 0) {
        p->FamilyOf(PaletteType::MyColors)->colorId = k;
        return;
    }
    PushFront(color);
    p->FamilyOf(PaletteType::MyColors)->colorId = 0;
}

void ToolsColorPalette::AddColorAndSwitchToMyColorsPalette(const GradientColor& color,
                                                           std::function<void(GradientColor)> onClick) {
    FreeModeEngine* engine = freeModeManager.get();
    auto setCurrent = [engine](const GradientColor& c) {
        if (FreeModeData* data = engine ? engine->CurrentData() : nullptr) data->CurrentGradient = c;
    };
    FreeModePalette* p = Palette();
    if (!p) {
        setCurrent(color);
        return;
    }
    p->SwitchToMyColorsPalette();
    const std::vector<FreeModePaletteButton*> slots = p->MyColorsButtons();
    const int k = FindSameColor(color);
    if (k >= 0 && k < static_cast<int>(slots.size()) && slots[static_cast<size_t>(k)]) {
        FreeModePaletteButton* slot = slots[static_cast<size_t>(k)];
        UnselectColors();
        slot->SetSelectedState(true);
        setCurrent(slot->color());
        p->FamilyOf(PaletteType::MyColors)->colorId = k;
        return;
    }
    PushFront(color);
    if (!slots.empty() && slots[0]) {
        slots[0]->InitPipetteColor(std::move(onClick));
        slots[0]->SetSelectedState(true);
    }
    setCurrent(color);
    p->FamilyOf(PaletteType::MyColors)->colorId = 0;
}

void ToolsColorPalette::UnselectColors() {
    if (FreeModePalette* p = Palette())
        for (FreeModePaletteButton* b : p->MyColorsButtons())
            if (b) b->SetSelectedState(false);
}

void ToolsColorPalette::PlayClick() {
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
}

void ToolsColorPalette::VisitReferences(ReferenceVisitor& visit) {
    visit(freeModePalette);
    visit(pipetteColorMask);
    visit(pipetteColor);
    visit(freeModeManager);
}

}  // namespace Tintora::Coloring
