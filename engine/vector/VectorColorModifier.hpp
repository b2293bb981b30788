#pragma once
// Base of the components that rewrite a picture's fill colours before it is drawn. A modifier
// registers with its renderer (the VectorRenderer on its own object unless `renderer` was set
// before it woke); whenever the renderer prepares a redraw it hands every registered modifier,
// in registration order, its working layers, which start each time as the asset's own fills.
// Modifiers write layers[i].shapes[j].fill and must leave the structure (counts) as it is.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Engine {

class VectorRenderer;

class VectorColorModifier : public Component {
    ENGINE_COMPONENT_BASE(VectorColorModifier)
public:
    ~VectorColorModifier() override;

    // Layer indices a derived modifier limits itself to when `useSelection` is set.
    std::vector<int> layerSelection;
    bool useSelection = false;
    Ref<VectorRenderer> renderer;

    // `force` is true at the first preparation after the renderer got its asset.
    virtual void PrepareForRendering(std::vector<VectorLayer>& layers, const VectorAsset& asset, bool force) = 0;

    // Asks the renderer to prepare again before its next draw.
    void UpdateRenderer();

    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    VectorColorModifier() = default;
    // Subclasses that override these call them.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Engine
