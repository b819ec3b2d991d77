/*
 * Maps a VibroType to a haptic preset and plays it on the world handed over at Init, so Init has
 * to come before the first Call. The enabled flag gates only the playback: with debug mode on, a
 * disabled client still logs each request.
 */
#include <stdexcept>

#include <fmt/format.h>

#include "core/World.h"
#include "framework/haptics/VibroClient.h"
#include "log/Log.h"
#include "time/Time.h"

namespace Tovrin {

bool HapticsVibroClient::PresetFor(VibroType type, platform::HapticPreset& preset)
{
    using platform::HapticPreset;
    // There is no default case, so a compiler that checks enum switches can point out a new member
    // without a preset. A value outside the list falls through to false and leaves preset
    // unwritten.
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
    return false;
}

void HapticsVibroClient::Init(platform::World& world)
{
    _world = &world;
    world.GetHaptics().Initialise();
    world.GetLog().Info("Tovrin -> Vibration -> HapticsVibroClient -> Haptic initialized.");
}

void HapticsVibroClient::Call(VibroType vibroType)
{
    if (!_world) throw std::logic_error("HapticsVibroClient: Call before Init; the vibration manager initialises its client.");
    platform::World& world = *_world;
    std::string_view prefix;
    if (_enabled) {
        // Left uninitialised and read only after PresetFor returns true. A type without a preset
        // plays nothing but still reaches the debug line, with an empty name between the quotes.
        platform::HapticPreset preset;
        if (PresetFor(vibroType, preset)) world.GetHaptics().Play(preset, world.GetTime().FrameCount());
        prefix = "Tovrin -> Vibration -> HapticsVibroClient -> Haptic feedback '";
    } else {
        prefix = "Tovrin -> Vibration -> HapticsVibroClient -> Haptic disabled '";
    }
    if (_debugMode) world.GetLog().Info(fmt::format("{}{}'", prefix, VibroTypeName(vibroType)));
}

} // namespace Tovrin
