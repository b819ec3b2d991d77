#pragma once
// The toilet-paper roll's template, built in code.
//   BuildPaperRollTemplate - an Item of type ToiletPapper with a paper-roll model; named "PaperRoll"

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject* BuildPaperRollTemplate(platform::World& world);

} // namespace Game
