#pragma once
// The game's render layers, added to the engine's layer table when the game is set up.
//   kAviaryCameraIgnoreLayer - "AviaryCameraIgnore": what the aviary view leaves out
//   RegisterGameLayers       - adds the game's names to the table

namespace platform {
class LayerTable;
}

namespace Game {

inline constexpr const char* kAviaryCameraIgnoreLayer = "AviaryCameraIgnore";

void RegisterGameLayers(platform::LayerTable& layers);

} // namespace Game
