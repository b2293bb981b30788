#include "CoreTestSupport.hpp"
#include "engine/core/Event.hpp"

using namespace Engine;
using namespace CoreTest;

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOthersDuringRaise) {
    Event<int> e;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    Event<int>::Id first = e.Subscribe([&](int) {
        calls.push_back("first");
        e.Unsubscribe(first);
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Subscribe([&](int v) { calls.push_back("third" + std::to_string(v)); });
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third1", "third2"}));
    int owner = 0;
    e.Subscribe([&](int) { calls.push_back("owned"); }, &owner);
    e.UnsubscribeOwner(&owner);
    e.Raise(3);
    EXPECT_EQ(calls.back(), "third3");
}

TEST_F(CoreFixture, TimeScaleLeavesUnscaledTimeRunning) {
    Frame();
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-3f);
    EXPECT_NEAR(Time::time(), 0.0f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 61);
    Time::SetTimeScale(1.0f);
    clock->Advance(5.0);  // a stall is capped
    Time::BeginFrame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
}

TEST_F(CoreFixture, WallClockSetThenAdvancesWithTheFrameClock) {
    DateTime d;
    ASSERT_TRUE(DateTime::Parse("2027-01-05T09:00:00", d));
    EXPECT_EQ(d.dayOfWeek, 2);  // a Tuesday
    WallClock::Set(d);
    Stopwatch sw;
    sw.Start();
    for (int i = 0; i < 90; ++i) clock->Advance(1.0 / 60.0);
    DateTime now = WallClock::Now();
    EXPECT_EQ(now.ToString(), "2027-01-05T09:00:01");
    EXPECT_NEAR(sw.ElapsedSeconds(), 1.5, 1e-6);
    WallClock::Unset();

    for (const char* bad : {"2027-02-31T00:00:00", "2027-13-01T00:00:00", "yesterday", "2027-01-05T25:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad, d)) << bad;
    ASSERT_TRUE(DateTime::Parse("2027-03-04", d));
    EXPECT_EQ(d.ToString(), "2027-03-04T00:00:00");
}

TEST(MathTest, ColourBytesUseOneRoundingRule) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.0f, 0}, {1.0f, 255}, {-0.5f, 0}, {2.0f, 255}, {0.5f, 128}, {0.2f, 51}, {127.5f / 255.0f, 128}};
    for (auto c : cases) EXPECT_EQ(ColorFloatToByte(c.in), c.out) << c.in;
    for (int b = 0; b < 256; ++b) EXPECT_EQ(ColorFloatToByte(ColorByteToFloat(static_cast<uint8_t>(b))), b);
    Color32 c32 = Color{1.0f, 0.5f, 0.0f, 0.2f};
    EXPECT_EQ(c32, (Color32{255, 128, 0, 51}));
}
