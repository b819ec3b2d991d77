#pragma once
// The game's UI icons, added to the engine's sprite table (render/Sprites.h) when the game is
// set up, before anything is drawn.
//   RegisterGameIcons - adds "icon.coin", "icon.star", "icon.paper", "icon.lock" and
//                       "icon.person", each drawn by a distance function of its own

namespace platform {
class SpriteTable;
}

namespace Game {

void RegisterGameIcons(platform::SpriteTable& sprites);

} // namespace Game
