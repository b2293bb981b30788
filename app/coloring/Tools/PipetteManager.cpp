/*
 * Holds the armed state and turns a world point into a stored layer colour. The loupe asks
 * TryGetColorLayer while the finger moves and calls DoPipette on release; a successful pick
 * updates the data, palette and wheel, then disarms the tool. LayerAt serves both, so the colour
 * previewed and the colour picked follow the same rule.
 */
#include "app/coloring/Tools/PipetteManager.hpp"

#include "app/coloring/Contracts/FreeModeEngine.hpp"
#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Tools/Pipette.hpp"
#include "app/coloring/Tools/PipetteSelector.hpp"
#include "app/coloring/Model/SvgUtils.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void PipetteManager::Init(std::shared_ptr<const VectorAsset> svgAsset, std::shared_ptr<FreeModeData> data,
                          FreeModeEngine* freeModeManager, SVGLayersColorsModifier* colorsModifier,
                          std::function<void(bool)> onPipetteClick,
                          std::function<void(GradientColor)> onPipettedColorClick) {
    (void)colorsModifier;  // the pick reads the stored colours, not the drawn ones
    _svgAsset = std::move(svgAsset);
    _data = std::move(data);
    _freeModeManager = freeModeManager;
    _onPipetteClick = std::move(onPipetteClick);
    _onPipettedColorClick = std::move(onPipettedColorClick);
}

// Only the button reports through _onPipetteClick; DisablePipette and a finished pick change the
// state without calling it.
void PipetteManager::OnPipetteButtonClick() {
    SetPipetteState(!_isPipetteActive);
    if (_onPipetteClick) _onPipetteClick(_isPipetteActive);
}

void PipetteManager::SetPipetteState(bool state) {
    _isPipetteActive = state;
    if (Pipette* p = pipette.get()) p->UpdateState(state);
    if (PipetteSelector* s = pipetteSelector.get()) s->UpdateState(state);
}

void PipetteManager::DisablePipette() { SetPipetteState(false); }

int PipetteManager::LayerAt(Vector2 worldPos) const {
    if (!_svgAsset || !_data) return -1;
    const int layer = Utils::SvgUtils::GetUncoloredLayerAtPoint(_svgAsset->layers, worldPos, 0.0f);
    // The layer's index is also its index in the stored colours, so with 10 colours layer 10 is
    // refused rather than read past the end.
    if (layer < 0 || layer >= static_cast<int>(_data->PreservationData().colors.size())) return -1;
    return layer;
}

GradientColor PipetteManager::TryGetColorLayer(Vector2 worldPos) const {
    const int layer = LayerAt(worldPos);
    if (layer < 0) return GradientColor::White();
    return _data->PreservationData().colors[static_cast<size_t>(layer)];
}

bool PipetteManager::DoPipette(Vector2 worldPos) {
    const int layer = LayerAt(worldPos);
    if (layer < 0) return false;
    const GradientColor c = _data->PreservationData().colors[static_cast<size_t>(layer)];
    const Color white = Color::white();
    // Both ends must be white to count as uncoloured; a white-to-red gradient can still be picked.
    // Returning here leaves the tool armed for another try.
    if (SameColor(c.firstColor, white) && SameColor(c.secondColor, white)) return false;
    _data->CurrentGradient = c;
    Pipette* tool = pipette.get();
    if (tool) tool->AddColorAndSwitchToMyColorsPalette(c, _onPipettedColorClick);
    _isPipetteActive = false;
    if (tool) tool->SetSelectedColor(c.firstColor, c.secondColor);
    if (PipetteSelector* s = pipetteSelector.get()) s->UpdateState(false);
    // The wheel gets only the gradient's first colour; the current gradient keeps both.
    if (FreeModeEngine* f = _freeModeManager.get()) f->LoadColorIntoWheel(c.firstColor);
    return true;
}

void PipetteManager::VisitReferences(ReferenceVisitor& visit) {
    visit(pipette);
    visit(pipetteSelector);
    visit(_freeModeManager);
}

}  // namespace Tintora::Coloring
