#pragma once
// The settings corner as it sits on the gameplay page.
//   AddSettingsCorner - "Settings" in the page's upper-right corner: the gear ("Gear", a
//                       SimpleSettingsButton) and below it the panel ("Panel") it unfolds, with
//                       the switches "Sound", "Music" and "Vibration" one under another, and
//                       under them "Reset", which asks in "ResetDialog" before the zoo starts
//                       over (ProgressResetDialog.h)
//
// The switches are the toolkit's (SoundToggle, MusicToggle, VibrationToggle): each mirrors and
// flips its framework setting, which persists as the framework keeps it. A switch that is off
// shows its icon dimmed with a cross on its badge; on, the icon is bright with a check. The panel
// starts folded; the gear's icon turns a quarter as it opens and back as it closes. Every part
// is a touch target, so a press on the corner never moves the joystick.

#include <glm/vec2.hpp>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

// Where the corner sits, so the page's other parts can keep clear of it (canvas units).
inline constexpr glm::vec2 kSettingsMargin{-24.0f, -24.0f}; // from the page's upper-right corner
inline constexpr float kSettingsGearSize = 64.0f;           // as tall as the wallet's counter
inline constexpr float kSettingsEntrySize = 64.0f;          // each switch, square
inline constexpr float kSettingsEntryGap = 12.0f;           // between the gear and each switch

platform::SceneObject& AddSettingsCorner(platform::World& world, platform::SceneObject& page);

} // namespace Game
