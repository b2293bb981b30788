/*
 * Lends out particle bursts from _inactive, a stack of switched-off copies of splashTemplate, and
 * takes each back LifeSeconds after its spawn. Start fills the stack; Spawn pops from it and makes
 * a new copy when it runs dry, so the pool grows with the number of bursts that overlap.
 */
#include "app/coloring/View/SplashesPool.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void SplashesPool::Start() { Preload(initPoolCapacity); }

ParticleSystem* SplashesPool::MakeCopy() {
    const ParticleSystem* templ = splashTemplate.get();
    if (!templ) return nullptr;
    ParticleSystem* copy = Instantiate(templ, transform());
    copy->gameObject()->SetName(templ->gameObject()->name() + " (" + std::to_string(_nextId++) + ")");
    copy->gameObject()->SetActive(false);
    return copy;
}

void SplashesPool::Preload(int n) {
    for (int i = 0; i < n; ++i)
        if (ParticleSystem* s = MakeCopy()) _inactive.emplace_back(s);
}

ParticleSystem* SplashesPool::Spawn(Vector3 position, float scaleFactor, Color32 color) {
    ParticleSystem* splash = nullptr;
    while (!splash && !_inactive.empty()) {
        ParticleSystem* s = _inactive.back().get();
        _inactive.pop_back();
        if (s && !s->isPlaying()) splash = s;
    }
    if (!splash) splash = MakeCopy();
    if (!splash) return nullptr;
    splash->startColor = Color(color);
    splash->transform()->SetLocalPosition({position.x, position.y, 0});
    // The scale goes from a quarter of _initScale at factor 0 to the whole of it at 1: with 0.2, a
    // factor of 0.5 gives 0.625 * 0.2 = 0.125.
    const float scale = (scaleFactor * 0.75f + 0.25f) * _initScale;
    splash->transform()->SetLocalScale({scale, scale, scale});
    splash->gameObject()->SetActive(true);
    splash->Play();
    StartCoroutine(this, DespawnLater(Ref<ParticleSystem>(splash)));
    return splash;
}

Routine SplashesPool::DespawnLater(Ref<ParticleSystem> splash) {
    co_await WaitForSeconds(LifeSeconds);
    // The reference is checked again after the wait, since the copy may have been destroyed
    // meanwhile.
    if (ParticleSystem* s = splash.get()) Despawn(s);
}

void SplashesPool::Despawn(ParticleSystem* splash) {
    if (!splash) return;
    splash->gameObject()->SetActive(false);
    _inactive.emplace_back(splash);
}

void SplashesPool::VisitReferences(Engine::ReferenceVisitor& visit) { visit(splashTemplate); }

}  // namespace Tintora::Coloring
