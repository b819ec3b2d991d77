#pragma once
// The player's template, built in code.
//   BuildPlayerTemplate - a character figure on a character body, with TopDownMovement, an
//                         Inventory whose items stack in front of the chest, the Player and its
//                         animation driver; named "Player"

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject* BuildPlayerTemplate(platform::World& world);

} // namespace Game
