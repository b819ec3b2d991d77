/*
 * Checks the easing functions and the keyed AnimationCurve by sampling them at chosen times. One
 * suite runs over the list from AllEases for the properties the named eases share; two tables then
 * pin single values against their formulas and the symmetry inside a family. The curve tests cover
 * straight and smooth segments, key order and the values outside the keys. Nothing is shared
 * between tests, and there is no engine or clock involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "tween/Ease.h"

namespace platform::testing {
namespace {

// --- Named eases -----------------------------------------------------------------------------

class EveryEase : public ::testing::TestWithParam<Ease> {};

// Compared without tolerance, so that a value driven to t = 1 lands on its target and not a
// rounding error beside it.
TEST_P(EveryEase, StartsAtZeroAndEndsAtOneExactly)
{
    EXPECT_EQ(EaseValue(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(GetParam(), 1.0f), 1.0f);
}

// The bound of 0.01 leaves room for steep but correct formulas. InExpo starts near 2^-10, about
// 0.001, and InCirc at 1 - 1e-5 is still about 0.0045 below 1.
TEST_P(EveryEase, HasNoJumpNextToItsEnds)
{
    // The exact ends must not hide a formula that is far off just inside them.
    EXPECT_NEAR(EaseValue(GetParam(), 1e-5f), 0.0f, 0.01f);
    EXPECT_NEAR(EaseValue(GetParam(), 1.0f - 1e-5f), 1.0f, 0.01f);
}

TEST_P(EveryEase, StaysFiniteAcrossTheRange)
{
    // t is worked out from the index and not summed up, so the last sample is exactly 1.
    for (int i = 0; i <= 100; ++i) EXPECT_TRUE(std::isfinite(EaseValue(GetParam(), static_cast<float>(i) / 100.0f)));
}

// The ease names become test names, so they have to be unique and made of letters, digits or
// underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const ::testing::TestParamInfo<Ease>& info) { return std::string(EaseName(info.param)); });

TEST(Eases, ListsEveryNamedEaseOnceWithItsName)
{
    const auto& all = AllEases();
    // A new ease changes this count, which is a reminder to give it a name and a row in the tables
    // below.
    EXPECT_EQ(all.size(), 35u); // linear, ten families of three, four flashes
    EXPECT_STREQ(EaseName(Ease::Linear), "Linear");
    EXPECT_STREQ(EaseName(Ease::InOutFlash), "InOutFlash");
    EXPECT_STREQ(EaseName(Ease::OutQuad), "OutQuad");
}

// A sample of one ease: at time t it must give the expected value.
struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

class EaseMidpoints : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EaseMidpoints, MatchItsFormula)
{
    const Midpoint& m = GetParam();
    EXPECT_NEAR(EaseValue(m.ease, m.t), m.expected, 1e-5f) << EaseName(m.ease) << " at " << m.t;
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseMidpoints,
                         ::testing::Values(Midpoint{Ease::Linear, 0.3f, 0.3f},
                                           Midpoint{Ease::InQuad, 0.5f, 0.25f},
                                           Midpoint{Ease::OutQuad, 0.5f, 0.75f},
                                           Midpoint{Ease::InOutQuad, 0.25f, 0.125f},
                                           Midpoint{Ease::InCubic, 0.5f, 0.125f},
                                           Midpoint{Ease::OutCubic, 0.5f, 0.875f},
                                           Midpoint{Ease::InQuart, 0.5f, 0.0625f},
                                           Midpoint{Ease::InQuint, 0.5f, 0.03125f},
                                           Midpoint{Ease::OutSine, 1.0f / 3.0f, 0.5f},
                                           Midpoint{Ease::InSine, 2.0f / 3.0f, 0.5f},
                                           Midpoint{Ease::InExpo, 0.5f, 0.03125f},
                                           Midpoint{Ease::InCirc, 0.5f, 0.1339746f},
                                           Midpoint{Ease::InBack, 0.5f, -0.0876975f}, // dips below 0
                                           Midpoint{Ease::OutBack, 0.5f, 1.0876975f}, // overshoots 1
                                           Midpoint{Ease::OutBounce, 0.5f, 0.765625f},
                                           Midpoint{Ease::OutBounce, 1.0f / 2.75f, 1.0f}, // first landing
                                           Midpoint{Ease::OutElastic, 0.075f, 1.0f},
                                           Midpoint{Ease::Flash, 0.25f, 0.25f},
                                           Midpoint{Ease::Flash, 0.125f, 0.125f - 1.0f / (4.0f * 3.14159265f)}));

// Each family's In and Out are mirror images, and its InOut passes the middle at one half.
struct Family {
    Ease in;
    Ease out;
    Ease inOut;
};

class EaseFamilies : public ::testing::TestWithParam<Family> {};

// Out(t) must equal 1 - In(1 - t): for Quad at 0.25 that is 1 - 0.75^2 = 0.4375. InOut is checked
// against itself, turned about the point (0.5, 0.5).
TEST_P(EaseFamilies, OutMirrorsInAndInOutCrossesTheMiddle)
{
    const Family& f = GetParam();
    // The ends are left out, as they are tested exactly for each ease above.
    for (int i = 1; i < 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 1e-5f) << EaseName(f.out) << " at " << t;
        EXPECT_NEAR(EaseValue(f.inOut, 1.0f - t), 1.0f - EaseValue(f.inOut, t), 1e-5f)
            << EaseName(f.inOut) << " at " << t;
    }
    EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f);
}

// Linear and the plain Flash have no In and Out partners, so they have no row here.
INSTANTIATE_TEST_SUITE_P(Eases, EaseFamilies,
                         ::testing::Values(Family{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                                           Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                                           Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                                           Family{Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
                                           Family{Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
                                           Family{Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                                           Family{Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
                                           Family{Ease::InBack, Ease::OutBack, Ease::InOutBack},
                                           Family{Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
                                           Family{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
                                           Family{Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             // The InOut ease occurs in one row only, which keeps the test names
                             // distinct.
                             return std::string(EaseName(info.param.inOut));
                         });

// Back and Elastic may turn round on their way, but the four flashes may only slow down or stand.
TEST(Eases, FlashNeverRunsBackwards)
{
    for (Ease ease : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        float previous = 0.0f;
        for (int i = 1; i <= 200; ++i) {
            const float value = EaseValue(ease, static_cast<float>(i) / 200.0f);
            // The small allowance covers float noise where the curve is almost flat and
            // neighbouring samples nearly coincide.
            EXPECT_GE(value, previous - 1e-6f) << EaseName(ease) << " at step " << i;
            previous = value;
        }
    }
}

// --- AnimationCurve --------------------------------------------------------------------------

TEST(AnimationCurves, ALineReadsItsStraightValues)
{
    const AnimationCurve line = AnimationCurve::Line(0.0f, 0.0f, 1.0f, 2.0f);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
}

TEST(AnimationCurves, FlatTangentsGiveASmoothStep)
{
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f); // 3t^2 - 2t^3
}

TEST(AnimationCurves, TangentsScaleWithTheSegment)
{
    // A line from (0, 0) to (2, 4) has slope 2; the Hermite segment must reproduce it exactly.
    const AnimationCurve line = AnimationCurve::Line(0.0f, 0.0f, 2.0f, 4.0f);
    // Slopes are per unit of time, so they must be multiplied by the segment length, here 2. A
    // quarter of the way in, the end value contributes 0.15625 * 4 = 0.625 and the two tangents
    // 0.09375 * 2 * 2 = 0.375, together 1. Without the length the sum would be 0.8125. A segment
    // of length 1 cannot show this mistake.
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
}

TEST(AnimationCurves, HoldsItsEndValuesOutsideItsKeys)
{
    // Outside the keys the curve holds the nearest end value and does not extrapolate.
    const AnimationCurve curve({{0.2f, 1.0f}, {0.8f, 3.0f}});
    EXPECT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.2f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.8f), 3.0f);
    EXPECT_EQ(curve.Evaluate(5.0f), 3.0f);
}

TEST(AnimationCurves, KeepsKeysInTimeOrderAndReplacesAKeyAtTheSameTime)
{
    AnimationCurve curve;
    // A curve without keys reads 0.
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    curve.AddKey({1.0f, 1.0f});
    curve.AddKey({0.0f, 0.0f});
    curve.AddKey({0.5f, 7.0f});
    // Same time as the key before, so the 7 is replaced by 2 and three keys remain. Two keys at
    // one time would form a segment of zero length.
    curve.AddKey({0.5f, 2.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].value, 2.0f);
    EXPECT_EQ(curve.Keys()[2].time, 1.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 2.0f);
}

TEST(AnimationCurves, PassesThroughEveryKey)
{
    // The middle key has different slopes on its two sides, -1 and 2. They shape the segments
    // around it but must not move the value at the key itself.
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 3.0f}, {0.4f, 1.2f, -1.0f, 2.0f}, {1.0f, 1.0f, 0.5f, 0.0f}});
    for (const Keyframe& key : curve.Keys()) EXPECT_NEAR(curve.Evaluate(key.time), key.value, 1e-6f);
}

} // namespace
} // namespace platform::testing
