#pragma once
// Number formatters of the UI library (invariant culture: '.' for decimals, ',' for groups).
//   FormatCash        - money in compact form: 999, 1,000, 1.25K, 123.5M, 12.3B, 2BB, 25AA
//   ToDistanceString  - metres below 1000 ("999m"), kilometres with two decimals above ("1.00km")
//   FormatDecimal     - the rounding both rest on: half away from zero on decimal digits

#include <string>

namespace Sendrik::Extensions {

std::string FormatCash(double value);
std::string ToDistanceString(float value);

struct DecimalFormat {
    int significantDigits = 0; // digits kept before rounding (15 for a double, 7 for a float); 0: exact
    int maxDecimals = 0;       // digits after the point at most ('#' placeholders and '0's)
    int minDecimals = 0;       // digits after the point at least ('0' placeholders)
    bool grouping = false;     // ',' between thousands
};

// Rounds half away from zero at maxDecimals (printf rounds exact binary ties to even).
std::string FormatDecimal(double value, const DecimalFormat& format);

} // namespace Sendrik::Extensions
