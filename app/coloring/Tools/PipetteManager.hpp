#pragma once
// The eyedropper: armed by its button, it takes the stored colour of the layer under the finger
// (never screen pixels) and makes it the current colour and a recent colour.
#include <functional>
#include <memory>

#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Tintora::Coloring {

class FreeModeEngine;
class FreeModeData;
class Pipette;
class PipetteSelector;
class SVGLayersColorsModifier;

class PipetteManager : public Engine::Component {
    ENGINE_COMPONENT(PipetteManager)
public:
    Engine::Ref<Pipette> pipette;
    Engine::Ref<PipetteSelector> pipetteSelector;
    Engine::Ref<FreeModeEngine> _freeModeManager;
    std::shared_ptr<const Engine::VectorAsset> _svgAsset;
    std::shared_ptr<FreeModeData> _data;
    bool _isPipetteActive = false;
    std::function<void(bool)> _onPipetteClick;
    std::function<void(GradientColor)> _onPipettedColorClick;

    bool IsPipetteActive() const { return _isPipetteActive; }

    // At every picture start; the armed state carries over.
    void Init(std::shared_ptr<const Engine::VectorAsset> svgAsset, std::shared_ptr<FreeModeData> data,
              FreeModeEngine* freeModeManager, SVGLayersColorsModifier* colorsModifier,
              std::function<void(bool)> onPipetteClick, std::function<void(GradientColor)> onPipettedColorClick);

    void OnPipetteButtonClick();
    void SetPipetteState(bool state);
    void DisablePipette();

    // The stored colour of the layer under the point; white/white over no layer.
    GradientColor TryGetColorLayer(Engine::Vector2 worldPos) const;
    // False when nothing was picked: no layer, or an uncoloured one.
    bool DoPipette(Engine::Vector2 worldPos);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    // The layer under the point that has a colour entry, or -1.
    int LayerAt(Engine::Vector2 worldPos) const;
};

}  // namespace Tintora::Coloring
