#pragma once
// A line of text drawn in the world by a camera, as a sprite is: centred on its transform in
// a box of `size` world units, its glyphs as tall as `fill` of the box (narrower when the line
// would not fit its width). Glyphs are rasterised at the size the text covers on the target
// when drawn, so the text stays crisp however far the camera zooms in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PerInstance.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/Texture.hpp"

namespace Engine::UI {

class Font;

class WorldText : public RendererComponent {
    ENGINE_COMPONENT(WorldText)
public:
    static constexpr int kMinPixelSize = 8;
    static constexpr int kMaxPixelSize = 384;

    // Starts with the shared "Sprites/Default" material.
    WorldText();

    std::string text;
    Color color = Color::black();
    Vector2 size{1.0f, 1.0f};
    float fill = 0.7f;
    // The default font when null.
    std::shared_ptr<Font> font;

    void Draw(const DrawContext& context) override;
    std::optional<std::string> DumpText() const override { return text; }

    // The raster size used for a box `boxPixels` high on the target: the next of a few steps
    // (each a quarter larger than the one before) at or above what the glyphs cover.
    static int PixelSizeFor(float boxPixels, float fill);
    // Of the last draw (0 before any); tests and benchmarks.
    int lastPixelSize() const { return builtPixelSize_; }
    // The glyphs' ink box in local units, of the last draw.
    Rect lastInkBox() const { return inkBox_; }

private:
    void Rebuild(int pixelSize);

    struct Part {
        std::shared_ptr<Texture> page;
        Mesh mesh;
    };
    Engine::PerInstance<std::vector<Part>> parts_;
    Engine::PerInstance<std::string> builtText_;
    Engine::PerInstance<Color> builtColor_;
    Engine::PerInstance<Vector2> builtSize_;
    Engine::PerInstance<float> builtFill_{0.0f};
    Engine::PerInstance<Font*> builtFont_{nullptr};
    Engine::PerInstance<int> builtPixelSize_{0};
    Engine::PerInstance<Rect> inkBox_;
};

}  // namespace Engine::UI
