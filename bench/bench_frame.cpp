// One frame of the world, without drawing: every phase from FrameStart to EndOfFrame over
// 10,000 active components that each have an Update. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace {

class Spinner : public Engine::Component {
    ENGINE_COMPONENT(Spinner)
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 90.0f * Engine::Time::deltaTime(); }
};

void BM_WorldFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto clock = std::make_shared<Engine::VirtualClock>();
    Engine::Time::Reset(clock);
    Engine::SceneManager::Register("BenchFrame", [count](Engine::Scene&) {
        // A hundred parents with a hundred children each, as a scene would nest them.
        for (int p = 0; p < count / 100; ++p) {
            Engine::GameObject* parent = Engine::GameObject::Create("Group");
            for (int c = 0; c < 100; ++c)
                Engine::GameObject::Create("Item", parent->transform())->AddComponent<Spinner>();
        }
    });
    Engine::SceneManager::LoadScene("BenchFrame");
    Engine::World& world = Engine::World::Get();
    world.Step();
    world.Step();  // past Start
    for (auto _ : state) {
        clock->Advance(1.0 / 60.0);
        Engine::Time::BeginFrame();
        world.FrameStart();
        world.UpdatePhase();
        world.LateUpdatePhase();
        world.EndOfFrame();
    }
    state.counters["components"] = world.participatingCount();
    world.Shutdown();
}
BENCHMARK(BM_WorldFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
