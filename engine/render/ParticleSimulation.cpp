/*
 * Emits a burst by drawing each particle's values from one seeded generator, then moves and ages
 * the live ones in place. Settings are read at two moments: the ranges and colours at Play,
 * gravity and damping at each Step. An empty particle list is what stopped means.
 */
#include "engine/render/ParticleSimulation.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

float ParticleSimulation::Pick(ParticleSettings::Range r) {
    // An empty, reversed or NaN range gives min and takes nothing from the generator, so widening
    // a fixed range shifts the values of later picks.
    if (!(r.max > r.min)) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(random_);
}

void ParticleSimulation::Play(const ParticleSettings& s) {
    particles_.clear();
    const int count = std::max(s.burstCount, 0);
    particles_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float a = Pick(s.emissionAngle) * Mathf::Deg2Rad;
        const float speed = Pick(s.startSpeed);
        const float lifetime = Pick(s.startLifetime);
        // Quads divides age by lifetime, so zero, negative and NaN lifetimes never enter the list.
        if (!(lifetime > 0.0f)) continue;
        Particle p{};
        p.velocity = Vector2(std::cos(a), std::sin(a)) * speed;
        p.size = Pick(s.startSize);
        p.aspect = Pick(s.aspect);
        p.rotation = Pick(s.startRotation);
        p.spin = Pick(s.spinSpeed);
        if (s.randomSpinDirection && (random_() & 1u)) p.spin = -p.spin;
        p.lifetime = lifetime;
        p.color = s.startColor;
        if (!s.startColors.empty())
            p.color = s.startColors[std::uniform_int_distribution<size_t>(0, s.startColors.size() - 1)(random_)];
        particles_.push_back(p);
    }
}

void ParticleSimulation::Stop() { particles_.clear(); }

void ParticleSimulation::Step(const ParticleSettings& s, float dt) {
    if (particles_.empty()) return;
    // Drag as a decay keeps a long frame from turning a particle round.
    const float keep = s.damping > 0.0f ? std::exp(-s.damping * dt) : 1.0f;
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= s.gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        // Survivors slide down over the dead in their old order; kept never passes the element
        // being read.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

}  // namespace Engine
