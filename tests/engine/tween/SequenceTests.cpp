/*
 * Tests how sequences place tweens, intervals and callbacks on one timeline and then drive them.
 * Part() builds a linear tween on one slot of values and records its start and end in events, so a
 * test can check both the numbers and the order of calls. Tests that compare event times advance
 * with Frame(), which moves the clock that Note() reads; the others step the tweens directly and
 * look at values and handles.
 */
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;

namespace {
struct Mark {
    std::string what;
    float at;
    bool operator==(const Mark&) const = default;
};
// Lets GoogleTest print readable marks when two event lists differ.
std::ostream& operator<<(std::ostream& o, const Mark& e) { return o << e.what << " @" << e.at; }

class SequenceTest : public TweenFixture {
protected:
    std::vector<Mark> events;
    float values[4] = {0, 0, 0, 0};

    void Note(const std::string& what) { events.push_back({what, Time::time()}); }
    // Linear easing keeps expected values simple: the slot's value is the end value times the
    // fraction played. The callbacks copy name, as they run long after this call has returned.
    Tween Part(int i, float end, float duration, const std::string& name) {
        return Tweens::To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Note(name + " start"); })
            .OnComplete([this, name] { Note(name + " end"); });
    }
};
}  // namespace

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalsAndCallbacks) {
    // Before the last interval is added, A spans 0 to 1, B joins it at 0, the interval ends at
    // 1.5, and the callback and C start there. D at 0.25 and the callback at 0.75 are placed
    // absolutely and do not move the end. PrependInterval then shifts everything by 0.5, so D runs
    // from 0.75 to 1.0 and C from 2.0 to 2.5.
    Tweens::Sequence()
        .Append(Part(0, 1, 1.0f, "A"))
        .Join(Part(1, 1, 0.5f, "B"))
        .AppendInterval(0.5f)
        .AppendCallback([this] { Note("callback"); })
        .Append(Part(2, 1, 0.5f, "C"))
        .Insert(0.25f, Part(3, 1, 0.25f, "D"))
        .InsertCallback(0.75f, [this] { Note("inserted callback"); })
        .PrependInterval(0.5f)
        .OnComplete([this] { Note("sequence end"); })
        .OnKill([this] { Note("sequence kill"); });
    // 24 frames make 3 s, past the 2.5 s end. A step of 0.125 is exact in binary, so the times can
    // be compared with ==.
    for (int i = 0; i < 24; ++i) Frame(0.125);
    // Order matters among equal times too: at 2.0 the callback comes before C, which was appended
    // after it, and at 2.5 the last part ends before the sequence completes and is then killed.
    const std::vector<Mark> expected = {
        {"A start", 0.5f}, {"B start", 0.5f},      {"D start", 0.75f},
        {"B end", 1.0f},   {"D end", 1.0f},        {"inserted callback", 1.25f},
        {"A end", 1.5f},   {"callback", 2.0f},     {"C start", 2.0f},
        {"C end", 2.5f},   {"sequence end", 2.5f}, {"sequence kill", 2.5f},
    };
    EXPECT_EQ(events, expected);
    for (float v : values) EXPECT_EQ(v, 1.0f);
}

TEST_F(SequenceTest, LoopsRestartAndYoyo) {
    Sequence restart = Tweens::Sequence().Append(Part(0, 10, 1, "A")).SetLoops(2, LoopType::Restart);
    Sequence yoyo = Tweens::Sequence().AppendInterval(0.5f).Append(Part(1, 10, 1, "B")).SetLoops(2, LoopType::Yoyo);
    StepFor(1.25f);
    EXPECT_FLOAT_EQ(values[0], 2.5f);  // second loop, from the start again
    EXPECT_FLOAT_EQ(values[1], 7.5f);  // still the first pass over the 1.5 s timeline
    // At 2.25 s the first sequence is past its 2 * 1 s. The second has gone back from 1.5 to 0.75
    // on its timeline, which is 0.25 s into B after the 0.5 s interval, hence 2.5.
    StepFor(1.0f);
    EXPECT_EQ(values[0], 10.0f);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_FLOAT_EQ(values[1], 2.5f);  // 0.75 s into the way back
    StepFor(0.75f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysInItsPlace) {
    Sequence inner = Tweens::Sequence().Append(Part(1, 10, 1, "B")).AppendCallback([this] { Note("inner callback"); });
    Tweens::Sequence().Append(Part(0, 10, 1, "A")).Append(inner).OnComplete([this] { Note("outer end"); });
    // Eight frames reach exactly 1.0 s, where B starts with no time played yet. Two more give 0.25
    // s of B, so 2.5.
    for (int i = 0; i < 8; ++i) Frame(0.125);
    EXPECT_EQ(values[1], 0.0f);
    Frame(0.125);
    Frame(0.125);
    EXPECT_FLOAT_EQ(values[1], 2.5f);
    for (int i = 0; i < 8; ++i) Frame(0.125);
    const std::vector<Mark> expected = {
        {"A start", 0.125f}, {"A end", 1.0f},          {"B start", 1.0f},
        {"B end", 2.0f},     {"inner callback", 2.0f}, {"outer end", 2.0f},
    };
    EXPECT_EQ(events, expected);
    // The inner sequence goes away together with the outer one that took it over.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweens) {
    int nestedKills = 0, sequenceKills = 0, completes = 0;
    Tween a = Part(0, 10, 1, "A").OnKill([&] { ++nestedKills; });
    Tween b = Part(1, 10, 1, "B").OnKill([&] { ++nestedKills; });
    Sequence s =
        Tweens::Sequence().Append(a).Append(b).OnKill([&] { ++sequenceKills; }).OnComplete([&] { ++completes; });
    StepFor(0.5f);
    // The sequence drives its parts: they cannot be paused or killed on their own.
    a.Kill();
    a.Pause();
    EXPECT_TRUE(a.IsActive());
    // Moving on from 5 to 7.5 shows that both the Kill and the Pause above were ignored.
    StepFor(0.25f);
    EXPECT_FLOAT_EQ(values[0], 7.5f);
    // A plain Kill leaves values where they are, runs OnKill for the sequence and both parts,
    // including b, which had not begun, and skips OnComplete.
    s.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(nestedKills, 2);
    EXPECT_EQ(sequenceKills, 1);
    EXPECT_EQ(completes, 0);
    StepFor(1);
    EXPECT_FLOAT_EQ(values[0], 7.5f);
    EXPECT_EQ(values[1], 0.0f);
}

TEST_F(SequenceTest, CompleteSetsEveryPartToItsEnd) {
    int callbacks = 0;
    std::string order;
    Sequence s = Tweens::Sequence()
                     .Append(Part(0, 10, 1, "A"))
                     .AppendCallback([&] { ++callbacks; })
                     .Append(Part(1, 5, 1, "B"))
                     .OnComplete([&] { order += "complete "; })
                     .OnKill([&] { order += "kill "; });
    StepFor(0.5f);
    // Kill(true) jumps to the end first: A goes from 5 to 10, and B reaches 5 without having
    // started.
    s.Kill(true);
    EXPECT_EQ(values[0], 10.0f);
    EXPECT_EQ(values[1], 5.0f);
    EXPECT_EQ(order, "complete kill ");
    EXPECT_EQ(callbacks, 0);  // inner callbacks only with Complete(true)

    Sequence t = Tweens::Sequence().AppendInterval(1).AppendCallback([&] { ++callbacks; });
    t.Complete(true);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, OnlyTweensThatHaveNotStartedCanBeAdded) {
    Tween started = Part(0, 1, 1, "A");
    // One step starts the tween, which makes it ineligible for a sequence.
    Tweens::Step(0.1f, 0.1f);
    LogCapture logs;
    Sequence s = Tweens::Sequence().Append(started);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "sequence"));
    // The refused tween adds no length.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    Tweens::Step(0.1f, 0.1f);
    Sequence late = Tweens::Sequence().AppendInterval(1);
    Tweens::Step(0.1f, 0.1f);
    // The sequence is already running, so the append is refused and its duration stays 1 instead
    // of growing to 2.
    late.Append(Part(1, 1, 1, "B"));
    EXPECT_FLOAT_EQ(late.Duration(), 1.0f);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "once it has started"));
}
