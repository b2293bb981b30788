/*
 * Drives the static Tweens engine by hand: each test creates tweens, advances time, then checks
 * target values, callback counts, return values and captured log lines. The engine's tweens are
 * shared static state, so exact TotalPlaying counts hold only when no earlier tween is still
 * playing. Targets are both plain structs reached through getter and setter lambdas and engine
 * transforms reached through shortcuts such as Move and Scale. Stepping to a midpoint makes a
 * killed tween distinguishable from a completed one.
 */
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;

namespace {
// Stands in for a target that is not an engine object (a material, an audio source).
struct Material {
    float amount = 0;
    Color tint{1, 1, 1, 1};
};

class TweensTest : public TweenFixture {
protected:
    // The lambdas hold m by reference, so it must outlive the tween. TweenTarget(&m) supplies the
    // address that Kill and IsTweening later match.
    static Tween Amount(Material& m, float end, float duration) {
        return Tweens::To(
            TweenTarget(&m), [&m] { return m.amount; }, [&m](float v) { m.amount = v; }, end, duration);
    }
};
}  // namespace

TEST_F(TweensTest, KillByTargetForGetterSetterTweens) {
    Material first, second;
    int completes = 0, kills = 0;
    Amount(first, 1, 1).OnKill([&] { ++kills; });
    Tweens::ToAlpha(
        TweenTarget(&first), [&] { return first.tint; }, [&](Color c) { first.tint = c; }, 0, 1)
        .OnKill([&] { ++kills; });
    // The inner tween has no target of its own; SetTarget on the sequence is what lets
    // Kill(&first) find it.
    Tweens::Sequence().Append(Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1)).SetTarget(&first).OnKill([&] {
        ++kills;
    });
    Amount(second, 8, 1).OnComplete([&] { ++completes; });
    Tweens::Step(0.5f, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&first));
    // Two tweens on first, one sequence and one tween on second; the tween nested in the sequence
    // is not counted separately.
    EXPECT_EQ(Tweens::TotalPlaying(), 4);

    EXPECT_EQ(Tweens::Kill(&first), 3);
    EXPECT_EQ(kills, 3);
    EXPECT_FALSE(Tweens::IsTweening(&first));
    EXPECT_TRUE(Tweens::IsTweening(&second));
    float stopped = first.amount;
    Tweens::Step(0.25f, 0.25f);
    EXPECT_EQ(first.amount, stopped);

    // Passing true completes before killing: amount jumps from partway to its end value 8 and
    // OnComplete runs.
    EXPECT_EQ(Tweens::Kill(&second, true), 1);
    EXPECT_EQ(second.amount, 8.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_EQ(Tweens::Kill(&second), 0);
}

TEST_F(TweensTest, TransformShortcutsAndKillByObject) {
    GameObject* go = GameObject::Create("Mover");
    GameObject* child = GameObject::Create("Child", go->transform());
    go->transform()->SetPosition({1, 1, 0});
    Tweens::Move(go->transform(), {3, 5, 0}, 1).SetEase(Ease::Linear);
    Tweens::LocalMove(child->transform(), {0, 2, 0}, 1).SetEase(Ease::Linear);
    Tweens::Scale(child->transform(), 3.0f, 1).SetEase(Ease::Linear);
    Tweens::Scale(go->transform(), Vector3{2, 1, 1}, 1).SetEase(Ease::Linear);
    Tweens::Step(0.5f, 0.5f);
    // Halfway through a linear move from (1, 1) to (3, 5): x = 1 + 2 * 0.5 = 2 and y = 1 + 4 * 0.5
    // = 3.
    EXPECT_EQ(go->transform()->position(), (Vector3{2, 3, 0}));
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(child->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1.5f, 1, 1}));
    EXPECT_EQ(Tweens::Kill(child->transform()), 2);
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));
    // Killing the child's two tweens left the parent's move and scale, which are completed here.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(go->transform()->position(), (Vector3{3, 5, 0}));
}

TEST_F(TweensTest, SafeModeKillsATweenWhoseTargetWasDestroyed) {
    GameObject* go = GameObject::Create("Doomed");
    Transform* t = go->transform();
    // Sharing ownership of the token keeps it readable after the transform is gone.
    std::shared_ptr<Lifetime> token = t->LifetimeToken();
    int writes = 0, completes = 0, kills = 0, sequenceCompletes = 0, sequenceKills = 0;
    Tweens::To(
        TweenTarget(t), [t] { return t->localPosition().x; },
        [t, &writes](float x) {
            ++writes;
            t->SetLocalPosition({x, 0, 0});
        },
        5, 1)
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    // After the 0.1 step the sequence is still inside its 0.2 interval. The later 0.5 step reaches
    // the scale, whose dead target must end the whole sequence without completing it.
    Tweens::Sequence()
        .AppendInterval(0.2f)
        .Append(Tweens::Scale(t, 2.0f, 1))
        .OnComplete([&] { ++sequenceCompletes; })
        .OnKill([&] { ++sequenceKills; });
    Tweens::Step(0.1f, 0.1f);
    EXPECT_GT(writes, 0);

    LogCapture logs;
    Destroy(go);
    World::Get().Step();  // destruction takes effect at the end of the frame
    ASSERT_FALSE(token->alive);
    // Cleared so that only writes made after the destruction are counted.
    writes = 0;
    Tweens::Step(0.5f, 0.5f);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(sequenceKills, 1);
    EXPECT_EQ(sequenceCompletes, 0);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error), 0);
}

TEST_F(TweensTest, PoolsGrowPastTheirCapacityWithOneWarning) {
    Tweens::SetCapacity(4, 1);
    LogCapture logs;
    for (int i = 0; i < 4; ++i) Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1);
    Tweens::Sequence();
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
    for (int i = 0; i < 8; ++i) Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    // The fifth tween raises the pool by 8, from 4 to 12, so the other seven of this loop fit
    // without a second warning.
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "tween capacity exceeded, raised from 4 to 12"));
    Tweens::Sequence();
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "sequence capacity exceeded, raised from 1 to 9"));
    // Twelve tweens plus two sequences; the empty sequences count as playing until time advances.
    EXPECT_EQ(Tweens::TotalPlaying(), 14);

    // Slots of finished tweens are reused: a full turnover stays within the grown pools.
    StepFor(1);
    for (int i = 0; i < 12; ++i) Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
}

TEST_F(TweensTest, CompleteAllFinishesEveryTween) {
    Material m;
    int completes = 0;
    Amount(m, 4, 1).OnComplete([&] { ++completes; });
    Amount(m, 4, 1).SetLoops(-1);  // cannot complete
    // Only the finite tween is counted; the endlessly looping one is left playing.
    EXPECT_EQ(Tweens::CompleteAll(), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::TotalPlaying(), 1);
}
