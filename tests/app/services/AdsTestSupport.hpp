#pragma once
// One headless window for the program; per test a fresh world on a virtual clock, a fresh
// data folder with its preferences, and the ads stand-in back to its first state with every
// ad filling and running two seconds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/dialogs/DialogManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Window.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/AdsOverlay.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

namespace AdsTest {

inline constexpr int kW = 360, kH = 640;

class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Engine::WindowSettings settings;
        settings.width = kW;
        settings.height = kH;
        settings.headless = true;
        std::string error;
        ASSERT_TRUE(window.Open(settings, error)) << error;
    }
    void TearDown() override { window.Close(); }
    Engine::Window window;
};

WindowEnvironment& Window();

class Fixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kAdSeconds = 2.0f;

    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        clock = std::make_shared<Engine::VirtualClock>();
        // Far from zero, as a real run's clock is, so the first ad is never held back by accident.
        clock->Advance(1000.0);
        Engine::Time::Reset(clock);
        Engine::Time::BeginFrame();
        Engine::Screen::SetSize(kW, kH);
        dir = std::make_unique<CoreTest::DataFolder>();
        Engine::AdsService::Reset();
        Engine::Application::SetAdsFill("");
        Engine::AdsService::SetAdSeconds(kAdSeconds);
        Tintora::Dialogs::DialogManager::SetClickSound([this] { ++clicks; });
    }
    void TearDown() override {
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        Engine::AdsService::Reset();
        Engine::Application::SetAdsFill("");
        Tintora::Dialogs::DialogManager::SetClickSound(nullptr);
        dir.reset();
    }

    // One frame `seconds` after the last (the frame's own delta is capped, the clock is not).
    void Frame(double seconds = kFrame) {
        clock->Advance(seconds);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Whole frames covering `seconds`.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }

    // The running full-screen ad's overlay, if any.
    static Engine::AdsOverlay* Overlay() {
        auto overlays = Engine::FindObjectsOfType<Engine::AdsOverlay>();
        for (Engine::AdsOverlay* o : overlays)
            if (!o->gameObject()->isDestroying()) return o;
        return nullptr;
    }
    void CloseAdEarly() {
        Engine::AdsOverlay* overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        overlay->Close();
        Frame();
    }
    void WatchAdToTheEnd() {
        ASSERT_NE(Overlay(), nullptr);
        RunFor(kAdSeconds + 0.1);
    }

    std::shared_ptr<Engine::VirtualClock> clock;
    std::unique_ptr<CoreTest::DataFolder> dir;
    Tintora::Configs::GameConfig gameConfig;
    int clicks = 0;
};

}  // namespace AdsTest
