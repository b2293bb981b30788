#pragma once
// A burst of particles in the scene: Play() emits burstCount particles at the object's origin
// (see ParticleSimulation for how they fly). Particles live in the object's local space, so
// their positions, speeds and sizes follow the transform's scale. Drawn as textured quads (the
// material's "_MainTex") from one dynamic mesh.
#include "engine/core/PerInstance.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/ParticleSimulation.hpp"
#include "engine/render/RendererComponent.hpp"

namespace Engine {

class ParticleSystem : public RendererComponent, public ParticleSettings {
    ENGINE_COMPONENT(ParticleSystem)
public:
    // Starts with the shared "Sprites/Default" material.
    ParticleSystem();

    // Plays when the component is enabled.
    bool playOnAwake = true;

    void Play();
    // Ends the system at once: every particle goes.
    void Stop();
    // From Play until the last particle has died or Stop.
    bool isPlaying() const { return simulation_.isPlaying(); }
    int particleCount() const { return simulation_.count(); }
    // The same seed gives the same bursts.
    void SetRandomSeed(unsigned seed) { simulation_.Seed(seed); }

    void Draw(const DrawContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;
    void DigestContent(RenderDigest& digest) const override;

protected:
    void OnCopied() override;

private:
    ParticleSimulation simulation_;
    Engine::PerInstance<Mesh> mesh_;
    Engine::PerInstance<bool> meshStale_{true};
};

}  // namespace Engine
