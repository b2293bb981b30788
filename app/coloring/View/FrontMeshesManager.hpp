#pragma once
// Builds the overlay mesh of every active layer of a picture and addresses its look: the
// gradient colours, the tap position (uv space), the dissolve amount and the main colour.
//
// Every overlay has its own object ("<id>_front") with a mesh filter and renderer, but idle
// overlays are drawn together by one FrontMeshesBatch and their renderers stay disabled, so a
// picture of thousands of layers costs one draw call and no per-frame work. An overlay that
// animates gets its own material and its own renderer until the animation ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "app/coloring/View/FrontMeshStruct.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/vector/VectorAsset.hpp"
#include "engine/vector/VectorRenderer.hpp"

namespace Tintora::Coloring {

class FrontMeshesBatch;
class OverlayParamsTexture;

class FrontMeshesManager : public Engine::Component {
    ENGINE_COMPONENT(FrontMeshesManager)
public:
    static const std::string TapPosition;
    static const std::string DissolveAmount;
    static const std::string Highlight;
    static const std::string IsReverse;
    static const std::string FirstGradientColor;
    static const std::string SecondGradientColor;

    FrontMeshesManager() = default;
    ~FrontMeshesManager() override;

    // Optional: copies keep its local placement, layer and sorting order; without one the
    // overlays are plain objects under the manager.
    Engine::Ref<Engine::MeshRenderer> meshTemplate;
    // Overlay template material; made on the overlay shader when not set.
    std::shared_ptr<Engine::Material> meshMaterial;
    // Optional: the renderer of the picture the overlays lie on. Where an idle overlay hides its
    // layer's shape completely (opaque, fully revealed), the picture leaves that shape out.
    Engine::Ref<Engine::VectorRenderer> pictureRenderer;
    float dissolveTweenTime = 0.3f;
    std::function<void(const FrontMeshStruct&)> OnAnimationDissolveFinish;
    Engine::PerInstance<std::vector<FrontMeshStruct>> FrontMeshes;

    void InstantiateMeshes(const Engine::VectorAsset& asset);
    FrontMeshStruct CreateBackMesh(int layerId);
    void SetColorToMesh(int layerId, Engine::Color color);
    void SetGradientToFrontMesh(int layerId, GradientColor color);
    void SetGradientToBackMesh(FrontMeshStruct& back, GradientColor color);
    void SetTapPositionToBackMesh(FrontMeshStruct& back, Engine::Vector2 position);
    GradientColor GetGradientFrontMesh(int layerId) const;
    float GetDessolveFrontMesh(int layerId) const;
    Engine::Vector2 GetTapPositionFrontMesh(int layerId) const;
    void SetAsDissolved(int layerId);
    virtual void RemoveAllMeshes();
    void DoActionAfterDelay(std::function<void()> action, float delay);

    void SetDissolveToFrontMesh(int layerId, float amount);
    void SetTapPositionToFrontMesh(int layerId, Engine::Vector2 uv);
    // A world position in the layer's uv space.
    Engine::Vector2 TapUv(int layerId, Engine::Vector2 tapPosition) const;
    bool IsAnimating(int layerId) const;
    bool IsLayerHidden(int layerId) const;
    int AnimatingCount() const;
    int MeshCount() const { return static_cast<int>(FrontMeshes.size()); }
    // The renderer that draws the idle overlays (null before InstantiateMeshes).
    FrontMeshesBatch* batch() const { return batch_.get(); }

protected:
    void OnDestroy() override;
    // The overlay leaves the batch and draws with its own material and renderer.
    void BeginAnimating(int layerId);
    // Back to the batch and the shared idle material.
    void EndAnimating(int layerId);
    // Kills the tweens on the layer's own material (their end actions run).
    void KillLayerTweens(int layerId);
    bool ValidLayer(int layerId) const { return layerId >= 0 && layerId < static_cast<int>(FrontMeshes.size()); }
    // A hidden overlay is drawn neither by its renderer nor by the batch.
    void SetLayerHidden(int layerId, bool hidden);

private:
    struct LayerState {
        GradientColor gradient = GradientColor::White();
        Engine::Vector2 tap;
        float dissolve = 1.0f;
        Engine::Color mainColor = Engine::Color::white();
        bool animating = false;
        bool hidden = false;
    };
    void Apply(int layerId);
    static void WriteMaterial(Engine::Material& m, const LayerState& s);
    static Engine::Routine DelayRoutine(std::function<void()> action, float delay);

    Engine::PerInstance<std::vector<LayerState>> state_;
    Engine::PerInstance<std::shared_ptr<OverlayParamsTexture>> params_;
    Engine::PerInstance<std::shared_ptr<Engine::Material>> idleMaterial_;
    Engine::PerInstance<Engine::Ref<FrontMeshesBatch>> batch_;
    Engine::PerInstance<int> animating_{0};
    // The picture whose shapes the batch may cover (set when the asset is the picture's own).
    Engine::PerInstance<Engine::Ref<Engine::VectorRenderer>> covered_;
};

}  // namespace Tintora::Coloring
