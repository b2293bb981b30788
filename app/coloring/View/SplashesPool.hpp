#pragma once
// A pool of particle bursts in the tapped colour, one at each fill.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Coloring {

class SplashesPool : public Engine::Component {
    ENGINE_COMPONENT(SplashesPool)
public:
    static constexpr float LifeSeconds = 2.0f;

    int initPoolCapacity = 12;
    Engine::Ref<Engine::ParticleSystem> splashTemplate;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    float _initScale = 0.2f;

    void Preload(int n);
    // scaleFactor follows the camera's zoom; null without a template.
    Engine::ParticleSystem* Spawn(Engine::Vector3 position, float scaleFactor, Engine::Color32 color);
    void Despawn(Engine::ParticleSystem* splash);

    int IdleCount() const { return static_cast<int>(_inactive.size()); }

protected:
    void Start() override;

private:
    Engine::ParticleSystem* MakeCopy();
    Engine::Routine DespawnLater(Engine::Ref<Engine::ParticleSystem> splash);

    int _nextId = 1;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _inactive;
};

}  // namespace Tintora::Coloring
