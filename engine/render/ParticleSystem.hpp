#pragma once
// A burst of particles: Play() emits burstCount particles at the object's origin, each flying
// off in a random direction of the xy plane with a random speed, size and lifetime, pulled by
// gravity, their colour and size moving from start to end values over their life. Particles
// live in the object's local space, so their positions, speeds and sizes follow the
// transform's scale. Drawn as textured quads (the material's "_MainTex") from one dynamic mesh.
#include <random>
#include <vector>

#include "engine/render/Mesh.hpp"
#include "engine/render/RendererComponent.hpp"

namespace Engine {

class ParticleSystem : public RendererComponent {
    ENGINE_COMPONENT(ParticleSystem)
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };

    // Starts with the shared "Sprites/Default" material.
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    int burstCount = 10;
    Range startLifetime{1.0f, 1.0f};  // seconds
    Range startSpeed{1.0f, 1.0f};     // local units a second
    Range startSize{0.1f, 0.1f};      // local units, edge of the quad
    Color startColor = Color::white();
    // Multiply the start colour and size, from birth (start) to death (end).
    Color startColorOverLifetime = Color::white();
    Color endColorOverLifetime = Color::white();
    float startSizeOverLifetime = 1.0f;
    float endSizeOverLifetime = 1.0f;
    float gravity = 0.0f;  // local units a second squared, toward -y
    // Plays when the component is enabled.
    bool playOnAwake = true;

    void Play();
    // Ends the system at once: every particle goes.
    void Stop();
    // From Play until the last particle has died or Stop.
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Draw(const DrawContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float size;
        float age;
        float lifetime;
        Color color;
    };
    float Pick(Range r);

    std::vector<Particle> particles_;
    bool playing_ = false;
    std::minstd_rand random_;
    Mesh mesh_;
    bool meshStale_ = true;
};

}  // namespace Engine
