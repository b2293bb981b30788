#pragma once
// One fresh data folder, virtual clock, tween pool and silent audio device per test, and the
// frame loop that drives routines, tweens and HTTP answers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Http.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

namespace ManagersTest {

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        clock = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock);
        Engine::Time::BeginFrame();
        dir = std::make_unique<CoreTest::DataFolder>();
    }
    void TearDown() override {
        Engine::Http::Shutdown();
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        Engine::AudioSystem::Shutdown();
        Engine::Application::SetAuthoringEnvironment(false);
        Engine::WallClock::Unset();
        dir.reset();
    }

    void Frame(double seconds = 1.0 / 60.0) {
        clock->Advance(seconds);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    // Frames of 1/60 s covering `seconds` of game time.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame();
    }
    // Frames until `done` holds; false after `seconds` of real time.
    bool RunFramesUntil(const std::function<bool()>& done, double seconds = 15.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::shared_ptr<Engine::VirtualClock> clock;
    std::unique_ptr<CoreTest::DataFolder> dir;
};

}  // namespace ManagersTest
