#pragma once
// The particles of a burst, apart from how and where they are drawn: Play emits burstCount
// particles at the origin, each leaving in a random direction of the emission cone with a random
// speed, size, shape, turn and lifetime; Step pulls them by gravity, slows them by damping, turns
// them, ages them and drops the dead. Quads gives each live particle's corners and colour.
// Units are the owner's (world units for a scene particle system, canvas units for a UI one).
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Math.hpp"

namespace Engine {

// The knobs of a particle system.
struct ParticleSettings {
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };

    int burstCount = 10;
    Range startLifetime{1.0f, 1.0f};  // seconds
    Range startSpeed{1.0f, 1.0f};     // units a second
    Range startSize{0.1f, 0.1f};      // units, width of the quad
    Color startColor = Color::white();
    // Each particle takes one of these at random; empty: startColor.
    std::vector<Color> startColors;
    // Multiply the start colour and size, from birth (start) to death (end).
    Color startColorOverLifetime = Color::white();
    Color endColorOverLifetime = Color::white();
    float startSizeOverLifetime = 1.0f;
    float endSizeOverLifetime = 1.0f;
    // Share of the lifetime the colour keeps its start value before moving to the end value.
    float colorChangeStart = 0.0f;
    float gravity = 0.0f;  // units a second squared, toward -y
    // Share of its speed a particle loses a second (air drag); 0 keeps it.
    float damping = 0.0f;
    // Directions of flight, degrees counter-clockwise from +x.
    Range emissionAngle{0.0f, 360.0f};
    // Height over width of the quads.
    Range aspect{1.0f, 1.0f};
    // Degrees: the quads' turn at birth, and how fast they turn (a second, either way).
    Range startRotation{0.0f, 0.0f};
    Range spinSpeed{0.0f, 0.0f};
    // When set, a spin speed is as likely turned the other way.
    bool randomSpinDirection = false;
};

class ParticleSimulation {
public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float size;
        float aspect;
        float rotation;  // degrees
        float spin;      // degrees a second
        float age;
        float lifetime;
        Color color;
    };

    explicit ParticleSimulation(unsigned seed) : random_(seed) {}
    // The same seed gives the same bursts.
    void Seed(unsigned seed) { random_.seed(seed); }

    // A new burst replaces what flies.
    void Play(const ParticleSettings& s);
    void Stop();
    // Advances `dt` seconds.
    void Step(const ParticleSettings& s, float dt);

    // From Play until the last particle has died or Stop.
    bool isPlaying() const { return !particles_.empty(); }
    int count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // f(corners, colour) for each live particle; corners counter-clockwise from the quad's
    // bottom left, the order of the uv corners (0,0) (1,0) (1,1) (0,1).
    template <class F>
    void Quads(const ParticleSettings& s, F&& f) const {
        Vector2 corners[4];
        for (const Particle& p : particles_) {
            const float t = Mathf::Clamp01(p.age / p.lifetime);
            const float halfW = 0.5f * p.size * Mathf::LerpUnclamped(s.startSizeOverLifetime, s.endSizeOverLifetime, t);
            const float halfH = halfW * p.aspect;
            const float ct = s.colorChangeStart > 0.0f && s.colorChangeStart < 1.0f
                                 ? Mathf::Clamp01((t - s.colorChangeStart) / (1.0f - s.colorChangeStart))
                                 : (s.colorChangeStart >= 1.0f ? 0.0f : t);
            const Color tint = Color::Lerp(s.startColorOverLifetime, s.endColorOverLifetime, ct);
            const Color c(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a);
            const float a = p.rotation * Mathf::Deg2Rad;
            const Vector2 u = Vector2(std::cos(a), std::sin(a)) * halfW;
            const Vector2 v = Vector2(-std::sin(a), std::cos(a)) * halfH;
            corners[0] = p.position - u - v;
            corners[1] = p.position + u - v;
            corners[2] = p.position + u + v;
            corners[3] = p.position - u + v;
            f(corners, c);
        }
    }

private:
    float Pick(ParticleSettings::Range r);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
};

}  // namespace Engine
