#pragma once
// Base of everything a canvas draws. A graphic builds its mesh in its rect's local units when
// something it depends on changed (its own settings, its rect's size or pivot, the canvas scale);
// the canvas batches the meshes of consecutive graphics that share material, texture and clip.
//
// Its colour and the alpha of the canvas groups above it are applied when batching, so changing
// them does not rebuild the mesh. A graphic may carry its own material (a shader with its own
// parameters); it samples the graphic's texture as "_MainTex" and is clipped by masks like any
// other graphic.
#include <memory>

#include "engine/core/ChangeEpoch.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/UiMesh.hpp"

namespace Engine::UI {

class Canvas;
class RectTransform;

class Graphic : public Component {
    ENGINE_COMPONENT_BASE(Graphic)
public:
    ~Graphic() override = default;
    unsigned uiRoles() const override { return UiGraphic; }

    Color color() const { return color_; }
    void SetColor(Color c) {
        if (c == color_) return;
        color_ = c;
        ChangeEpoch::Bump();
    }
    // Whether the event system may hit this graphic.
    bool raycastTarget = true;

    // Null: the shared default UI material.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ChangeEpoch::Bump();
    }
    // "Sprites/Default": texture x vertex colour.
    static const std::shared_ptr<Material>& defaultMaterial();

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // The mesh must be made again before the next draw.
    void SetVerticesDirty() {
        dirty_ = true;
        ChangeEpoch::Bump();
    }
    // The layouts that size this object must be rebuilt (its preferred size changed).
    void SetLayoutDirty();

    // --- for the canvas ---
    // Rebuilt first when needed.
    const UiMesh& GetMesh();
    // The same, with the canvas's scale already known (walking a canvas).
    const UiMesh& GetMesh(float pixelScale);
    // Changes whenever the mesh was rebuilt.
    unsigned meshVersion() const { return meshVersion_; }

protected:
    Graphic() = default;
    virtual void OnPopulateMesh(UiMesh& mesh) = 0;
    void OnEnable() override;
    void OnDisable() override;

    // Reference units to screen pixels of the canvas this graphic is on (1 off a canvas).
    float PixelScale() const;

private:
    Color color_ = Color::white();
    std::shared_ptr<Material> material_;
    Engine::PerInstance<UiMesh> mesh_;
    Engine::PerInstance<bool> dirty_{true};
    Engine::PerInstance<unsigned> builtRectVersion_{~0u};
    Engine::PerInstance<float> builtScale_{0.0f};
    Engine::PerInstance<unsigned> meshVersion_{0};
};

}  // namespace Engine::UI
