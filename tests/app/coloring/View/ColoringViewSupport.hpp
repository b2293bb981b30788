#pragma once
// A fixture with the overlay manager on a picture of rectangles, and helpers to drive fills as
// the free-mode engine does.
#include <vector>

#include "RenderTestSupport.hpp"
#include "app/coloring/View/FreeModeFrontMeshesManager.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace ColoringViewTest {

// An axis-aligned rectangle layer (two triangles) at depth 0.
Engine::VectorLayer RectLayer(const char* name, Engine::Rect r);
Engine::VectorAsset Picture(const std::vector<Engine::Rect>& rects);

constexpr Engine::Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

class OverlayFixture : public RenderTest::RenderFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void Frames(int n);
    // A tap as the free-mode engine makes it: the back shows the layer as it was.
    void Fill(int layer, Engine::Vector2 world, Tintora::Coloring::GradientColor color);
    // An undo that brings `previous` back (tap position of the earlier tap given).
    void Undo(int layer, Engine::Vector2 previousTap, Tintora::Coloring::GradientColor previous);

    Tintora::Coloring::FreeModeFrontMeshesManager* meshes = nullptr;
};

}  // namespace ColoringViewTest
