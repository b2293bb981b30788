/*
 * Plays a ParticleSimulation as a scene component and turns its quads into one mesh. Play, Stop
 * and Update change the particles and mark the mesh stale; Draw rebuilds it only then, so further
 * draws of the same state reuse it. The component is itself the ParticleSettings handed to the
 * simulation, so edited fields count from the next call that reads them.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace Engine {
namespace {
// Constructed and copied systems each take the next number, so their bursts differ unless
// SetRandomSeed is called.
unsigned gNextSeed = 1;
}

ParticleSystem::ParticleSystem() : simulation_(gNextSeed++) {
    SetSharedMaterial(SpriteRenderer::defaultMaterial());
    mesh_.MarkDynamic();
}

// A copy plays its own particles, not a replay of the original's.
void ParticleSystem::OnCopied() {
    simulation_ = ParticleSimulation(gNextSeed++);
    mesh_.MarkDynamic();
}

void ParticleSystem::OnEnable() {
    RendererComponent::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    simulation_.Play(*this);
    meshStale_ = true;
}

void ParticleSystem::Stop() {
    simulation_.Stop();
    meshStale_ = true;
}

void ParticleSystem::Update() {
    if (!simulation_.isPlaying()) return;
    simulation_.Step(*this, Time::deltaTime());
    // Set even when this step removed the last particle; Draw then returns before it looks at the
    // flag.
    meshStale_ = true;
}

void ParticleSystem::DigestContent(RenderDigest& digest) const {
    // Particles in flight move every frame.
    if (simulation_.isPlaying())
        digest.MixUnknown();
    else
        digest.Mix(0);
}

void ParticleSystem::Draw(const DrawContext& context) {
    const auto& material = sharedMaterial();
    if (!material || !simulation_.isPlaying()) return;
    if (meshStale_) {
        const auto n = static_cast<size_t>(simulation_.count());
        std::vector<Vector3> positions;
        std::vector<Vector2> uv;
        std::vector<Color32> colors;
        std::vector<uint32_t> indices;
        positions.reserve(n * 4);
        uv.reserve(n * 4);
        colors.reserve(n * 4);
        indices.reserve(n * 6);
        simulation_.Quads(*this, [&](const Vector2(&q)[4], Color color) {
            // Read before the corners are added, so it is the index of this quad's first vertex.
            // The second quad has base 4 and the triangles 4, 5, 6 and 4, 6, 7.
            const auto base = static_cast<uint32_t>(positions.size());
            for (const Vector2& p : q) positions.emplace_back(p.x, p.y, 0.0f);
            uv.insert(uv.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)});
            colors.insert(colors.end(), 4, Color32(color));
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        });
        mesh_.SetVertices(std::move(positions));
        mesh_.SetUVs(std::move(uv));
        mesh_.SetColors32(std::move(colors));
        mesh_.SetTriangles(std::move(indices));
        meshStale_ = false;
    }
    Graphics::DrawMeshNow(mesh_, *material, transform()->localToWorldMatrix(), context.viewProjection);
}

}  // namespace Engine
