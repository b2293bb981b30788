/*
 * Runs a particle simulation and redraws it as quads in the canvas. Play starts it, Update steps
 * it by the frame time and marks the mesh dirty, and OnPopulateMesh turns the current particles
 * into vertices.
 */
#include "engine/ui/UiParticleSystem.hpp"

#include "engine/core/Time.hpp"

namespace Engine::UI {
namespace {
// Shared by all instances: each construction or copy takes the next value, so systems do not start
// with equal seeds.
unsigned gNextSeed = 7919;
}

UiParticleSystem::UiParticleSystem() : simulation_(gNextSeed++) { raycastTarget = false; }

// A copy plays its own particles, not a replay of the original's.
void UiParticleSystem::OnCopied() { simulation_ = ParticleSimulation(gNextSeed++); }

void UiParticleSystem::OnEnable() {
    Graphic::OnEnable();
    if (playOnAwake) Play();
}

void UiParticleSystem::Play() {
    simulation_.Play(*this);
    SetVerticesDirty();
}

void UiParticleSystem::Stop() {
    simulation_.Stop();
    SetVerticesDirty();
}

void UiParticleSystem::Update() {
    if (!simulation_.isPlaying()) return;
    simulation_.Step(*this, Time::deltaTime());
    // Marked even when this step ended the system, so the mesh is rebuilt without the last
    // particles.
    SetVerticesDirty();
}

void UiParticleSystem::OnPopulateMesh(UiMesh& mesh) {
    if (!simulation_.isPlaying()) return;
    Rect uv{0, 0, 1, 1};
    std::shared_ptr<Texture> texture;
    if (sprite_ && sprite_->texture()) {
        texture = sprite_->texture();
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        const Rect r = sprite_->rect();
        // The sprite's rect is in texture pixels: x 64 and width 32 in a texture 256 wide become
        // 0.25 and 0.125.
        if (w > 0 && h > 0) uv = Rect{r.x / w, r.y / h, r.width / w, r.height / h};
    }
    UiMesh::Part& part = mesh.PartFor(texture);
    part.vertices.reserve(static_cast<size_t>(simulation_.count()) * 4);
    part.indices.reserve(static_cast<size_t>(simulation_.count()) * 6);
    // These corners pair by index with the four positions Quads hands over, so both must keep the
    // same order.
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    simulation_.Quads(*this, [&](const Vector2(&q)[4], Color color) {
        const auto base = static_cast<uint32_t>(part.vertices.size());
        const Color32 c(color);
        for (int i = 0; i < 4; ++i) part.vertices.push_back(UiVertex{q[i], uvs[i], c});
        part.indices.insert(part.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    });
}

}  // namespace Engine::UI
