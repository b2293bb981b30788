#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace CoreTest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every life-cycle call into the journal as "<object>:<call>".
class Recorder : public Engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onStart;
    Engine::Ref<Engine::GameObject> peer;  // an internal reference, remapped by copies
    int value = 0;

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(peer); }

protected:
    void Note(const char* what) { Journal().push_back(gameObject()->name() + ":" + what); }
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
};

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Get().Shutdown();
        clock = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock);
        Journal().clear();
    }
    void TearDown() override { Engine::World::Get().Shutdown(); }
    void Frame() {
        clock->Advance(1.0 / 60.0);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
    std::shared_ptr<Engine::VirtualClock> clock;
};

}  // namespace CoreTest
