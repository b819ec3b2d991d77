/*
 * Draws repeatable random numbers from 256 bits of state with a xoshiro256** generator. NextU32 is
 * the one step that advances the state; ranges, points and rotations are built on its draws. The
 * order and number of calls therefore shape the results: one extra draw shifts what follows.
 */
#include "random/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "hash/StateHasher.h"

namespace platform {

namespace {

uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void Random::Seed(uint64_t seed)
{
    // SplitMix moves the seed on by reference, so the four words come from different inputs and
    // can't all be zero, a state xoshiro would never leave.
    for (uint64_t& s : _state) s = SplitMix(seed);
}

uint32_t Random::NextU32()
{
    // xoshiro256**
    const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int min, int max)
{
    if (max <= min) return min;
    // Widened first, since INT_MIN to INT_MAX overflows an int. For a span of 10 the limit is
    // 4294967290, and the six draws from there up are redrawn.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = NextU32();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max)
{
    // Dividing by 2^32 - 1 lets the largest draw give exactly 1, so max can come out.
    const double unit = static_cast<double>(NextU32()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

glm::vec3 Random::InsideUnitSphere()
{
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere()
{
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        const float length = glm::length(p);
        // Too near the centre, the division would magnify rounding or divide by zero.
        if (length > 1e-4f) return p / length;
    }
}

glm::quat Random::Rotation()
{
    // Shoemake's method: uniform on the unit quaternion sphere.
    const double u1 = Range(0.0f, 1.0f);
    const double u2 = Range(0.0f, 1.0f) * 2.0 * M_PI;
    const double u3 = Range(0.0f, 1.0f) * 2.0 * M_PI;
    const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(static_cast<float>(b * std::cos(u3)), static_cast<float>(a * std::sin(u2)),
                                    static_cast<float>(a * std::cos(u2)), static_cast<float>(b * std::sin(u3))));
}

void Random::HashState(StateHasher& hasher) const
{
    for (const uint64_t word : _state) hasher.Add(word);
}

} // namespace platform
