/*
 * Shortens a number by finding the first size it reaches in a table and formatting the quotient
 * with one decimal and a suffix.
 */
#include "game/economy/IntExtensions.h"

#include <array>

#include "ui_library/extensions/FloatExtensions.h"

namespace Game::IntExtensions {

namespace {

struct Abbreviation {
    int from;      // the smallest number written this way
    float divisor; // applied in single precision
    const char* suffix;
};

// The order must stay largest first, because the loop takes the first entry that fits; with "k"
// first, 2,500,000 would come out as 2500.0k.
constexpr std::array<Abbreviation, 3> kAbbreviations{{
    {1'000'000'000, 1'000'000'000.0f, "b"},
    {1'000'000, 1'000'000.0f, "m"},
    {1'000, 1'000.0f, "k"},
}};

} // namespace

std::string ToStringWithAbbreviations(int number)
{
    for (const Abbreviation& abbreviation : kAbbreviations) {
        if (number < abbreviation.from) continue;
        // 999,999 is still below the "m" entry, so it becomes 999.999 and rounds to 1000.0k, not
        // 1.0m.
        const float scaled = static_cast<float>(number) / abbreviation.divisor;
        Sendrik::Extensions::DecimalFormat oneDecimal;
        oneDecimal.significantDigits = 7; // a float's digits
        oneDecimal.maxDecimals = 1;
        oneDecimal.minDecimals = 1;
        return Sendrik::Extensions::FormatDecimal(scaled, oneDecimal) + abbreviation.suffix;
    }
    return std::to_string(number);
}

} // namespace Game::IntExtensions
