/*
 * Keeps a graphic's mesh up to date on demand and reports changes that affect layout. GetMesh
 * compares the rect version and canvas scale with those of the last build and calls OnPopulateMesh
 * only when one differs or the mesh was marked dirty.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Shader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        mat->SetName("UI/Default");
        return mat;
    }();
    return m;
}

// Null when the object's transform is not a RectTransform.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

float Graphic::PixelScale() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

const UiMesh& Graphic::GetMesh() { return GetMesh(PixelScale()); }

const UiMesh& Graphic::GetMesh(float scale) {
    const RectTransform* rt = rectTransform();
    unsigned rv = 0;
    if (rt) {
        // This has to come before reading the version, which placing the rect may change.
        rt->rect();  // places a new rect first
        rv = rt->rectVersion();
    }
    if (dirty_ || rv != builtRectVersion_ || scale != builtScale_) {
        // Cleared before populating, so a SetVerticesDirty call made during the build still counts
        // for the next one.
        dirty_ = false;
        builtRectVersion_ = rv;
        builtScale_ = scale;
        mesh_.Clear();
        // Without a rect the mesh stays empty, yet its version still rises.
        if (rt) OnPopulateMesh(mesh_);
        ++meshVersion_;
    }
    return mesh_;
}

}  // namespace Engine::UI
