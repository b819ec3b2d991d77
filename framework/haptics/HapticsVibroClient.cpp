/*
 * Maps a VibroType to a preset of the haptics library and plays it through the current engine.
 * VibroManager runs Init when it takes the client, before it forwards a Call. The enabled flag
 * stops playback only; debug logging goes on either way.
 */
#include <fmt/format.h>

#include "engine/Engine.h"
#include "framework/haptics/VibroClient.h"

namespace Tovrin {

// Writes `preset` only when it returns true.
bool HapticsVibroClient::PresetFor(VibroType type, platform::HapticPreset& preset)
{
    using platform::HapticPreset;
    switch (type) {
    case VibroType::ImpactSoft: preset = HapticPreset::SoftImpact; return true;
    case VibroType::ImpactLight: preset = HapticPreset::LightImpact; return true;
    case VibroType::ImpactMedium: preset = HapticPreset::MediumImpact; return true;
    case VibroType::ImpactHeavy: preset = HapticPreset::HeavyImpact; return true;
    case VibroType::ImpactRigid: preset = HapticPreset::RigidImpact; return true;
    case VibroType::NotificationSuccess: preset = HapticPreset::Success; return true;
    case VibroType::NotificationWarning: preset = HapticPreset::Warning; return true;
    case VibroType::NotificationError: preset = HapticPreset::Failure; return true;
    case VibroType::Selection: preset = HapticPreset::Selection; return true;
    }
    // Reached by a value cast from outside the enumeration, such as static_cast<VibroType>(9).
    return false;
}

void HapticsVibroClient::Init()
{
    platform::Engine& engine = *platform::Engine::Current();
    engine.GetHaptics().Initialise();
    engine.GetLog().Info("Tovrin -> Vibration -> HapticsVibroClient -> Haptic initialized.");
}

void HapticsVibroClient::Call(VibroType vibroType)
{
    platform::Engine& engine = *platform::Engine::Current();
    std::string_view prefix;
    if (_enabled) {
        platform::HapticPreset preset;
        // `preset` starts uninitialised, so Play has to stay behind this check.
        if (PresetFor(vibroType, preset)) engine.GetHaptics().Play(preset, engine.GetTime().FrameCount());
        prefix = "Tovrin -> Vibration -> HapticsVibroClient -> Haptic feedback '";
    } else {
        prefix = "Tovrin -> Vibration -> HapticsVibroClient -> Haptic disabled '";
    }
    // Both prefixes end in an opening quote and the format adds the closing one: "... Haptic
    // disabled 'Selection'". A type outside the enumeration has an empty name and logs ''.
    if (_debugMode) engine.GetLog().Info(fmt::format("{}{}'", prefix, VibroTypeName(vibroType)));
}

} // namespace Tovrin
