#include "engine/render/ParticleSystem.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace Engine {
namespace {
unsigned gNextSeed = 1;
}

ParticleSystem::ParticleSystem() : random_(gNextSeed++) {
    SetSharedMaterial(SpriteRenderer::defaultMaterial());
    mesh_.MarkDynamic();
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : RendererComponent(other),
      burstCount(other.burstCount),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      startColorOverLifetime(other.startColorOverLifetime),
      endColorOverLifetime(other.endColorOverLifetime),
      startSizeOverLifetime(other.startSizeOverLifetime),
      endSizeOverLifetime(other.endSizeOverLifetime),
      gravity(other.gravity),
      playOnAwake(other.playOnAwake),
      random_(gNextSeed++) {
    mesh_.MarkDynamic();
}

float ParticleSystem::Pick(Range r) {
    if (!(r.max > r.min)) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(random_);
}

void ParticleSystem::OnEnable() {
    RendererComponent::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    particles_.clear();
    const int count = std::max(burstCount, 0);
    particles_.reserve(static_cast<size_t>(count));
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * Mathf::PI);
    for (int i = 0; i < count; ++i) {
        const float a = angle(random_);
        const float speed = Pick(startSpeed);
        const float lifetime = Pick(startLifetime);
        if (!(lifetime > 0.0f)) continue;
        particles_.push_back(Particle{{}, Vector2(std::cos(a), std::sin(a)) * speed, Pick(startSize), 0.0f, lifetime,
                                      startColor});
    }
    playing_ = !particles_.empty();
    meshStale_ = true;
}

void ParticleSystem::Stop() {
    particles_.clear();
    playing_ = false;
    meshStale_ = true;
}

void ParticleSystem::Update() {
    if (particles_.empty()) return;
    const float dt = Time::deltaTime();
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    if (particles_.empty()) playing_ = false;
    meshStale_ = true;
}

void ParticleSystem::Draw(const DrawContext& context) {
    const auto& material = sharedMaterial();
    if (!material || particles_.empty()) return;
    if (meshStale_) {
        const size_t n = particles_.size();
        std::vector<Vector3> positions;
        std::vector<Vector2> uv;
        std::vector<Color32> colors;
        std::vector<uint32_t> indices;
        positions.reserve(n * 4);
        uv.reserve(n * 4);
        colors.reserve(n * 4);
        indices.reserve(n * 6);
        for (const Particle& p : particles_) {
            const float t = p.age / p.lifetime;
            const float half =
                0.5f * p.size * Mathf::LerpUnclamped(startSizeOverLifetime, endSizeOverLifetime, Mathf::Clamp01(t));
            const Color tint = Color::Lerp(startColorOverLifetime, endColorOverLifetime, t);
            const Color32 c(Color(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a));
            const uint32_t base = static_cast<uint32_t>(positions.size());
            positions.insert(positions.end(), {Vector3(p.position.x - half, p.position.y - half, 0.0f),
                                               Vector3(p.position.x + half, p.position.y - half, 0.0f),
                                               Vector3(p.position.x + half, p.position.y + half, 0.0f),
                                               Vector3(p.position.x - half, p.position.y + half, 0.0f)});
            uv.insert(uv.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)});
            colors.insert(colors.end(), 4, c);
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        mesh_.SetVertices(std::move(positions));
        mesh_.SetUVs(std::move(uv));
        mesh_.SetColors32(std::move(colors));
        mesh_.SetTriangles(std::move(indices));
        meshStale_ = false;
    }
    Graphics::DrawMeshNow(mesh_, *material, transform()->localToWorldMatrix(), context.viewProjection);
}

}  // namespace Engine
