/*
 * Tests a seeded random generator by drawing long sequences and comparing them with what an even
 * spread should give. The statistical tests build generators with fixed seeds, so their counts and
 * averages repeat from run to run while the algorithm stays the same. Bounds are asserted on each
 * draw and stop the test at the first miss; bucket counts, extremes and means are judged after the
 * loop.
 */
#include <gtest/gtest.h>

#include <climits>
#include <glm/geometric.hpp>
#include <vector>

#include "random/Random.h"

namespace platform {
namespace {

// The tolerances below lean on this count: the smallest expected bucket is 10,000 with a usual
// scatter of about 95, well inside the 5% margin of 500. Fewer draws would bring chance failures
// closer.
constexpr int kDraws = 100'000;

TEST(Random, SameSeed_SameSequence_OtherSeedOther)
{
    Random a(42), b(42), c(43);
    std::vector<uint32_t> first, second, other;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextU32());
        second.push_back(b.NextU32());
        other.push_back(c.NextU32());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);

    // By now a has given 100 numbers; seeding again must drop that progress and restart at
    // first[0].
    a.Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), first[i]);
}

TEST(Random, SeedZero_StillRandom)
{
    Random random(0);
    const uint32_t x = random.NextU32();
    bool varies = false;
    for (int i = 0; i < 10; ++i) varies = varies || random.NextU32() != x;
    EXPECT_TRUE(varies);
}

TEST(Random, IntRange_ExcludesMax_ReachesEveryValue)
{
    struct Case {
        int min;
        int max;
    };
    for (const Case& c : std::vector<Case>{{0, 10}, {-5, 5}, {-3, -1}, {7, 8}, {0, 2}}) {
        Random random(7);
        // One bucket per allowed value, max left out: {-5, 5} gives ten, and a draw of -5 lands in
        // index 0.
        std::vector<int> counts(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < kDraws; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[static_cast<size_t>(v - c.min)];
        }
        const double expected = static_cast<double>(kDraws) / static_cast<double>(counts.size());
        for (int count : counts) EXPECT_NEAR(count, expected, expected * 0.05) << c.min << ".." << c.max;
    }
}

TEST(Random, IntRange_EmptyOrReversed_ReturnsMin)
{
    Random random;
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, IntRange_WholeIntSpan)
{
    // The width, INT_MAX - INT_MIN = 4294967295, does not fit in an int, so working it out in
    // signed arithmetic would overflow.
    Random random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRange_WithinBothBounds)
{
    struct Case {
        float min;
        float max;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 1.0f}, {-2.5f, 2.5f}, {10.0f, 10.5f}, {-1.0f, -0.25f}}) {
        Random random(11);
        // Starting from the opposite bounds lets the first draw replace both.
        float low = c.max, high = c.min;
        double sum = 0.0;
        for (int i = 0; i < kDraws; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            low = std::min(low, v);
            high = std::max(high, v);
            sum += v;
        }
        const float span = c.max - c.min;
        // About 100 of the 100,000 draws should fall in the lowest thousandth of the span, so
        // missing it entirely means the bound is not approached.
        EXPECT_LT(low - c.min, span * 0.001f);
        EXPECT_LT(c.max - high, span * 0.001f);
        EXPECT_NEAR(sum / kDraws, (c.min + c.max) / 2.0, span * 0.01);
    }
    Random random;
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
    const float v = random.Value();
    EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
}

TEST(Random, InsideUnitSphere_LengthAtMostOne_Centred)
{
    Random random(5);
    glm::vec3 sum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = random.InsideUnitSphere();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        sum += p;
    }
    // Opposite directions cancel in the sum, so a sampler that favours one side shows up as a mean
    // away from the origin.
    EXPECT_LT(glm::length(sum / static_cast<float>(kDraws)), 0.01f);
}

TEST(Random, OnUnitSphere_LengthOne_Centred)
{
    Random random(6);
    glm::vec3 sum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(p), 1.0f, 1e-5f);
        sum += p;
    }
    EXPECT_LT(glm::length(sum / static_cast<float>(kDraws)), 0.01f);
}

TEST(Random, Rotation_NormalisedAndSpread)
{
    Random random(8);
    glm::vec3 sum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        const glm::quat q = random.Rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        sum += q * glm::vec3(0.0f, 0.0f, 1.0f); // a uniform rotation sends a fixed axis anywhere
    }
    EXPECT_LT(glm::length(sum / static_cast<float>(kDraws)), 0.01f);
}

} // namespace
} // namespace platform
