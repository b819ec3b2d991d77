#pragma once
// The haptics library: plays preset vibration patterns.
//   HapticPreset  - the nine presets
//   HapticPulse   - one played preset and the frame it was played in
//   Haptics       - the recording back end (headless, tests, and the desktop, which has no
//                   vibration hardware): remembers every pulse; Pattern() gives each preset's
//                   vibration pattern for a back end that can vibrate

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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

    void Play(HapticPreset preset, int64_t frame);
    const std::vector<HapticPulse>& Played() const { return _played; }

    // Alternating vibrate and pause durations in milliseconds, starting with a vibration.
    static std::span<const int> Pattern(HapticPreset preset);

private:
    bool _initialised = false;
    std::vector<HapticPulse> _played;
};

} // namespace platform
