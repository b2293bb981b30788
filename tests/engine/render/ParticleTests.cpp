// The particle system on the virtual clock: bursts, lifetimes, motion, scale, colour.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.hpp"
#include "engine/render/ParticleSystem.hpp"

using namespace Engine;
using namespace RenderTest;

namespace {

// What `Lit` measures: how many pixels are not black, and their mean position.
struct Blob {
    int pixels = 0;
    float x = 0, y = 0;  // centroid in world units
};

// Where the lit pixels of a 100x100 shot lie.
Blob Lit(const Image& shot) {
    Blob b;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const Rgb c = At(shot, x, y);
            // Lit means any channel above zero, so the measure needs a black background.
            if (c.r + c.g + c.b == 0) continue;
            ++b.pixels;
            // The pixel's centre in world units, the reverse of `AtWorld`: column 60 gives 60.5 /
            // 10 - 5 = 1.05. Rows count downwards, so y is subtracted from 5.
            b.x += (static_cast<float>(x) + 0.5f) / 10.0f - 5.0f;
            b.y += 5.0f - (static_cast<float>(y) + 0.5f) / 10.0f;
        }
    // With nothing lit the centroid stays at (0, 0) and there is no division by zero.
    if (b.pixels) b.x /= static_cast<float>(b.pixels), b.y /= static_cast<float>(b.pixels);
    return b;
}

}  // namespace

class Particles : public RenderFixture {
protected:
    ParticleSystem* Make() {
        auto* ps = GameObject::Create("Splash")->AddComponent<ParticleSystem>();
        // Stopped at once, so that a test sets the fields first and its own Play emits with them.
        ps->Stop();
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(Particles, BurstEmitsItsCountAndEndsWhenTheLongestLifetimeIsOver) {
    auto* ps = Make();
    EXPECT_FALSE(ps->isPlaying());
    ps->burstCount = 25;
    ps->startLifetime = {0.5f, 1.0f};
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 25);
    // 27 frames of 1/60 s stay below the shortest lifetime of 0.5 s; the 36 after them bring the
    // total to 63 frames, past the longest of 1 s.
    Frames(27);  // 0.45 s
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(36);  // 1.05 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    // A system that has run out can be played again, and Stop removes the living particles at
    // once.
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeStartsACopyMadeByInstantiate) {
    auto* templ = Make();
    templ->burstCount = 7;
    templ->playOnAwake = true;
    auto* copy = Instantiate(templ);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->particleCount(), 7);
    EXPECT_EQ(copy->sharedMaterial(), templ->sharedMaterial());
}

// One particle flying for 0.5 s at 2 units a second, 1 unit wide, under the object's scale.
TEST_F(Particles, SizeAndSpeedFollowTheTransformsScale) {
    for (float scale : {1.0f, 2.0f}) {
        auto* ps = Make();
        ps->transform()->SetLocalScale({scale, scale, 1});
        ps->burstCount = 1;
        ps->startLifetime = {10, 10};
        ps->startSpeed = {2, 2};
        ps->startSize = {1, 1};
        ps->Play();
        Frames(30);
        const Blob b = Lit(Shot());
        // The direction of flight is left open, so the distance from the origin is measured: 30
        // frames at 2 units a second is 1 unit, or 2 at scale 2.
        EXPECT_NEAR(std::hypot(b.x, b.y), 1.0f * scale, 0.1f) << scale;
        // 1 unit is 10 pixels, so 100 pixels at scale 1 and 400 at scale 2. The tolerance grows
        // with the edge length, not the area.
        EXPECT_NEAR(b.pixels, 100.0f * scale * scale, 12.0f * scale) << scale;
        // Otherwise the next scale's shot would hold this particle as well.
        DestroyImmediate(ps->gameObject());
    }
}

TEST_F(Particles, GravityPullsDownAndColourAndSizeMoveOverTheLifetime) {
    auto* ps = Make();
    ps->burstCount = 1;
    ps->startLifetime = {2, 2};
    ps->startSpeed = {0, 0};
    ps->startSize = {2, 2};
    ps->gravity = 2;
    ps->startColor = Color::red();  // set at run time, before Play
    ps->endColorOverLifetime = Color::black();
    ps->endSizeOverLifetime = 0.0f;
    ps->Play();
    // Taken before any frame has passed: 2 units across is 20 x 20 = 400 pixels.
    Blob start = Lit(Shot());
    EXPECT_EQ(AtWorld(Shot(), 0, 0), (Rgb{255, 0, 0}));
    EXPECT_NEAR(start.pixels, 400, 20);

    Frames(60);  // half the life: y = -g t^2 / 2 = -1
    Image shot = Shot();
    Blob mid = Lit(shot);
    EXPECT_NEAR(mid.y, -1.0f, 0.05f);
    EXPECT_NEAR(mid.x, 0.0f, 0.05f);
    // Size runs from 2 to 0, so it is 1 at half the life: 10 x 10 pixels. Red has likewise faded
    // from 255 to about 128.
    EXPECT_NEAR(mid.pixels, 100, 12);  // half the size across
    EXPECT_TRUE(Near(AtWorld(shot, 0, -1), Rgb{128, 0, 0}, 3)) << AtWorld(shot, 0, -1);
}
