// The wallet counter's short form: the thresholds, one decimal rounded to the nearest tenth,
// lower-case suffixes, and plain integers below 1000 (negative amounts included).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/economy/IntExtensions.h"

namespace Game::testing {
namespace {

TEST(IntExtensionsTest, ToStringWithAbbreviations_FollowsTheTable)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.0k"}, // always one decimal
        {1049, "1.0k"},
        {1050, "1.1k"}, // 1.05f lies below 1.05, but a float reads as 1.050000
        {1250, "1.3k"}, // halves away from zero, not to even
        {1500, "1.5k"},
        {1999, "2.0k"}, // rounded, not cut
        {12'345, "12.3k"},
        {999'949, "999.9k"},
        {999'999, "1000.0k"}, // rounding does not move it to the next suffix
        {1'000'000, "1.0m"},
        {2'500'000, "2.5m"},
        {999'999'999, "1000.0m"}, // the float of 999,999,999 is 1e9
        {1'000'000'000, "1.0b"},
        {INT_MAX, "2.1b"},
        {-1, "-1"},
        {-999, "-999"},
        {-5000, "-5000"}, // negative amounts are never abbreviated
        {-2'500'000, "-2500000"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntExtensions::ToStringWithAbbreviations(c.number), c.text) << c.number;
    }
}

} // namespace
} // namespace Game::testing
