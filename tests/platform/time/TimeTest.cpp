/*
 * Checks the engine's clock, which counts in whole ticks so that sums stay exact over long runs.
 * Seconds are converted to ticks by rounding; Time::Advance bounds a frame, adds it to real time,
 * and adds the frame multiplied by the time scale to game time. TakeFixedSteps then turns the game
 * time gathered so far into a bounded number of fixed steps, so it belongs after Advance. Much of
 * the code is about the limits: NaN, infinity, negative values and sums that would pass the
 * largest tick must give a defined result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "time/Time.h"

namespace platform {
namespace {

// One frame at 60 Hz. A second is 60,000,000 ticks, so this is exactly 1,000,000.
constexpr Ticks kFrame = kTicksPerSecond / 60;

// A rate that did not divide the second would lose a fraction of a tick every frame, and the clock
// would drift.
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
    // The cases divided by the ticks per second are fractions of one tick: 0.4 goes to 0, 0.6 to 1
    // and 2.5 to 3. Negative seconds mirror this.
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
    // Dividing gives a double that may be slightly off; rounding on the way back restores the
    // exact tick.
    for (Ticks t : {Ticks{0}, Ticks{1}, kFrame, 7 * kTicksPerSecond + 3}) EXPECT_EQ(SecondsToTicks(TicksToSeconds(t)), t);
}

TEST(Clock, Advance_CountsFramesAndWholeTicks)
{
    Time time;
    EXPECT_EQ(time.FrameCount(), 0);
    for (int i = 0; i < 60; ++i) time.Advance(kFrame);

    EXPECT_EQ(time.FrameCount(), 60);
    EXPECT_EQ(time.GameTicks(), kTicksPerSecond);
    EXPECT_EQ(time.RealTicks(), kTicksPerSecond);
    EXPECT_DOUBLE_EQ(time.GameTime(), 1.0);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f / 60.0f);
}

// Ten frames are run for each scale. At 0.5 a frame adds 500,000 game ticks, while real time grows
// by the full 1,000,000 whatever the scale is.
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
        {100.0f, 100.0f, 100 * kFrame},                 // the largest
        {1e10f, 100.0f, 100 * kFrame},                  // above it clamps to it
        {std::numeric_limits<float>::infinity(), 100.0f, 100 * kFrame},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0}, // NaN stops instead of poisoning the clock
    };
    for (const Case& c : cases) {
        Time time;
        time.SetTimeScale(c.scale);
        EXPECT_FLOAT_EQ(time.TimeScale(), c.expectedScale);
        for (int i = 0; i < 10; ++i) time.Advance(kFrame);
        EXPECT_EQ(time.GameTicks(), 10 * c.gamePerFrame) << c.scale;
        EXPECT_EQ(time.RealTicks(), 10 * kFrame) << c.scale;
        EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(time.DeltaTime(), static_cast<float>(TicksToSeconds(c.gamePerFrame)));
    }
}

// Signed overflow would be undefined and, in practice, turn game time negative.
TEST(Clock, TicksNeverWrap_AHugeTimeScaleOrFrameIsBounded_SumsStopAtTheLargestTick)
{
    Time scaled;
    // Without the clamp a frame would be 1,000,000 x 1e10 = 1e16 ticks and the sum would pass the
    // 64-bit limit of about 9.2e18 after some 920 frames. Clamped to 100, two thousand frames stay
    // far below it and each must still move time on.
    scaled.SetTimeScale(1e10f);
    for (int i = 0; i < 2000; ++i) {
        const Ticks before = scaled.GameTicks();
        scaled.Advance(kFrame);
        ASSERT_GT(scaled.GameTicks(), before) << "frame " << i;
    }

    Time stalled;
    stalled.Advance(std::numeric_limits<Ticks>::max());
    EXPECT_EQ(stalled.RealTicks(), kMaxFrameTicks);
    stalled.Advance(-kFrame);
    EXPECT_EQ(stalled.RealTicks(), kMaxFrameTicks) << "a frame below 0 counts as 0";
    EXPECT_EQ(stalled.DeltaTime(), 0.0f);

    // The largest frame at the largest scale, until game time runs out of ticks.
    stalled.SetTimeScale(kMaxTimeScale);
    Ticks before = stalled.GameTicks();
    for (int i = 0; i < 500'000; ++i) { // 427,000 and some reach the end
        stalled.Advance(kMaxFrameTicks);
        // Equal is allowed, unlike in the loop above, because game time stands still once it has
        // reached the largest tick.
        ASSERT_GE(stalled.GameTicks(), before) << "frame " << i;
        before = stalled.GameTicks();
    }
    EXPECT_EQ(stalled.GameTicks(), std::numeric_limits<Ticks>::max());
    EXPECT_EQ(stalled.TakeFixedSteps(), Time::kMaxFixedStepsPerFrame) << "the fixed steps keep to their bound";
}

TEST(Ticks, FramesInSeconds_CountsWholeFrames_OrNoneWhenTheCountCannotBe)
{
    struct Case {
        double seconds;
        Ticks frame;
        std::optional<int64_t> frames;
    };
    // No value and 0 mean different things: 0 seconds is a valid count of no frames, while a
    // negative, NaN or endless time or a frame of 0 ticks has no count. The large cases sit on
    // both sides of the 64-bit limit: 1.5e11 s at one tick a frame is 9e18 and fits, 1.6e17 s at
    // 60 Hz is 9.6e18 and does not.
    const std::vector<Case> cases = {
        {1.5, kFrame, 90},
        {0.01, kFrame, 1}, // rounds to the nearest frame
        {0.0, kFrame, 0},
        {1.0, kTicksPerSecond / 30, 30},
        {36'000'000.0, kFrame, 2'160'000'000}, // more than an int holds
        {1.5e11, 1, 9'000'000'000'000'000'000}, // a frame of one tick
        {1.6e17, kFrame, std::nullopt}, // more than an int64 holds
        {-1.0, kFrame, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), kFrame, std::nullopt},
        {std::numeric_limits<double>::infinity(), kFrame, std::nullopt},
        {1.0, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FramesInSeconds(c.seconds, c.frame), c.frames) << c.seconds << " s";
}

TEST(Ticks, SecondsToTicks_StopsAtTheLargestTickEitherWay)
{
    constexpr Ticks kLargest = std::numeric_limits<Ticks>::max();
    EXPECT_EQ(SecondsToTicks(1e30), kLargest);
    // The lower bound is the negated maximum and not the type's minimum, so a result can be
    // negated without overflow.
    EXPECT_EQ(SecondsToTicks(-1e30), -kLargest);
    EXPECT_EQ(SecondsToTicks(std::numeric_limits<float>::infinity()), kLargest);
    EXPECT_EQ(SecondsToTicks(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(SecondsToTicks(1e11), 6'000'000'000'000'000'000);
}

// One tick at a third of the speed is 0.33 and rounds to 0; two ticks are 0.67 and round to 1.
TEST(Clock, TimeScale_RoundsEachFrameToWholeTicks)
{
    Time time;
    time.SetTimeScale(1.0f / 3.0f);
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
    // Frames of one and a half steps show the remainder: 1.5 gives 1 and keeps 0.5, then 0.5 + 1.5
    // gives 2. At the largest scale a frame is worth 100 steps; 8 are run and 92 dropped.
    const std::vector<Case> cases = {
        {"same rate", kFrame, 1.0f, {1, 1, 1}},
        {"half rate frames", 2 * kFrame, 1.0f, {2, 2}},
        {"one and a half", kFrame + kFrame / 2, 1.0f, {1, 2, 1, 2}},
        {"half time scale", kFrame, 0.5f, {0, 1, 0, 1}},
        {"stopped", kFrame, 0.0f, {0, 0, 0}},
        {"largest time scale: capped, the rest dropped", kFrame, kMaxTimeScale, {8, 8, 8}},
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
        EXPECT_EQ(time.TakeFixedSteps(), 0) << c.what; // taken once
    }
}

// If the 92 steps over the bound were kept, the next ordinary frame would give 8 again instead of
// 1, and a slow game would fall further behind.
TEST(FixedStep, LongStall_IsBoundedAndNotCaughtUpLater)
{
    Time time;
    time.Advance(100 * kFrame);
    EXPECT_EQ(time.TakeFixedSteps(), 8);
    time.Advance(kFrame);
    EXPECT_EQ(time.TakeFixedSteps(), 1);
}

// Zero and negative steps become one tick, since a step of 0 would fit into any time without end.
TEST(FixedStep, SetFixedStep_KeepsAPositiveStep)
{
    Time time;
    time.SetFixedStep(kTicksPerSecond / 50);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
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
    // Passing a float picks the conversion that reads it as its short decimal, so 1.7f is exactly
    // 102 frames.
    for (const auto& [seconds, ticks] : cases) EXPECT_EQ(SecondsToTicks(seconds), ticks) << seconds;
    // The cast selects the double conversion, which takes the value as it is: 0.3f is then about
    // 18,000,000.7 ticks and rounds to one above 18 frames.
    EXPECT_GT(SecondsToTicks(static_cast<double>(0.3f)), 18 * kTicksPerSecond / 60);
}

} // namespace
} // namespace platform
