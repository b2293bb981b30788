#pragma once
// A burst of particles drawn by a canvas, so that it sits among the UI where its object is in
// the hierarchy (over a screen-space overlay, which scene particles would sit behind). Play()
// emits burstCount particles at the rect's pivot (see ParticleSimulation for how they fly);
// units are the canvas's reference units. Each particle is a quad of the sprite (a white quad
// without one), tinted by its colour and the graphic's colour. It takes no taps by default.
#include <memory>

#include "engine/render/ParticleSimulation.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace Engine::UI {

class UiParticleSystem : public Graphic, public ParticleSettings {
    ENGINE_COMPONENT(UiParticleSystem)
public:
    UiParticleSystem();

    // Plays when the component is enabled.
    bool playOnAwake = true;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }

    void Play();
    // Ends the system at once: every particle goes.
    void Stop();
    // From Play until the last particle has died or Stop.
    bool isPlaying() const { return simulation_.isPlaying(); }
    int particleCount() const { return simulation_.count(); }
    // The same seed gives the same bursts.
    void SetRandomSeed(unsigned seed) { simulation_.Seed(seed); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnPopulateMesh(UiMesh& mesh) override;

protected:
    void OnCopied() override;

private:
    ParticleSimulation simulation_;
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace Engine::UI
