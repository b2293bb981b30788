#pragma once
// Draws a texture (a downloaded preview, a render target) over its rect, showing the part
// uvRect selects.
#include <memory>

#include "engine/render/Texture.hpp"
#include "engine/ui/Graphic.hpp"

namespace Engine::UI {

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    RawImage() = default;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) {
        texture_ = std::move(t);
        SetVerticesDirty();
    }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) {
        if (r == uvRect_) return;
        uvRect_ = r;
        SetVerticesDirty();
    }

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine::UI
