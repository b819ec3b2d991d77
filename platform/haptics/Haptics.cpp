/*
 * Records played presets in a bounded queue with a running total, and maps each preset to its name
 * and vibration pattern through fixed tables. Nothing here makes a device vibrate.
 */
#include "haptics/Haptics.h"

#include <array>

namespace platform {

std::string_view HapticPresetName(HapticPreset preset)
{
    // Indexed by the enum's value, so the names must stay in HapticPreset's order and a new preset
    // needs its entry here.
    static constexpr std::array<std::string_view, 9> names = {
        "SoftImpact", "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact", "Success", "Warning", "Failure", "Selection"};
    return names[static_cast<size_t>(preset)];
}

void Haptics::Play(HapticPreset preset, int64_t frame)
{
    _played.push_back({preset, frame});
    // After 1025 plays the queue holds the last 1024, while the count says 1025.
    if (_played.size() > kKept) _played.pop_front();
    ++_playedCount;
}

std::span<const int> Haptics::Pattern(HapticPreset preset)
{
    // Impacts are single pulses from soft to rigid; notifications are rhythms a hand can tell apart.
    static constexpr int soft[] = {10};
    // The arrays are static because the returned span only points at them.
    static constexpr int light[] = {15};
    static constexpr int medium[] = {25};
    static constexpr int heavy[] = {40};
    static constexpr int rigid[] = {8, 20, 8};
    static constexpr int success[] = {20, 60, 40};
    static constexpr int warning[] = {40, 80, 40};
    // Buzz 50 ms, pause 50, buzz 50, pause 50, buzz 80: three pulses in 280 ms.
    static constexpr int failure[] = {50, 50, 50, 50, 80};
    static constexpr int selection[] = {5};
    switch (preset) {
    case HapticPreset::SoftImpact: return soft;
    case HapticPreset::LightImpact: return light;
    case HapticPreset::MediumImpact: return medium;
    case HapticPreset::HeavyImpact: return heavy;
    case HapticPreset::RigidImpact: return rigid;
    case HapticPreset::Success: return success;
    case HapticPreset::Warning: return warning;
    case HapticPreset::Failure: return failure;
    case HapticPreset::Selection: return selection;
    }
    return soft;
}

} // namespace platform
