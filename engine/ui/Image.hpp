#pragma once
// Draws a sprite in its rect: stretched (simple, optionally keeping the sprite's aspect), as a
// 9-patch whose border keeps its size (sliced), or partly (filled: horizontally, vertically or
// radially by fillAmount). Without a sprite it is a plain rectangle of its colour; a sprite file
// that cannot be read draws nothing.
#include <memory>
#include <string>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ILayoutElement.hpp"

namespace Engine::UI {

class Image : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    // 1 right, 2 top, 3 left.

    Image() = default;

    // A sprite of the whole image file; null (and one error naming the file) when it cannot be
    // read. `border` in pixels: left, bottom, right, top.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, Vector4 border = {},
                                              float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Loads the file; when that fails the image draws nothing.
    bool SetSpriteFile(const std::string& path, Vector4 border = {});

    Type type() const { return type_; }
    void SetType(Type t) { Change(type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { Change(fillMethod_, m); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { Change(fillAmount_, Mathf::Clamp01(v)); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { Change(fillClockwise_, v); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v) { Change(fillOrigin_, v); }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v) { Change(fillCenter_, v); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { Change(preserveAspect_, v); }

    // Sizes the rect to the sprite.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    template <class T>
    void Change(T& field, T v) {
        if (field == v) return;
        field = v;
        SetVerticesDirty();
    }
    // Sprite pixels per reference unit.
    float SpritePixelsPerUnit() const;
    Vector2 SpriteSizeInUnits() const;
    void Simple(UiMesh& mesh, Rect r, Rect uv);
    void Sliced(UiMesh& mesh, Rect r, Rect uv);
    void Filled(UiMesh& mesh, Rect r, Rect uv);

    std::shared_ptr<Sprite> sprite_;
    bool missing_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace Engine::UI
