/*
 * Turns floating-point numbers and text into the 64-bit words the hash state is fed with, and
 * mixes that state into the final number.
 */
#include "hash/StateHasher.h"

#include <bit>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace platform {

void StateHasher::Add(float value)
{
    // Not a no-op: -0 compares equal to 0, so this clears its sign bit.
    if (value == 0.0f) value = 0.0f;
    if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
    Word(std::bit_cast<uint32_t>(value));
}

void StateHasher::Add(double value)
{
    if (value == 0.0) value = 0.0;
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
    Word(std::bit_cast<uint64_t>(value));
}

void StateHasher::Add(std::string_view text)
{
    Word(text.size());
    for (size_t at = 0; at < text.size(); at += 8) {
        uint64_t word = 0;
        for (size_t i = 0; i < 8 && at + i < text.size(); ++i) {
            // The cast to uint8_t stops a negative char from spreading sign bits over the word.
            // "ab" gives the length 2, then 0x6261.
            word |= uint64_t{static_cast<uint8_t>(text[at + i])} << (8 * i);
        }
        Word(word);
    }
}

// Works on a copy, so more can be added after reading.
uint64_t StateHasher::Value() const
{
    uint64_t x = _state;
    x ^= x >> 33;
    x *= kPrime2;
    x ^= x >> 29;
    x *= 0x165667B19E3779F9ull;
    x ^= x >> 32;
    return x;
}

std::string FormatStateHash(uint64_t hash)
{
    return fmt::format("{:016x}", hash);
}

} // namespace platform
