#pragma once
// What surrounds the picture on the colouring screen: watermark, the two bars beside a
// non-square picture, the drop shadow, the background (a colour quad or a vector picture) and the
// raster images behind and in front of the picture, and their share of the finish sequence.
//
// Depths (cameras look toward +z): background and raster back behind the picture's layers, the
// raster front (line art) in front of the overlays, the bars in front of everything at z -15.
#include <memory>
#include <string>
#include <vector>

#include "app/core/Struct/Item.hpp"
#include "engine/content/ContentHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/vector/VectorRenderer.hpp"

namespace Engine {
class ContentService;
}

namespace Tintora::Coloring {

class ColoringSurroundManager : public Engine::Component {
    ENGINE_COMPONENT(ColoringSurroundManager)
public:
    static const std::string ColorId;

    ColoringSurroundManager() = default;

    Engine::Ref<Engine::Transform> watermark;
    Engine::Ref<Engine::Transform> boundTemplate;
    Engine::Ref<Engine::SpriteRenderer> shadow;
    Engine::Ref<Engine::MeshRenderer> backColorMeshRenderer;
    Engine::Ref<Engine::VectorRenderer> backImageSvgRenderer;
    Engine::Ref<Engine::SpriteRenderer> rasterBackTexture;
    Engine::Ref<Engine::SpriteRenderer> rasterFrontTexture;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    // Where background and raster images come from; set by the scene.
    Engine::ContentService* content = nullptr;

    Engine::PerInstance<bool> HasBackImage{false};
    Engine::PerInstance<Engine::Color32> BackColor{0, 0, 0, 255};

    void Init(float width, float height, const Struct::Item& item);
    void ClearSurrounds();
    void SetWatermark(float width, float height, float offset);
    void SetBounds(float width, float height, float offset);
    void SetShadow(float width, float height);
    virtual void SetBack(float width, float height, const Struct::Item& item);
    void SetRasterBack(const Struct::Item& item);
    void SetRasterFront(const Struct::Item& item);
    void SetActiveRasterBackTexture(bool active);
    void RefreshBounds();
    void StartSurrounds();
    void HideShadow();
    void ShowBounds();
    void FinishSurrounds();

    // A background or raster image of the current picture is still on its way (a script's
    // `settle` waits for it too).
    bool IsLoading() const { return loading_ > 0; }

    const std::vector<Engine::Ref<Engine::Transform>>& currentBounds() const { return _currentBound; }
    const std::shared_ptr<Engine::Material>& boundsMaterial() const { return _boundsMaterial; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetVerticalBounds(float width, float height, float offset);
    void SetHorizontalBounds(float width, float height, float offset);
    void AddBound(Engine::Vector3 scale, Engine::Vector3 position);
    void SetBoundsColor(Engine::Color color);
    void TakeBoundsMaterial();
    void Release(Engine::ContentHandle& handle);
    // Ends one load of the picture `serial` was counted for; a load of an earlier one is not counted.
    void LoadEnded(int serial);

    Engine::PerInstance<Engine::ContentHandle> _rasterBackHandle;
    Engine::PerInstance<Engine::ContentHandle> _rasterFrontHandle;
    Engine::PerInstance<Engine::ContentHandle> _backHandle;
    Engine::PerInstance<std::shared_ptr<Engine::Material>> _boundsMaterial;
    Engine::PerInstance<std::vector<Engine::Ref<Engine::Transform>>> _currentBound;
    Engine::PerInstance<int> loadSerial_{0};  // a load that answers after a newer Init is dropped
    Engine::PerInstance<int> loading_{0};     // loads of the current serial not landed yet
    Engine::PerInstance<int> pendingProbe_{0};
};

}  // namespace Tintora::Coloring
