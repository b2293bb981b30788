#pragma once
// The material of the tools' colour swatches: a gradient from "_ColorFrom" to "_ColorTo" across
// the sprite's shape, or, for the wheel's sliders, a horizontal ramp that ends in "_ColorFrom".
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Image.hpp"

namespace Tintora::Coloring {

class SwatchMaterial {
public:
    // A diagonal gradient, white to white until set.
    static std::shared_ptr<Engine::Material> Create();
    // A ramp from `start` on the left to "_ColorFrom" on the right.
    static std::shared_ptr<Engine::Material> CreateRamp(Engine::Color start);

    // Gives the image a swatch material of its own when it has none yet.
    static Engine::Material& Of(Engine::UI::Image& image);
    static void SetColors(Engine::UI::Image& image, Engine::Color from, Engine::Color to);
    static Engine::Color From(const Engine::UI::Image& image);
    static Engine::Color To(const Engine::UI::Image& image);

private:
    // Null while no GL context is current.
    static std::shared_ptr<Engine::Shader> Shader();
};

}  // namespace Tintora::Coloring
