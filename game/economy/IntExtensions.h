#pragma once
// Whole numbers in the short form the wallet counter shows.
//   ToStringWithAbbreviations - 999, 1.0k, 1.5k, 1000.0k, 2.5m, 2.1b; below 1000 (0 and every
//                               negative amount included) the plain decimal integer
//
// From 1000 up the number is divided by 1000, 1,000,000 or 1,000,000,000 in single precision
// and written with exactly one decimal, rounded to the nearest tenth (halves away from zero),
// followed by a lower-case "k", "m" or "b". The float is read to its 7 significant digits
// before rounding, as a float's text is, so 1050 gives 1.1k although 1.05f lies just below.
// The point is always '.'; the zones' price labels use plain integers instead.

#include <string>

namespace Game::IntExtensions {

std::string ToStringWithAbbreviations(int number);

} // namespace Game::IntExtensions
