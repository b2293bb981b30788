#pragma once
// Base of every component a camera draws (mesh, sprite and particle renderers; the vector and
// UI renderers derive from it too). Cameras draw the enabled ones whose object's layer is in
// their culling mask, back to front: larger world z first, then lower sortingOrder, then the
// material's lower render queue, then the one made first.
//
// Materials: a renderer holds a shared material. Copies made by Instantiate hold the same one,
// so a change to it shows on every copy, until a renderer asks for material(), which copies the
// shared material once and keeps that copy as its own.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/RenderDigest.hpp"

namespace Engine {

class Camera;
class Material;

struct DrawContext {
    Camera* camera = nullptr;
    Matrix4x4 viewProjection;
};

class RendererComponent : public Component {
    ENGINE_COMPONENT_BASE(RendererComponent)
public:
    ~RendererComponent() override;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material (see above); null when it has none at all.
    const std::shared_ptr<Material>& material();

    int sortingOrder = 0;

    // Draws with the camera's target, viewport and state already set.
    virtual void Draw(const DrawContext& context) = 0;

    // What the next Draw would show, for the frame digest: placement, order, material, and
    // the subclass's own content.
    void AddToDigest(RenderDigest& digest) const;

    // The enabled renderers, in no particular order.
    static const std::vector<RendererComponent*>& enabledRenderers();

protected:
    RendererComponent() = default;
    // Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;
    // What else the next Draw depends on. A renderer that cannot say draws every frame.
    virtual void DigestContent(RenderDigest& digest) const { digest.MixUnknown(); }

private:
    void Unregister();
    std::shared_ptr<Material> material_;
    Engine::PerInstance<bool> ownsMaterial_{false};
    Engine::PerInstance<bool> registered_{false};
};

}  // namespace Engine
