#pragma once
// Sums of stored amounts (money, stars) that stop at the int range's ends instead of wrapping.
//   SaturatingAdd, SaturatingSubtract - a + b and a - b, held at INT_MIN and INT_MAX

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Game {

inline int SaturatingAdd(int a, int b)
{
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int SaturatingSubtract(int a, int b)
{
    const std::int64_t difference = std::int64_t{a} - b;
    return static_cast<int>(
        std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace Game
