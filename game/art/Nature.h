#pragma once
// The zoo's greenery and stones.
//   BuildTree - a trunk under a crown of leaves, about 2.6 m tall
//   BuildRock - a grey stone with a pebble beside it
//   BuildBush - a round bush with a few berries
//
// Each builder makes a new object named for the model ("Tree", "Rock", "Bush") under `parent`
// (a root when null), with its parts as children, and returns it. A model stands on its origin
// (y = 0 is the ground, nothing lies below it) and faces +z.

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject* BuildTree(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildRock(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildBush(platform::World& world, platform::SceneObject* parent);

} // namespace Game
