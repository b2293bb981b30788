/*
 * Builds pictures out of plain rectangles and drives fills and undos on the overlay manager for
 * the tests. SetUp creates the manager, but a test must call Init on it with a picture before
 * using Fill or Undo. Those two only start a dissolve; Frames then moves it forward.
 */
#include "ColoringViewSupport.hpp"

#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace ColoringViewTest {

VectorLayer RectLayer(const char* name, Rect r) {
    VectorShape s;
    s.vertices = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    s.UpdateBounds();
    VectorLayer layer;
    layer.name = name;
    layer.shapes.push_back(s);
    return layer;
}

VectorAsset Picture(const std::vector<Rect>& rects) {
    VectorAsset a;
    a.canvas = Rect(-5, -5, 10, 10);
    int i = 0;
    for (const Rect& r : rects) a.layers.push_back(RectLayer(("layer" + std::to_string(i++)).c_str(), r));
    return a;
}

void OverlayFixture::SetUp() {
    RenderFixture::SetUp();
    Tweens::Reset();
    camera->backgroundColor = Color::white();  // stands in for the picture's white layers
    auto* go = GameObject::Create("FrontMeshesManager");
    meshes = go->AddComponent<FreeModeFrontMeshesManager>();
}

void OverlayFixture::TearDown() {
    World::Get().Shutdown();
    Tweens::Reset();
    Routines::Reset();
    RenderFixture::TearDown();
}

void OverlayFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void OverlayFixture::Fill(int layer, Vector2 world, GradientColor color) {
    FrontMeshStruct back = meshes->CreateBackMesh(layer);
    // The back mesh must copy the front's gradient and tap before the front is overwritten, or it
    // would already show the new colour under the dissolve.
    meshes->SetGradientToBackMesh(back, meshes->GetGradientFrontMesh(layer));
    meshes->SetTapPositionToBackMesh(back, meshes->GetTapPositionFrontMesh(layer));
    meshes->SetGradientToFrontMesh(layer, color);
    meshes->AnimateDissolve(back, layer, world, color, false, -1.0f);
}

void OverlayFixture::Undo(int layer, Vector2 previousTap, GradientColor previous) {
    FrontMeshStruct back = meshes->CreateBackMesh(layer);
    // The back mesh gets the earlier colour from the caller, and the dissolve runs with its flag
    // set to true, where Fill passes false.
    meshes->SetGradientToBackMesh(back, previous);
    meshes->AnimateDissolve(back, layer, previousTap, previous, true, -1.0f);
}

}  // namespace ColoringViewTest
