/*
 * Sets up what the render tests draw with and turns pixels back into values they can compare. The
 * GL window is registered once for the whole program, while the fixture clears the world and the
 * main thread's queue around each test and installs a new virtual clock. `Frame` moves time on and
 * steps the world but draws nothing; `Shot` draws on demand and returns the image that `AtWorld`
 * and `At` read.
 */
#include "RenderTestSupport.hpp"

#include <ostream>

#include "engine/routine/MainThread.hpp"

using namespace Engine;

namespace RenderTest {

namespace {
// Registered during static initialisation, before the tests run. googletest owns the object and
// deletes it, so this is only a borrowed pointer.
GlEnvironment* gEnvironment = static_cast<GlEnvironment*>(::testing::AddGlobalTestEnvironment(new GlEnvironment));
}

GlEnvironment& Gl() { return *gEnvironment; }

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

Rgb At(const Image& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::shared_ptr<Mesh> Square(float half) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Two counter-clockwise triangles that share the diagonal from corner 0 to corner 2.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Material> ColorMaterial(Color color) {
    auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    m->SetColor("_Color", color);
    return m;
}

void RenderFixture::SetUp() {
    World::Get().Shutdown();
    MainThread::Clear();
    clock = std::make_shared<VirtualClock>();
    Time::Reset(clock);
    target = std::make_shared<RenderTexture>(100, 100);
    auto* go = GameObject::Create("TestCamera");
    go->transform()->SetPosition({0, 0, -20});
    camera = go->AddComponent<Camera>();
    camera->targetTexture = target;
    camera->SetEnabled(false);  // drawn on demand
}

void RenderFixture::TearDown() {
    World::Get().Shutdown();
    MainThread::Clear();
}

void RenderFixture::Frame() {
    // The order matters: the clock moves first, `BeginFrame` then takes the new time, and `Step`
    // runs the world with it.
    clock->Advance(1.0 / 60.0);
    Time::BeginFrame();
    World::Get().Step();
}

GameObject* RenderFixture::AddSquare(const std::string& name, Color color, Vector3 position, float half) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Square(half));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(ColorMaterial(color));
    return go;
}

Image RenderFixture::Shot(Camera* cam) {
    if (!cam) cam = camera;
    cam->Render();
    return cam->targetTexture->ReadPixels();
}

Rgb RenderFixture::AtWorld(const Image& image, float x, float y) {
    // (0, 0) gives pixel (50, 50). Points must lie inside -5..5: x = 5 would be column 100, one
    // past the last.
    return At(image, static_cast<int>((x + 5.0f) * 10.0f), static_cast<int>((5.0f - y) * 10.0f));
}

}  // namespace RenderTest
