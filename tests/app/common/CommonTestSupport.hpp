/*
 * Gives tests a base class in which time moves only when they ask for it. Frame advances the clock
 * by a sixtieth of a second, begins a new frame on Time and then steps the world, so the step sees
 * the new time. RunFor repeats that for a span of seconds. SetUp and TearDown both clear the
 * shared engine state, so a test neither inherits nor leaves any.
 */
#pragma once
// A fresh world on a virtual clock per test, with the tween pool, routines and session state
// reset.
#include <gtest/gtest.h>

#include <memory>

#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

namespace CommonTest {

class Fixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // The world goes first, so that whatever its objects do while being destroyed is cleared
        // by the resets after it.
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        clock = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock);
        Engine::Time::BeginFrame();
        Tintora::Utils::GameSessionData::Reset();
    }
    void TearDown() override {
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        Tintora::Utils::GameSessionData::Reset();
    }
    void Frame() {
        clock->Advance(kFrame);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    // Whole frames until at least `seconds` more have passed.
    void RunFor(double seconds) {
        // The small margin absorbs rounding. Without it a sum of sixtieths just short of the
        // target would cost one frame too many.
        double until = now + seconds - 1e-9;
        while (now < until) {
            Frame();
            now += kFrame;
        }
    }
    static Engine::GameObject* MakeUiObject(const char* name, Engine::Transform* parent = nullptr) {
        return Engine::GameObject::CreateWith<Engine::UI::RectTransform>(name, parent);
    }

    std::shared_ptr<Engine::VirtualClock> clock;
    // Counts the time passed in RunFor only; frames run directly are not added.
    double now = 0.0;
};

}  // namespace CommonTest
