#pragma once
// One headless GL context for the whole program, and a fixture with a fresh world, a virtual
// clock and a camera drawing into a 100x100 render texture: 10 pixels a world unit, the world
// origin at the centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Window.hpp"

namespace RenderTest {

class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Engine::WindowSettings settings;
        settings.width = 160;
        settings.height = 120;
        settings.headless = true;
        std::string error;
        ASSERT_TRUE(window.Open(settings, error)) << error;
    }
    void TearDown() override { window.Close(); }
    Engine::Window window;
};

GlEnvironment& Gl();

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);
Rgb At(const Engine::Image& image, int x, int y);
bool Near(const Rgb& a, const Rgb& b, int tolerance = 2);

// An axis-aligned square of the given half size centred on the local origin.
std::shared_ptr<Engine::Mesh> Square(float half = 1.0f);
std::shared_ptr<Engine::Material> ColorMaterial(Engine::Color color);

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Frame();

    // A square with an unlit colour material at (x, y, z).
    Engine::GameObject* AddSquare(const std::string& name, Engine::Color color, Engine::Vector3 position,
                                  float half = 1.0f);
    // Renders `camera` (the fixture's camera unless given) and reads its target back.
    Engine::Image Shot(Engine::Camera* camera = nullptr);
    // Pixel of the 100x100 shot at a world point.
    static Rgb AtWorld(const Engine::Image& image, float x, float y);

    std::shared_ptr<Engine::VirtualClock> clock;
    std::shared_ptr<Engine::RenderTexture> target;
    Engine::Camera* camera = nullptr;
};

}  // namespace RenderTest
