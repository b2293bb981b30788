// Particles drawn by a canvas: over the canvas's images, in its reference units, for as long as
// they live; the emission cone, the colour list, the quads' shape and spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

#include "UiTestSupport.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UiParticleSystem.hpp"

using namespace Engine;
using namespace Engine::UI;
using namespace UiTest;
using RenderTest::Rgb;

namespace {

constexpr Rgb kBlue{0, 0, 255};

struct Lit {
    int pixels = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // bounds, screen pixels from the bottom left
    std::set<std::tuple<int, int, int>> colours;
};

// The pixels that are not the blue backdrop.
Lit NotBlue(const Engine::Image& shot) {
    Lit l;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const Rgb c = RenderTest::At(shot, x, shot.height - 1 - y);
            if (c == kBlue) continue;
            ++l.pixels;
            l.x0 = std::min(l.x0, x), l.x1 = std::max(l.x1, x);
            l.y0 = std::min(l.y0, y), l.y1 = std::max(l.y1, y);
            l.colours.insert({c.r, c.g, c.b});
        }
    return l;
}

class UiParticles : public UiFixture {
protected:
    // A canvas of 320x240 reference units on the 160x120 screen, wholly covered by a blue
    // image, with the particles' emitter at the point (ex, ey) of the reference units.
    UiParticleSystem* Make(float ex = 160, float ey = 120) {
        GameObject* canvas = MakeCanvas("Canvas", 5);
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {320, 240};
        MakeImage("Backdrop", canvas->transform(), 0, 0, 320, 240, Color::blue());
        RectTransform* rt = MakeRect("Confetti", canvas->transform(), ex, ey, 10, 10);
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({ex, ey});
        auto* ps = rt->gameObject()->AddComponent<UiParticleSystem>();
        ps->Stop();
        ps->SetRandomSeed(42);
        ps->startColor = Color::red();
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(UiParticles, DrawOverTheCanvasInReferenceUnitsWhileTheyLive) {
    UiParticleSystem* ps = Make();
    EXPECT_FALSE(ps->raycastTarget);
    EXPECT_EQ(NotBlue(Draw()).pixels, 0);

    // One still particle 40 units wide: 20 screen pixels, centred on the emitter (80, 60); red
    // for half its life, then darkening toward black.
    ps->burstCount = 1;
    ps->startSpeed = {0, 0};
    ps->startSize = {40, 40};
    ps->startLifetime = {0.6f, 0.6f};
    ps->endColorOverLifetime = Color::black();
    ps->colorChangeStart = 0.5f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Lit lit = NotBlue(Draw());
    EXPECT_NEAR(lit.pixels, 400, 44);
    EXPECT_EQ(lit.colours, (std::set<std::tuple<int, int, int>>{{255, 0, 0}}));
    EXPECT_NEAR((lit.x0 + lit.x1) * 0.5, 79.5, 1.0);
    EXPECT_NEAR((lit.y0 + lit.y1) * 0.5, 59.5, 1.0);
    Frames(16);
    EXPECT_EQ(NotBlue(Draw()).colours, (std::set<std::tuple<int, int, int>>{{255, 0, 0}}));  // 18 frames, half its life
    Frames(8);
    const Engine::Image late = Draw();  // 27 frames, 75 %: half way to black
    EXPECT_TRUE(RenderTest::Near(Px(late, 80, 60), Rgb{128, 0, 0}, 4)) << Px(late, 80, 60);

    Frames(10);  // past its lifetime
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(NotBlue(Draw()).pixels, 0);

    // A second burst, stopped at once.
    ps->Play();
    EXPECT_GT(NotBlue(Draw()).pixels, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(NotBlue(Draw()).pixels, 0);
}

TEST_F(UiParticles, AnUpwardConeSendsEveryParticleUpInOneOfTheListedColours) {
    // The emitter low in the middle; 200 particles into the cone 60..120 degrees.
    UiParticleSystem* ps = Make(160, 20);
    ps->burstCount = 200;
    ps->emissionAngle = {60, 120};
    ps->startSpeed = {100, 300};
    ps->startSize = {4, 4};
    ps->startLifetime = {5, 5};
    ps->startColors = {Color::green(), Color(1, 1, 0, 1)};
    ps->Play();
    Frames(30);  // 0.5 s: 50 to 150 units off
    const Engine::Image shot = Draw();
    const Lit lit = NotBlue(shot);
    ASSERT_GT(lit.pixels, 100);
    // The emitter is at pixel (80, 10); the nearest particle is 0.5 x 100 x sin 60 = 43 units
    // (21 pixels) up, and none is further sideways than its height over tan 60 (and its half size).
    EXPECT_GE(lit.y0, 10 + 20);
    int outside = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (Px(shot, x, y) != kBlue && std::abs(x - 80) > 0.58 * (y - 10) + 2) ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(lit.colours, (std::set<std::tuple<int, int, int>>{{0, 255, 0}, {255, 255, 0}}));
}

TEST_F(UiParticles, QuadsHaveTheirAspectAndTurnAtTheirSpinSpeed) {
    UiParticleSystem* ps = Make();
    ps->burstCount = 1;
    ps->startSpeed = {0, 0};
    ps->startSize = {80, 80};     // 40 pixels wide
    ps->aspect = {0.25f, 0.25f};  // 10 pixels high
    ps->spinSpeed = {90, 90};
    ps->startLifetime = {5, 5};
    ps->Play();
    Lit lit = NotBlue(Draw());
    EXPECT_NEAR(lit.x1 - lit.x0 + 1, 40, 2);
    EXPECT_NEAR(lit.y1 - lit.y0 + 1, 10, 2);
    Frames(58);  // a second since Play: a quarter turn
    lit = NotBlue(Draw());
    EXPECT_NEAR(lit.x1 - lit.x0 + 1, 10, 2);
    EXPECT_NEAR(lit.y1 - lit.y0 + 1, 40, 2);
}

}  // namespace
