#pragma once
// The aviary upgrade page as it sits on the gameplay screen.
//   AddAviaryUpgradePage - "AviaryUpgradePage", switched off, stretched over the screen: a title
//                          ("Title") over a row of kUpgradeCards cards at the bottom centre,
//                          "UpgradeButton_1" to "UpgradeButton_3", each an UpgradeButton for
//                          variants 0, 1, 2 with the animal's icon ("Icon"), its stars ("Stars",
//                          "+N" in "Stars/Count") and its multiplier ("Money", "xN" in
//                          "Money/Count"); a tap on the card previews its animal, a tap on its
//                          "Choose" button takes it. The page fades in and out.
//
// The row is kUpgradeRowWidth canvas units wide and anchored to the bottom centre, so it fits a
// landscape canvas (1280 x 720) and a portrait one (720 wide) alike, well below the counters in
// the upper-left corner. The cards receive the CameraController and the UIManager when the
// scene's container injects the screen's copy.

#include "game/ui/PageAviaryUpgrade.h"

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr const char* kAviaryUpgradePageName = "AviaryUpgradePage";
inline constexpr int kUpgradeCards = 3;
inline constexpr float kUpgradeRowWidth = 700.0f; // canvas units, the three cards and their gaps

PageAviaryUpgrade& AddAviaryUpgradePage(platform::World& world, platform::SceneObject& screen);

} // namespace Game
