#pragma once
// The game's component types, by the names a level file and the inspector use.
//   RegisterGameComponents - the player's, the zones', the walkers' and the level's components,
//                            the cameras' and views' (ui/UiComponentTypes.h), and the framework's
//                            pieces a level lists; called when the game's content is registered
//                            (GameSetup.h) and for a level's own world

namespace platform {
class ComponentRegistry;
}

namespace Game {

void RegisterGameComponents(platform::ComponentRegistry& registry);

} // namespace Game
