/*
 * Checks how numbers become display text: amounts shortened with a suffix, distances in metres or
 * kilometres, and decimals with a chosen digit count. The first two run through tables of input
 * and expected text, with the input added to a failure message. The expectations gather where a
 * value changes band and where a tie must go one way.
 */
#include <gtest/gtest.h>

#include "ui_library/extensions/FloatExtensions.h"

namespace {

using namespace Sendrik::Extensions;

TEST(FormatCash, PicksTheBandAndRoundsHalfAwayFromZero)
{
    // The band is picked before rounding: 999999 stays in thousands and reads 1000K, not 1M. A
    // negative amount gets no suffix.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {999.6, "1,000"}, // rounded in the last row, without a suffix
        {1000, "1K"},
        {1125, "1.13K"}, // an exact binary tie rounds away from zero
        {1250, "1.25K"},
        {99999, "100K"},
        {150000, "150K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {123456789, "123.5M"},
        {5000000000, "5B"},
        {12345678901, "12.3B"},
        {2e12, "2BB"},
        {3e15, "3AA"},
        {2.5e16, "25AA"},
        {-5000, "-5,000"},
        {-0.4, "0"},
        {1234567.0, "1.23M"},
        {1005, "1.01K"}, // 1.005 is not exact in binary; 15 digits make it a tie first
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatCash(value), text) << value;
}

TEST(ToDistanceString, MetresBelowAThousandKilometresAbove)
{
    // 999.6 likewise stays in metres and reads 1000m. 1005 m is 1.005 km, which binary holds
    // slightly below the tie, so it gives 1.00km where FormatCash gives 1.01K.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0m"}, {999.4f, "999m"}, {999.6f, "1000m"}, {1000.0f, "1.00km"}, {12346.0f, "12.35km"}, {1005.0f, "1.00km"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ToDistanceString(value), text) << value;
}

TEST(FormatDecimal, ExactDigitsRoundTiesAwayAndNearTiesByTheirValue)
{
    EXPECT_EQ(FormatDecimal(1.125, {0, 2, 2, false}), "1.13");
    EXPECT_EQ(FormatDecimal(2.675, {0, 2, 2, false}), "2.67"); // 2.67499999... in binary
    EXPECT_EQ(FormatDecimal(-1.125, {0, 2, 2, false}), "-1.13");
    EXPECT_EQ(FormatDecimal(9.995, {0, 2, 2, false}), "9.99");
    EXPECT_EQ(FormatDecimal(9.9951, {0, 2, 2, false}), "10.00");
    EXPECT_EQ(FormatDecimal(1234567.891, {15, 0, 0, true}), "1,234,568");
}

} // namespace
