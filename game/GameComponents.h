#pragma once
// The game's component types, by the names a level file and the inspector use.
//   RegisterGameComponents - the player's, the zones' and the walkers' components, and the
//                            cameras' and views' (ui/UiComponentTypes.h); called when the
//                            game's content is registered (GameSetup.h)

namespace platform {
class ComponentRegistry;
}

namespace Game {

void RegisterGameComponents(platform::ComponentRegistry& registry);

} // namespace Game
