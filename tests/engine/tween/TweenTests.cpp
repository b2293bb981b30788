/*
 * Tests single tweens: values over time, delays, loops, callbacks, handles and changes made during
 * a step. Most tests call Tweens::Step with the same scaled and unscaled time, which bypasses the
 * clock; the frame hook test goes through Frame() to tell the two times apart. Tweens reach their
 * targets through getter and setter lambdas, so a test can alter a target between steps and see
 * when the tween reads it. Handles stay usable after their tween is gone and then act on nothing.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;

namespace {
class TweenTest : public TweenFixture {
protected:
    float value = 0;
    Tween FloatTo(float end, float duration) {
        // Creating the tween does not fix its start value; value is read when the tween starts,
        // after any delay.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};
}  // namespace

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(10, 1);
    Tweens::Step(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5^2 = 0.75, so 7.5; a linear tween would give 5.
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTest, VectorColourAndAlphaTweens) {
    Vector2 v2{0, 0};
    Vector3 v3{1, 1, 1};
    Color c{0, 0, 0, 0};
    Color faded{0.2f, 0.4f, 0.6f, 1.0f};
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -2}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, -1}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0.25f, 1}, 1).SetEase(Ease::Linear);
    Tweens::ToAlpha([&] { return faded; }, [&](Color x) { faded = x; }, 0.0f, 1).SetEase(Ease::Linear);
    Tweens::Step(0.5f, 0.5f);
    // Start and end values were picked so that the midpoints are exact in binary, which allows ==
    // on whole vectors and colours.
    EXPECT_EQ(v2, (Vector2{2, -1}));
    EXPECT_EQ(v3, (Vector3{2, 3, 0}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
    EXPECT_EQ(faded, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The alpha tween leaves the colour to whoever else sets it.
    faded.r = 0.9f;
    // Red must stay 0.9, so the tween has to fetch the current colour at each step and replace
    // just its alpha, not write back a colour saved at the start.
    Tweens::Step(0.5f, 0.5f);
    EXPECT_EQ(faded, (Color{0.9f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheReadingOfTheStartValue) {
    int starts = 0;
    Tween t = FloatTo(10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    Tweens::Step(0.25f, 0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(t.IsPlaying());
    value = 4;                 // changed by someone else while the tween waits
    // 0.25 + 0.5 - 0.5 of delay leaves 0.25 s played. Starting from 4, that is 4 + 6 * 0.25 = 5.5;
    // a start value read at creation would give 2.5. Elapsed() and Duration() leave the delay out.
    Tweens::Step(0.5f, 0.5f);  // 0.25 s past the delay
    EXPECT_FLOAT_EQ(value, 5.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    value = 2;
    // With SetRelative the 3 is an offset from the start value: 2 + 3 = 5.
    FloatTo(3, 1).SetRelative();
    StepFor(1);
    EXPECT_FLOAT_EQ(value, 5.0f);

    value = 10;
    // From() swaps the roles: the given 0 becomes the start and the current 10 the end.
    FloatTo(0, 1).From().SetEase(Ease::Linear);
    EXPECT_EQ(value, 0.0f);  // sent to the start at once
    Tweens::Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // Steps beyond the 0.5 s that remain, and the value still stops at the end.
    StepFor(1);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoIncremental) {
    struct Case {
        LoopType type;
        float time;
        float expected;
    };
    // At 1.25 s each type is 0.25 into its second loop: Restart gives 2.5, Yoyo runs back from 10
    // to 7.5, and Incremental adds a full loop for 12.5. At 3.0 the tween holds the end of its
    // third loop instead of wrapping: Restart shows 10, not 0, and Yoyo's third pass runs forward
    // to 10.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 2.5f},      {LoopType::Restart, 1.25f, 2.5f},
        {LoopType::Restart, 2.5f, 5.0f},       {LoopType::Restart, 3.0f, 10.0f},
        {LoopType::Yoyo, 0.25f, 2.5f},         {LoopType::Yoyo, 1.25f, 7.5f},
        {LoopType::Yoyo, 1.75f, 2.5f},         {LoopType::Yoyo, 3.0f, 10.0f},
        {LoopType::Incremental, 1.25f, 12.5f}, {LoopType::Incremental, 2.5f, 25.0f},
        {LoopType::Incremental, 3.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.time);
        // Rows shorter than 3 s leave a tween running that would go on writing to value during the
        // next row.
        Tweens::Reset();
        value = 0;
        int steps = 0, completes = 0;
        FloatTo(10, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        StepFor(c.time);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        // The last loop counts as a step too, so 3.0 s gives three step callbacks as well as one
        // completion.
        EXPECT_EQ(steps, static_cast<int>(std::floor(c.time)));
        EXPECT_EQ(completes, c.time >= 3.0f ? 1 : 0);
    }
}

TEST_F(TweenTest, YoyoWithEvenLoopsEndsAtTheStartAndInfiniteLoopsNeverEnd) {
    FloatTo(10, 1).SetLoops(2, LoopType::Yoyo);
    StepFor(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);

    float other = 0;
    bool completed = false;
    Tween endless =
        Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f).SetLoops(-1).OnComplete([&] {
            completed = true;
        });
    StepFor(10);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_TRUE(std::isinf(endless.Duration()));
    // An endless tween has no end to jump to, so Complete() leaves it running and does not call
    // OnComplete.
    endless.Complete();
    EXPECT_TRUE(endless.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, OnCompleteAndOnKill) {
    struct Case {
        const char* name;
        std::string expected;
        float value;
    };
    // All rows take one step to the halfway value 5. "finish" plays out, so it gets a second
    // update and a loop step before completing. Kill(true) and Complete() jump to 10 with no
    // further update or step callback, and a plain Kill() stays at 5 and skips OnComplete.
    const Case cases[] = {
        {"finish", "start update update step complete kill ", 10},
        {"kill", "start update kill ", 5},
        {"kill-complete", "start update complete kill ", 10},
        {"complete", "start update complete kill ", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::Reset();
        value = 0;
        std::string log;
        Tween t = FloatTo(10, 1)
                      .SetEase(Ease::Linear)
                      .OnStart([&] { log += "start "; })
                      .OnUpdate([&] { log += "update "; })
                      .OnStepComplete([&] { log += "step "; })
                      .OnComplete([&] { log += "complete "; })
                      .OnKill([&] { log += "kill "; });
        Tweens::Step(0.5f, 0.5f);
        std::string name = c.name;
        if (name == "finish") Tweens::Step(0.5f, 0.5f);
        if (name == "kill") t.Kill();
        if (name == "kill-complete") t.Kill(true);
        if (name == "complete") t.Complete();
        EXPECT_EQ(log, c.expected);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FALSE(t.IsActive());
        // Nothing more happens to a tween that is gone.
        t.Kill(true);
        Tweens::Step(1, 1);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysAndRestarts) {
    int completes = 0;
    // Without auto-kill the finished tween keeps its handle valid, which is what lets Restart()
    // work below.
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    StepFor(1.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    t.Restart();
    // Restart() puts the start value back at once, before any step.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    Tweens::Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    StepFor(1);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear);
    Tweens::Step(0.25f, 0.25f);
    t.Pause();
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    Tweens::Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Play();
    EXPECT_EQ(Tweens::TotalPlaying(), 1);
    Tweens::Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // The 0.5 s stepped while paused is not counted: 0.25 + 0.25 = 0.5.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenTest, FrameHookUsesUnscaledTimeWhenAsked) {
    float scaled = 0;
    // SetUpdate(true) puts this tween on unscaled time; the second tween stays on scaled time.
    FloatTo(1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    // At scale 0 two frames move just the unscaled tween, to 0.5. Back at scale 1 a single frame
    // advances both by 0.25, with no catching up for the scaled one.
    Time::SetTimeScale(0);
    Frame(0.25);
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(scaled, 0.0f);
    Time::SetTimeScale(1);
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(TweenTest, StaleHandleAfterItsSlotWasReused) {
    // With room for a single tween, the second must take the slot of the first; growing the pool
    // instead would log a warning.
    Tweens::SetCapacity(1, 1);
    LogCapture logs;
    Tween first = FloatTo(10, 1);
    first.Kill();
    float other = 0;
    Tween second = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10, 1).SetEase(Ease::Linear);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0);  // the one slot was reused
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(first == second);
    first.Pause();
    // Had these calls reached the second tween, the 5 s delay would hold it at 0, and InQuad would
    // give 2.5 instead of 5 at half time.
    first.SetLoops(-1).SetDelay(5).SetEase(Ease::InQuad);
    first.Kill();
    EXPECT_TRUE(second.IsPlaying());
    Tweens::Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(other, 5.0f);
    EXPECT_FLOAT_EQ(first.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(second.Elapsed(), 0.5f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensWhileStepping) {
    float a = 0, b = 0, c = 0, d = 0;
    int dKilled = 0, cKilled = 0;
    Tween made;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 0.25f).OnComplete([&] {
        // Creates a tween from inside the step that completes another one.
        made = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 0.5f).SetEase(Ease::Linear);
    });
    Tween dt = Tweens::To([&] { return d; }, [&](float v) { d = v; }, 1, 1).OnKill([&] { ++dKilled; });
    // Declared before it is assigned so that the callback below can capture it by reference and
    // kill its own tween.
    Tween ct;
    std::string said;
    // The callback goes on using what it captured after killing its own tween.
    ct = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1, 1)
             .OnUpdate([&, words = std::string("still here after the kill, and long")] {
                 dt.Kill();
                 ct.Kill();
                 for (int k = 0; k < 3; ++k) Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1);
                 // words lives inside the callback object itself, so that object has to outlast
                 // the kill until the call returns.
                 said = words;
             })
             .OnKill([&] { ++cKilled; });
    // Many tweens made from callbacks, so the pool grows while it is being stepped.
    Tweens::SetCapacity(4, 1);
    LogCapture logs;
    for (int i = 0; i < 3; ++i)
        Tweens::To([&] { return a; }, [&](float) {}, 1, 0.1f).OnUpdate([&] {
            // The 0.1 s tweens finish within the one 0.25 s step, so each updates once: 3 * 200 =
            // 600 new tweens against a capacity of 4.
            for (int k = 0; k < 200; ++k) Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.01f);
        });
    Tweens::Step(0.25f, 0.25f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(b, 0.0f);  // made during the step: moves from the next one
    EXPECT_EQ(dKilled, 1);
    EXPECT_EQ(cKilled, 1);
    EXPECT_EQ(said, "still here after the kill, and long");
    EXPECT_FALSE(dt.IsActive());
    // Growing the pool past its capacity logs at least one warning.
    EXPECT_GE(logs.Count(LogLevel::Warning), 1);
    Tweens::Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Gives the 1 s tweens made in the callback time to finish as well, so the count can drop to
    // 0.
    StepFor(1);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
}
