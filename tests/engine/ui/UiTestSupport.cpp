/*
 * Runs each UI test in an emptied world on a virtual clock that moves only when the test asks for
 * a frame. Frame and Draw each advance it by 1/60 s, so a test's elapsed time is the count of both
 * together.
 */
#include "UiTestSupport.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/routine/MainThread.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace UiTest {

void UiFixture::SetUp() {
    World::Get().Shutdown();
    MainThread::Clear();
    clock = std::make_shared<VirtualClock>();
    Time::Reset(clock);
    Screen::SetSize(kWidth, kHeight);
    Renderer::SetClearColor(Color::black());
}

void UiFixture::TearDown() {
    World::Get().Shutdown();
    MainThread::Clear();
    Screen::SetSize(kWidth, kHeight);
}

void UiFixture::Frame() {
    clock->Advance(1.0 / 60.0);
    Time::BeginFrame();
    World::Get().Step();
}

Engine::Image UiFixture::Draw() {
    clock->Advance(1.0 / 60.0);
    Time::BeginFrame();
    // The phases run one by one instead of through Step, so that rendering and the read-back fall
    // after the late update and before the frame ends.
    World& w = World::Get();
    w.FrameStart();
    w.UpdatePhase();
    w.LateUpdatePhase();
    Renderer::RenderFrame(kWidth, kHeight);
    Engine::Image shot = RenderTest::Gl().window.ReadPixels();
    w.EndOfFrame();
    return shot;
}

RenderTest::Rgb UiFixture::Px(const Engine::Image& shot, int x, int y) {
    // Image rows count from the top: y = 0 reads row 119 of a 120-pixel shot.
    return RenderTest::At(shot, x, shot.height - 1 - y);
}

GameObject* UiFixture::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

RectTransform* UiFixture::MakeRect(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    // With both anchors on one point the size delta is the whole size, and the zero pivot makes
    // (x, y) the rect's own bottom-left corner.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

Engine::UI::Image* UiFixture::MakeImage(const std::string& name, Transform* parent, float x, float y, float w, float h,
                                        Color color) {
    RectTransform* rt = MakeRect(name, parent, x, y, w, h);
    auto* img = rt->gameObject()->AddComponent<Engine::UI::Image>();
    img->SetColor(color);
    return img;
}

}  // namespace UiTest
