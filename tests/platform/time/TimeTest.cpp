/*
 * Pins the integer clock: conversion between seconds and ticks, scaled and unscaled time, and the
 * fixed steps owed per frame. Time is driven by hand through Advance, and TakeFixedSteps is called
 * after it to collect the steps that the game time has earned. Tests build their own Time, so no
 * state passes between them. Totals are compared as exact ticks, while the float views get a float
 * tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "time/Time.h"

namespace platform {
namespace {

// One frame at 60 Hz. The division is exact: 0.1 s is 6,000,000 ticks below, so a second is
// 60,000,000 and a frame 1,000,000.
constexpr Ticks kFrame = kTicksPerSecond / 60;

TEST(Ticks, CommonFrameRatesAreWholeTicks)
{
    for (Ticks hz : {30, 60, 120}) EXPECT_EQ(kTicksPerSecond % hz, 0) << hz << " Hz";
}

TEST(Ticks, SecondsToTicks_RoundsToNearest)
{
    struct Case {
        double seconds;
        Ticks ticks;
    };
    // The rows given as a fraction over kTicksPerSecond are fractions of one tick: 0.4 goes to 0,
    // 0.6 to 1 and 2.5 to 3. Negative values mirror this, so -0.6 goes to -1.
    const std::vector<Case> cases = {
        {0.0, 0},
        {1.0, kTicksPerSecond},
        {1.0 / 60.0, kFrame}, // not exactly representable: rounding, not truncation
        {0.1, 6'000'000},
        {0.4 / kTicksPerSecond, 0},
        {0.6 / kTicksPerSecond, 1},
        {2.5 / kTicksPerSecond, 3}, // halves away from zero
        {-1.0, -kTicksPerSecond},
        {-0.6 / kTicksPerSecond, -1},
        {3600.0, 3600 * kTicksPerSecond},
    };
    for (const Case& c : cases) EXPECT_EQ(SecondsToTicks(c.seconds), c.ticks) << c.seconds;
}

TEST(Ticks, TicksToSeconds_RoundTrips)
{
    EXPECT_DOUBLE_EQ(TicksToSeconds(kTicksPerSecond), 1.0);
    EXPECT_DOUBLE_EQ(TicksToSeconds(kFrame), 1.0 / 60.0);
    // The seconds value need not be exact; it only has to lie within half a tick for rounding to
    // bring the same tick back.
    for (Ticks t : {Ticks{0}, Ticks{1}, kFrame, 7 * kTicksPerSecond + 3}) EXPECT_EQ(SecondsToTicks(TicksToSeconds(t)), t);
}

TEST(Clock, Advance_CountsFramesAndWholeTicks)
{
    Time time;
    EXPECT_EQ(time.FrameCount(), 0);
    // Sixty whole-tick additions land on exactly one second, with none of the drift that summing
    // 1/60 as a float would bring.
    for (int i = 0; i < 60; ++i) time.Advance(kFrame);

    EXPECT_EQ(time.FrameCount(), 60);
    EXPECT_EQ(time.GameTicks(), kTicksPerSecond);
    EXPECT_EQ(time.RealTicks(), kTicksPerSecond);
    EXPECT_DOUBLE_EQ(time.GameTime(), 1.0);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f / 60.0f);
}

TEST(Clock, TimeScale_ScalesGameTimeOnly)
{
    struct Case {
        float scale;
        float expectedScale;
        Ticks gamePerFrame;
    };
    const std::vector<Case> cases = {
        {1.0f, 1.0f, kFrame}, {0.5f, 0.5f, kFrame / 2}, {2.0f, 2.0f, 2 * kFrame},
        {0.0f, 0.0f, 0},      {-1.0f, 0.0f, 0},         // negative clamps to a stop
    };
    for (const Case& c : cases) {
        Time time;
        time.SetTimeScale(c.scale);
        EXPECT_FLOAT_EQ(time.TimeScale(), c.expectedScale);
        // Half scale gives 500,000 ticks a frame, so ten frames make exactly 5,000,000 of game
        // time, while real time shows 10,000,000 in each row.
        for (int i = 0; i < 10; ++i) time.Advance(kFrame);
        EXPECT_EQ(time.GameTicks(), 10 * c.gamePerFrame) << c.scale;
        EXPECT_EQ(time.RealTicks(), 10 * kFrame) << c.scale;
        EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(time.DeltaTime(), static_cast<float>(TicksToSeconds(c.gamePerFrame)));
    }
}

TEST(Clock, TimeScale_RoundsEachFrameToWholeTicks)
{
    Time time;
    time.SetTimeScale(1.0f / 3.0f);
    // One tick at a third is 0.33 and rounds to 0; the two ticks that follow are 0.67 and round to
    // 1.
    time.Advance(1);
    EXPECT_EQ(time.GameTicks(), 0);
    time.Advance(2);
    EXPECT_EQ(time.GameTicks(), 1);
}

TEST(FixedStep, StepsFollowGameTimeAndKeepTheRemainder)
{
    struct Case {
        const char* what;
        Ticks frame;
        float scale;
        std::vector<int> steps; // per frame
    };
    // The default step equals kFrame here. At one and a half frames the first advance gives 1 step
    // and keeps half a step, and the next has 0.5 + 1.5 = 2. Half time scale earns half a step a
    // frame, hence a step on every second frame.
    const std::vector<Case> cases = {
        {"same rate", kFrame, 1.0f, {1, 1, 1}},
        {"half rate frames", 2 * kFrame, 1.0f, {2, 2}},
        {"one and a half", kFrame + kFrame / 2, 1.0f, {1, 2, 1, 2}},
        {"half time scale", kFrame, 0.5f, {0, 1, 0, 1}},
        {"stopped", kFrame, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Time time;
        time.SetTimeScale(c.scale);
        std::vector<int> got;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            time.Advance(c.frame);
            got.push_back(time.TakeFixedSteps());
        }
        EXPECT_EQ(got, c.steps) << c.what;
        // Taking clears what was owed, so a second call in the same frame yields nothing.
        EXPECT_EQ(time.TakeFixedSteps(), 0) << c.what; // taken once
    }
}

TEST(FixedStep, LongStall_IsBoundedAndNotCaughtUpLater)
{
    Time time;
    time.Advance(100 * kFrame);
    // 100 steps are owed but 8 are handed out and the other 92 are dropped. If they were kept, the
    // next frame would return 8 again instead of 1.
    EXPECT_EQ(time.TakeFixedSteps(), 8);
    time.Advance(kFrame);
    EXPECT_EQ(time.TakeFixedSteps(), 1);
}

TEST(FixedStep, SetFixedStep_KeepsAPositiveStep)
{
    Time time;
    time.SetFixedStep(kTicksPerSecond / 50);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
    // Zero and negative steps become one tick, since a step without length could never use up the
    // time owed.
    time.SetFixedStep(0);
    EXPECT_EQ(time.FixedStepTicks(), 1);
    time.SetFixedStep(-5);
    EXPECT_EQ(time.FixedStepTicks(), 1);
}

} // namespace
} // namespace platform

namespace platform {
namespace {

TEST(Ticks, FloatSecondsReadAsTheDecimalWritten)
{
    // 0.3f is 0.300000011920928955...; taken as it is it would be one tick over 18 frames.
    const std::vector<std::pair<float, Ticks>> cases = {
        {0.3f, 18 * kTicksPerSecond / 60}, {0.1f, 6 * kTicksPerSecond / 60}, {0.5f, 30 * kTicksPerSecond / 60},
        {1.7f, 102 * kTicksPerSecond / 60}, {0.0f, 0}};
    // A float argument takes its own overload. For 0.3f the expected value is 18 * 1,000,000 =
    // 18,000,000 ticks.
    for (const auto& [seconds, ticks] : cases) EXPECT_EQ(SecondsToTicks(seconds), ticks) << seconds;
    // The cast selects the double overload, which keeps the float's error: about 18,000,000.7
    // ticks, rounded up to 18,000,001.
    EXPECT_GT(SecondsToTicks(static_cast<double>(0.3f)), 18 * kTicksPerSecond / 60);
}

} // namespace
} // namespace platform
