#pragma once
// The engine's stock icons (Sprites.h): plain UI signs, no game's.
//   AddStockIcons - adds "icon.gear", "icon.arrow", "icon.check", "icon.cross", "icon.sound",
//                   "icon.music" and "icon.vibration" to a table, in that order

namespace platform {

class SpriteTable;

void AddStockIcons(SpriteTable& table);

} // namespace platform
