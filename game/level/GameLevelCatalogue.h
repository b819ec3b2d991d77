#pragma once
// What the game's level files may name.
//   GameLevelCatalogue - the component types a level lists (the game's level parts, and the
//                        engine's and framework's pieces a scene is made of) and the game's
//                        templates by name ("Player", "PaperRoll", "CashBundle" and "Tip"
//                        (economy/CashTemplates.h), the zones' "BuyingZone" and "UpgradeZone"
//                        (economy/ZoneTemplates.h), the animals (zoo/AnimalTemplates.h), and
//                        the cameras' and the screen's, ui/UiTemplates.h), each built once per
//                        world

#include "game/level/LevelFile.h"

namespace Game {

const LevelCatalogue& GameLevelCatalogue();

} // namespace Game
