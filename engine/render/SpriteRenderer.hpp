#pragma once
// Draws a sprite at its transform, tinted by `color`. Simple mode draws the sprite at its own
// size; sliced mode draws it at `size` (world units), the border edges keeping their size and
// the middle stretching.
#include <memory>

#include "engine/core/PerInstance.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/Sprite.hpp"

namespace Engine {

class SpriteRenderer : public RendererComponent {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    enum class DrawMode { Simple, Sliced };

    // Starts with the shared "Sprites/Default" material.
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    DrawMode drawMode = DrawMode::Simple;
    Vector2 size{1.0f, 1.0f};

    void Draw(const DrawContext& context) override;

    // "Sprites/Default" with nothing set, shared by every renderer that does not get another.
    static const std::shared_ptr<Material>& defaultMaterial();

protected:
    void DigestContent(RenderDigest& digest) const override;

private:
    void Rebuild();
    Engine::PerInstance<Mesh> mesh_;
    Engine::PerInstance<std::shared_ptr<Sprite>> builtSprite_;
    Engine::PerInstance<Color> builtColor_;
    Engine::PerInstance<DrawMode> builtMode_{DrawMode::Simple};
    Engine::PerInstance<Vector2> builtSize_;
};

}  // namespace Engine
