/*
 * Gives UI tests a clean engine and small helpers for building a layout by hand. SetUp clears the
 * tweens, routines, input and session data, which are global and would carry over from an earlier
 * test, and then fixes the screen size. TearDown clears them again once the world is gone. Tests
 * build on PixelCanvas, hang parts under it with Child and let time pass with Frames.
 */
#pragma once
// A fresh world on a virtual clock on the shared headless window, laid out for a 540x960
// portrait screen.
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ToolsTest {

class Fixture : public RenderTest::RenderFixture {
protected:
    static constexpr int W = 540, H = 960;

    void SetUp() override {
        RenderFixture::SetUp();
        Engine::Tweens::Reset();
        Engine::Routines::Reset();
        Engine::Input::Reset();
        Tintora::Utils::GameSessionData::Reset();
        Engine::Screen::SetSize(W, H);
    }
    void TearDown() override {
        // The objects go first, so whatever they queue or start while being destroyed is cleared
        // by the calls below.
        Engine::World::Get().Shutdown();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        Engine::Routines::Reset();
        Engine::Input::Reset();
        Tintora::Utils::GameSessionData::Reset();
        RenderFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A screen-pixel canvas (one unit a pixel) for UI under test.
    static Engine::UI::RectTransform* PixelCanvas() {
        Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Canvas");
        go->AddComponent<Engine::UI::Canvas>();
        go->AddComponent<Engine::UI::CanvasScaler>()->uiScaleMode =
            Engine::UI::CanvasScaler::ScaleMode::ConstantPixelSize;
        // Lays the canvas out now, so rects can be read before the first frame.
        Engine::UI::Canvas::ForceUpdateCanvases();
        return static_cast<Engine::UI::RectTransform*>(go->transform());
    }
    static Engine::UI::RectTransform* Child(const char* name, Engine::Transform* parent, Engine::Vector2 position,
                                            Engine::Vector2 size) {
        Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::UI::RectTransform>(name, parent);
        auto* rt = static_cast<Engine::UI::RectTransform*>(go->transform());
        // The size delta equals the size as long as the anchors coincide; the position counts from
        // the anchor.
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
};

}  // namespace ToolsTest
