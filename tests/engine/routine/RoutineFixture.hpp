#pragma once
// A real World on a virtual clock, reset around every test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/routine/Routines.hpp"

namespace RoutineTesting {

using namespace Engine;

inline std::string AtFrame(const std::string& what) { return what + " " + std::to_string(Time::frameCount()); }

// Records its frame callbacks into a shared log.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(Probe*)> onUpdate;
    int touched = 0;  // written by routines through their owner, so ASan sees a late touch

protected:
    void Update() override {
        Note("Update " + std::to_string(Time::frameCount()));
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { Note("Late " + std::to_string(Time::frameCount())); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(std::string s) {
        if (log) log->push_back(std::move(s));
    }
};

// Sets a flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Shutdown();
        Routines::Reset();
        clock_ = std::make_shared<VirtualClock>();
        Time::Reset(clock_);
    }
    void TearDown() override {
        World::Get().Shutdown();
        Routines::Reset();
    }

    void Frame() {
        clock_->Advance(1.0 / 60.0);
        Time::BeginFrame();
        World::Get().Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Probe* MakeProbe(const std::string& name, Transform* parent = nullptr) {
        auto* p = GameObject::Create(name, parent)->AddComponent<Probe>();
        p->log = &log_;
        return p;
    }

    std::shared_ptr<VirtualClock> clock_;
    std::vector<std::string> log_;
};

}  // namespace RoutineTesting
