#pragma once
// A fresh world on a virtual clock with the shared headless window (160x120 pixels), and
// helpers to make UI objects and read back what the frame drew.
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace UiTest {

using Engine::UI::RectTransform;

class UiFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override;
    void TearDown() override;
    // One whole frame without drawing (layout included).
    void Frame();
    // Draws a frame into the window and reads it back.
    Engine::Image Draw();
    // Pixel at screen coordinates (origin bottom left).
    static RenderTest::Rgb Px(const Engine::Image& shot, int x, int y);

    // An overlay canvas of screen pixels (no scaler).
    Engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
    // A child rect placed by its bottom-left corner and size, anchored bottom left.
    RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, float x, float y, float w, float h);
    Engine::UI::Image* MakeImage(const std::string& name, Engine::Transform* parent, float x, float y, float w, float h,
                                 Engine::Color color);

    std::shared_ptr<Engine::VirtualClock> clock;
};

}  // namespace UiTest
