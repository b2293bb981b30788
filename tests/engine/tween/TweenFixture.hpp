#pragma once
// Fresh tween module, time and world for every test. Frame() runs one whole engine frame on
// the virtual clock, so tweens are stepped by the frame hook as in the app.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Tweens::Reset();
        clock_ = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock_);
        Engine::Time::BeginFrame();  // the first frame has no delta
    }
    void TearDown() override {
        Engine::Tweens::Reset();
        Engine::World::Get().Shutdown();
    }
    void Frame(double seconds) {
        clock_->Advance(seconds);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    // Steps the tweens directly, scaled and unscaled alike.
    static void StepFor(float seconds, float step = 0.125f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) Engine::Tweens::Step(step, step);
    }

    std::shared_ptr<Engine::VirtualClock> clock_;
};
