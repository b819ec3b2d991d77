/*
 * Turns numbers into text by rounding their decimal digits as characters. FormatDecimal gets the
 * digits and point position from DecimalDigits, rounds and trims them, then adds grouping and
 * sign. FormatCash and ToDistanceString only choose a scale, a precision and a suffix before
 * handing over to it.
 */
#include "ui_library/extensions/FloatExtensions.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Sendrik::Extensions {

namespace {

// The decimal digits of |value| and where the point goes: value = 0.DIGITS × 10^pointPosition.
struct Digits {
    std::string digits;
    int pointPosition = 0;
};

// Expects a finite, non-negative magnitude. For 1234.5 at 7 significant digits the text is
// 1.234500e+03, which gives the digits 1234500 and point position 4.
Digits DecimalDigits(double magnitude, int significantDigits)
{
    Digits result;
    if (magnitude == 0.0) {
        result.digits = "0";
        result.pointPosition = 1;
        return result;
    }
    if (significantDigits > 0) {
        // Correctly rounded to that many significant digits first, as the format's precision says.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, magnitude);
        const std::string text(buffer);
        const size_t e = text.find('e');
        for (size_t i = 0; i < e; ++i) {
            if (text[i] != '.') result.digits += text[i];
        }
        // The exponent counts from after the first digit, while pointPosition counts from before
        // it, hence the added 1.
        result.pointPosition = std::atoi(text.c_str() + e + 1) + 1;
        return result;
    }
    // Exact: glibc prints the binary value's full decimal expansion.
    char buffer[512];
    // The largest double has 309 integer digits, so with the point and 60 decimals it still fits
    // the buffer.
    std::snprintf(buffer, sizeof buffer, "%.60f", magnitude);
    const std::string text(buffer);
    const size_t point = text.find('.');
    result.digits = text.substr(0, point) + text.substr(point + 1);
    result.pointPosition = static_cast<int>(point);
    return result;
}

// Takes bare digits without a sign. A comma follows a digit when the number of digits left is a
// non-zero multiple of three: 1234567 becomes 1,234,567.
std::string Group(const std::string& integer)
{
    std::string grouped;
    const size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        grouped += integer[i];
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) grouped += ',';
    }
    return grouped;
}

} // namespace

std::string FormatDecimal(double value, const DecimalFormat& format)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const bool negative = std::signbit(value);
    Digits d = DecimalDigits(std::fabs(value), format.significantDigits);

    // Lay the digits out so that the point sits after `integerLength` of them.
    std::string digits = d.digits;
    int integerLength = d.pointPosition;
    // Values below 0.1 and up to 1 need leading zeros: 0.00123 arrives as 123... with point
    // position -2, gets three zeros in front and reads 0.00123.
    if (integerLength <= 0) {
        digits.insert(0, static_cast<size_t>(1 - integerLength), '0');
        integerLength = 1;
    }
    const size_t keep = static_cast<size_t>(integerLength + format.maxDecimals);
    // Pads with zeros so that the digit deciding the rounding, at index keep, exists.
    if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');

    // Half away from zero on the decimal digits.
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    // Carries leftwards through nines. For 999.5 without decimals, 999 turns into 000, a 1 goes in
    // front, and the integer part grows to four digits.
    if (roundUp) {
        size_t i = keep;
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++integerLength;
            }
        }
    }

    std::string integer = digits.substr(0, static_cast<size_t>(integerLength));
    std::string fraction = digits.substr(static_cast<size_t>(integerLength));
    const size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
    // Drops trailing zeros down to minDecimals: 1.50 becomes 1.5 with a minimum of 0 but stays
    // 1.50 with 2.
    while (fraction.size() > static_cast<size_t>(format.minDecimals) && !fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }

    std::string text = format.grouping ? Group(integer) : integer;
    if (!fraction.empty()) text += "." + fraction;
    // The sign is dropped when the result rounds to zero, so -0.4 without decimals gives 0, not
    // -0.
    const bool isZero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    return negative && !isZero ? "-" + text : text;
}

std::string FormatCash(double value)
{
    struct Band {
        double atLeast;
        double divisor;
        int decimals;
        const char* suffix;
    };
    // Ordered from largest to smallest, since the first band reached wins. Each unit has two
    // bands, the upper with one decimal fewer: 1250 gives 1.25K and 123456 gives 123.5K.
    static constexpr std::array<Band, 10> bands = {{
        {1e16, 1e15, 1, "AA"},
        {1e15, 1e15, 2, "AA"},
        {1e13, 1e12, 1, "BB"},
        {1e12, 1e12, 2, "BB"},
        {1e10, 1e9, 1, "B"},
        {1e9, 1e9, 2, "B"},
        {1e8, 1e6, 1, "M"},
        {1e6, 1e6, 2, "M"},
        {1e5, 1e3, 1, "K"},
        {1e3, 1e3, 2, "K"},
    }};
    constexpr int kDoublePrecision = 15;
    for (const Band& band : bands) {
        if (value >= band.atLeast) {
            // Fifteen digits remove the binary error of the division: 1005 / 1000 is stored just
            // below 1.005, yet still gives 1.01K.
            return FormatDecimal(value / band.divisor, {kDoublePrecision, band.decimals, 0, false}) + band.suffix;
        }
    }
    // Negative amounts match no band and end here in full: -1500 gives -1,500.
    return FormatDecimal(value, {kDoublePrecision, 0, 0, true});
}

std::string ToDistanceString(float value)
{
    constexpr int kFloatPrecision = 7;
    if (value < 1000.0f) return FormatDecimal(value, {kFloatPrecision, 0, 0, false}) + "m";
    // Rounds the exact float quotient: 1005 / 1000 is stored just below 1.005, so it gives 1.00km.
    return FormatDecimal(value / 1000.0f, {0, 2, 2, false}) + "km";
}

} // namespace Sendrik::Extensions
