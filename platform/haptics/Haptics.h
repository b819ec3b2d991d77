#pragma once
// The haptics library: plays preset vibration patterns.
//   HapticPreset  - the nine presets
//   HapticPulse   - one played preset and the frame it was played in
//   Haptics       - the recording back end (headless, tests, and the desktop, which has no
//                   vibration hardware): counts every pulse and remembers the last kKept, so a
//                   long run stays bounded; Pattern() gives each preset's vibration pattern for
//                   a back end that can vibrate

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>

namespace platform {

enum class HapticPreset { SoftImpact, LightImpact, MediumImpact, HeavyImpact, RigidImpact, Success, Warning, Failure, Selection };

std::string_view HapticPresetName(HapticPreset preset);

struct HapticPulse {
    HapticPreset preset;
    int64_t frame;
};

class Haptics {
public:
    void Initialise() { _initialised = true; }
    bool IsInitialised() const { return _initialised; }

    static constexpr size_t kKept = 1024;

    void Play(HapticPreset preset, int64_t frame);
    // The last kKept pulses, oldest first; PlayedCount() counts them all.
    const std::deque<HapticPulse>& Played() const { return _played; }
    int64_t PlayedCount() const { return _playedCount; }

    // Alternating vibrate and pause durations in milliseconds, starting with a vibration.
    static std::span<const int> Pattern(HapticPreset preset);

private:
    bool _initialised = false;
    std::deque<HapticPulse> _played;
    int64_t _playedCount = 0;
};

} // namespace platform
