#pragma once
// The things the keeper handles and the fittings that hold them.
//   BuildCrate     - a wooden crate 0.6 m a side
//   BuildPaperRoll - a toilet-paper roll standing on its end
//   BuildShelf     - open towards +z, 1.2 m wide and 1.6 m high, with four boards
//   BuildBin       - a green bin with a lid
//
// Each builder makes a new object named for the model ("Crate", "PaperRoll", "Shelf", "Bin")
// under `parent` (a root when null), with its parts as children, and returns it. A model stands
// on its origin (y = 0 is the ground, nothing lies below it) and faces +z.

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject* BuildCrate(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildPaperRoll(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildShelf(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildBin(platform::World& world, platform::SceneObject* parent);

} // namespace Game
