/*
 * Turns a tap on a swatch into a callback carrying its stored colour, and keeps mark, gradient and
 * clickability in step with that colour. Taps, Click() and the recolouring of a selected swatch
 * all go through the Button's one click event, whichever listener was installed on it. Presses and
 * releases leave through two separate events.
 */
#include "app/coloring/Palette/FreeModePaletteButton.hpp"

#include "app/coloring/Palette/PaletteSounds.hpp"
#include "app/coloring/Palette/PaletteSwatchShader.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Coloring {

FreeModePaletteButton::~FreeModePaletteButton() = default;

void FreeModePaletteButton::VisitReferences(ReferenceVisitor& visit) {
    visit(colorImage);
    visit(selectionImage);
    visit(ringFrame);
    visit(centerCircle);
}

void FreeModePaletteButton::Awake() { TakeButton(); }

void FreeModePaletteButton::OnDestroy() {
    OnTouchButton.Clear();
    OnReleaseButton.Clear();
}

// Finds the Button on first use and keeps it, so the setup calls don't depend on Awake having run;
// null when there is none.
Button* FreeModePaletteButton::TakeButton() {
    if (!_button) _button = GetComponent<Button>();
    return _button.get();
}

// Being const, this doesn't look the Button up; until one is cached it applies the white rule of
// SetNewColor.
bool FreeModePaletteButton::IsInteractable() const {
    Button* b = _button.get();
    return b ? b->interactable() : !(IsOpaqueWhite(_color.firstColor) || IsOpaqueWhite(_color.secondColor));
}

void FreeModePaletteButton::Init(PaletteClick onClick) {
    Button* b = TakeButton();
    if (!b) return;
    b->onClick.Subscribe(
        [this, onClick] {
            if (onClick) onClick(_color, _paletteId, _colorId, _type);
            PaletteSounds::PlayVibro50();
            SetSelectedState(true);
        },
        this);
}

void FreeModePaletteButton::InitPipetteColor(ColorClick onClick) {
    Button* b = TakeButton();
    if (!b) return;
    // Clearing first also keeps repeated calls from stacking listeners.
    b->onClick.Clear();
    b->onClick.Subscribe(
        [this, onClick] {
            if (onClick) onClick(_color);
            SetSelectedState(true);
        },
        this);
}

void FreeModePaletteButton::SetButtonId(int paletteId, int colorId) {
    if (_paletteId != paletteId) _paletteId = paletteId;
    if (_colorId != colorId) _colorId = colorId;
}

void FreeModePaletteButton::Click() {
    if (Button* b = TakeButton()) b->onClick.Raise();
}

void FreeModePaletteButton::SetSelectedState(bool state) {
    Button* b = TakeButton();
    // An unchanged state returns here, so a second tap doesn't restart the mark's tween.
    if (!b || !b->interactable() || state == _isSelected) return;
    _isSelected = state;
    if (RectTransform* mark = centerCircle.get()) {
        Tweens::Kill(mark);
        const float s = state ? 1.0f : 0.0f;
        Tweens::Scale(mark, Vector3{s, s, s}, 0.2f);
    }
}

Material* FreeModePaletteButton::RenderMaterial() {
    Image* image = colorImage.get();
    if (!image) return nullptr;
    if (!image->material()) {
        // Every swatch draws with its own copy, so one button's colours never show on another.
        image->SetMaterial(templateMaterial ? std::make_shared<Material>(*templateMaterial)
                                            : PaletteSwatchShader::CreateMaterial());
    }
    return image->material().get();
}

void FreeModePaletteButton::SetNewColor(const GradientColor& newColor) {
    if (Material* m = RenderMaterial()) PaletteSwatchShader::SetColors(*m, newColor);
    _color = newColor;
    // A selected swatch clicks itself to hand the new colour on, so _color has to be stored before
    // this; the mark stays as it is.
    if (_isSelected) Click();
    if (Button* b = TakeButton())
        b->SetInteractable(!(IsOpaqueWhite(newColor.firstColor) || IsOpaqueWhite(newColor.secondColor)));
}

// For byte channels only 255, 255, 255, 255 passes: one channel at 254 is off by about 0.0039, and
// its square, 0.000015, is far above the limit.
bool FreeModePaletteButton::IsOpaqueWhite(Color32 c) {
    const Color f(c);
    const float d = (f.r - 1) * (f.r - 1) + (f.g - 1) * (f.g - 1) + (f.b - 1) * (f.b - 1) + (f.a - 1) * (f.a - 1);
    return d < 1e-10f;
}

void FreeModePaletteButton::OnPointerDown(PointerEventData&) { OnTouchButton.Raise(); }

void FreeModePaletteButton::OnPointerUp(PointerEventData&) { OnReleaseButton.Raise(); }

}  // namespace Tintora::Coloring
