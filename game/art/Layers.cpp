/*
 * Enters the game's one layer name in the engine's table as 8.
 */
#include "game/art/Layers.h"

#include "core/LayerTable.h"

namespace Game {

void RegisterGameLayers(platform::LayerTable& layers)
{
    layers.Add(kAviaryCameraIgnoreLayer, 8);
}

} // namespace Game
