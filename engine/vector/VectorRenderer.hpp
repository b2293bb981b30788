#pragma once
// Draws a vector picture at its transform: every layer's shapes, in order, each in its own fill
// colour. The geometry is one mesh per asset whose vertices carry their shape's index; the
// colours live in a VectorColorTexture the vertex shader reads, so recolouring never touches
// the mesh and uploads only the entries that changed.
//
// Colours are prepared lazily: SetDirty() (or a modifier's UpdateRenderer()) asks for it, and
// before the next draw the renderer resets its working layers' fills to the asset's, runs its
// colour modifiers in order, and compares each shape's fill with what the GPU holds.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/vector/VectorAsset.hpp"
#include "engine/vector/VectorColorTexture.hpp"

namespace Engine {

class VectorColorModifier;

class VectorRenderer : public RendererComponent {
    ENGINE_COMPONENT(VectorRenderer)
public:
    // Starts with defaultMaterial(). A copy shares the asset and its mesh and has colours of its
    // own; modifiers are not carried over (they register themselves).
    VectorRenderer();
    ~VectorRenderer() override;

    const std::shared_ptr<const VectorAsset>& asset() const { return asset_; }
    // Rebuilds the mesh; the next preparation runs with force set. Null clears the picture.
    void SetAsset(std::shared_ptr<const VectorAsset> asset);
    void SetAsset(VectorAsset asset);

    // The layers as last prepared (the asset's geometry, the fills the modifiers left).
    const std::vector<VectorLayer>& layers() const { return layers_; }

    void AddModifier(VectorColorModifier* modifier);  // once each, runs after those added before
    void RemoveModifier(VectorColorModifier* modifier);
    std::vector<VectorColorModifier*> modifiers() const;

    // Prepares the colours before the next draw.
    void SetDirty() { dirty_ = true; }
    void UpdateRenderer() { SetDirty(); }
    bool isDirty() const { return dirty_; }
    // Runs the pending preparation now (a draw does it too).
    void PrepareForDrawing();

    // Something drawn in front of the picture may hide some layers' first shapes entirely, as an
    // opaque copy of the very same triangles does (the colouring screen's filled overlays): those
    // shapes are left out of the draw, which then costs nothing for them. Only in a pass that
    // draws `cover` too, after the picture and at the same place in the plane; any other pass
    // draws every shape. Cleared by SetAsset.
    void SetCover(RendererComponent* cover);
    void SetLayerCovered(int layer, bool covered);
    bool IsLayerCovered(int layer) const;
    int CoveredLayerCount() const { return coveredCount_; }
    // Whether this pass leaves the covered shapes out.
    bool CoverDrawsOver(const DrawContext& context) const;

    // Index of a shape's colour entry; -1 when out of range.
    int EntryIndex(int layer, int shape) const;
    const VectorColorTexture& colorTexture() const { return *colors_; }

    void Draw(const DrawContext& context) override;
    // Draws with the given matrices into whatever target and viewport are bound.
    bool DrawNow(const Matrix4x4& objectToWorld, const Matrix4x4& viewProjection);

    // "Vector/Fill": colour entry by shape index (carried in the first uv coordinate) times
    // "_Color"; the colour texture stands in as "_MainTex".
    static const std::shared_ptr<Material>& defaultMaterial();
    // All shapes of every layer as one mesh, z = 0, uv.x = the shape's entry index.
    // Triangles with an index out of range are left out.
    static std::shared_ptr<Mesh> BuildMesh(const VectorAsset& asset);

protected:
    void Awake() override;
    void DigestContent(RenderDigest& digest) const override;

private:
    std::shared_ptr<const VectorAsset> asset_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<VectorLayer> layers_;
    std::vector<int> firstEntry_;  // per layer
    // The colours on the GPU: a copy is a texture of its own with the same entries.
    class ColorTable {
    public:
        ColorTable() : texture_(std::make_unique<VectorColorTexture>()) {}
        ColorTable(const ColorTable& other) : ColorTable() {
            texture_->Reset(other->entryCount());
            for (int i = 0; i < other->entryCount(); ++i) texture_->Set(i, other->Get(i));
        }
        ColorTable& operator=(const ColorTable&) = delete;
        VectorColorTexture* operator->() const { return texture_.get(); }
        VectorColorTexture& operator*() const { return *texture_; }
        VectorColorTexture* get() const { return texture_.get(); }

    private:
        std::unique_ptr<VectorColorTexture> texture_;
    };
    ColorTable colors_;
    Engine::PerInstance<std::vector<Ref<VectorColorModifier>>> modifiers_;
    Engine::PerInstance<bool> dirty_{true};
    Engine::PerInstance<bool> force_{true};

    // A copy starts uncovered: its cover is set again by whoever owns both.
    Engine::PerInstance<Ref<RendererComponent>> cover_;
    Engine::PerInstance<std::vector<char>> covered_;  // per layer
    Engine::PerInstance<int> coveredCount_{0};
    // Per entry into mesh_'s indices, one more at the end.
    Engine::PerInstance<std::vector<uint32_t>> entryFirstIndex_;
    Engine::PerInstance<std::shared_ptr<Mesh>> uncoveredMesh_;  // mesh_ less the covered shapes
    Engine::PerInstance<bool> uncoveredDirty_{true};
    Engine::PerInstance<uint64_t> coverVersion_{0};
};

}  // namespace Engine
