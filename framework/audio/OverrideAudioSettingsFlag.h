#pragma once
// Which settings of its group a stream ignores.
//   OverrideAudioSettingsFlag - a flag set in one byte; members combine with | and &
//   HasFlag                   - whether a set holds a member
//
// The master layer is never ignored.

#include <cstdint>

namespace Tovrin {

enum class OverrideAudioSettingsFlag : uint8_t {
    None = 0,
    Volume = 1, // ignores the group's volume
    Mute = 2,   // ignores the group's mute flag
    Pause = 4,  // ignores the group's pause flag
    Pitch = 8,  // ignores the group's pitch
};

constexpr OverrideAudioSettingsFlag operator|(OverrideAudioSettingsFlag a, OverrideAudioSettingsFlag b)
{
    return static_cast<OverrideAudioSettingsFlag>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

constexpr OverrideAudioSettingsFlag operator&(OverrideAudioSettingsFlag a, OverrideAudioSettingsFlag b)
{
    return static_cast<OverrideAudioSettingsFlag>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}

constexpr bool HasFlag(OverrideAudioSettingsFlag flags, OverrideAudioSettingsFlag flag)
{
    return (flags & flag) == flag && flag != OverrideAudioSettingsFlag::None;
}

} // namespace Tovrin
