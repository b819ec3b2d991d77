#pragma once
// The state hash: one 64-bit number for a run's whole state, equal between two runs exactly
// when what they fed in was equal (the determinism checks, --hash, a replay's trail).
//   StateHasher     - a 64-bit hash fed 64-bit words in a fixed order
//   FormatStateHash - the hash as 16 lower-case hexadecimal digits
//
// The hash, so that any build can compute it again: the state starts at 0x27D4EB2F165667C5;
// each word w turns it into rotl(state ^ (w * P2), 31) * P1, with P1 = 0x9E3779B185EBCA87 and
// P2 = 0xC2B2AE3D27D4EB4F; the value read out is the state after xor-shift-multiply
// mixing (x ^= x >> 33; x *= P2; x ^= x >> 29; x *= 0x165667B19E3779F9; x ^= x >> 32).
// Values go in as words, so the hash is the same on every build of the same code: integers
// widened to 64 bits (signed ones sign-extended), bool as 0 or 1, floats and doubles by their
// bits (a float's 32 in the low half) with -0 read as 0 and every NaN as the one quiet NaN
// (they compare alike, so they hash alike), text as its length and then its bytes, eight to a
// word little-endian, the last word padded with zeros (so "ab" + "c" and "a" + "bc" differ).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class StateHasher {
public:
    void Add(bool value) { Word(value ? 1 : 0); }
    template <std::integral I>
    void Add(I value)
    {
        Word(static_cast<uint64_t>(static_cast<std::conditional_t<std::is_signed_v<I>, int64_t, uint64_t>>(value)));
    }
    void Add(float value);
    void Add(double value);
    void Add(std::string_view text);
    void Add(const std::string& text) { Add(std::string_view(text)); }
    void Add(const char* text) { Add(std::string_view(text)); }
    void Add(const glm::vec2& v) { Add(v.x), Add(v.y); }
    void Add(const glm::vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const glm::vec4& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
    void Add(const glm::quat& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }

    uint64_t Value() const;

private:
    static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
    static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

    void Word(uint64_t word)
    {
        const uint64_t mixed = _state ^ (word * kPrime2);
        _state = ((mixed << 31) | (mixed >> 33)) * kPrime1;
    }

    uint64_t _state = 0x27D4EB2F165667C5ull;
};

std::string FormatStateHash(uint64_t hash);

} // namespace platform
