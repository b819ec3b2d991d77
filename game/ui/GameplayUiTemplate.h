#pragma once
// The gameplay screen as one template, built in code; a level names it.
//   kGameplayUiTemplate     - "GameplayUI"
//   BuildGameplayUiTemplate - a canvas with the UIManager on its root, wired to its three parts
//                             and to the three view templates (ViewTemplates.h, built when
//                             missing): "Views", the container of world-anchored views,
//                             "GameplayPage", the gameplay page, and "AviaryUpgradePage", the
//                             aviary upgrade page (AviaryUpgradePage.h), each stretched over the
//                             screen
//
// Views come before the pages, so the counters and cards are drawn over the bars and markers.
// Both pages start switched off; the gameplay page shows when the UIManager is created. Its
// contents are made by their own parts of the game as children of GameplayUI/GameplayPage: the wallet's counter in the
// upper-left corner (economy/MoneyCounter.h), the stars counter beside it (StarsCounter.h) and
// the settings corner in the upper right (SettingsCorner.h). The page's bottom middle is left
// free for the pages shown over it; the joystick floats wherever a press lands on free screen.
//
// In the level file the screen is one object whose look is the template:
//   {"name": "GameplayUI", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true,
//    "look": {"template": "GameplayUI"}}
// The scene's container must bind that copy's UIManager for the views' owners.

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr const char* kGameplayUiTemplate = "GameplayUI";

platform::SceneObject* BuildGameplayUiTemplate(platform::World& world);

} // namespace Game
