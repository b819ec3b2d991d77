#pragma once
// The aviaries' animals as templates, built in code; a level names them.
//   kAnimalTemplates    - the species: "Elephant", "Giraffe", "Penguin", "Lion"
//   BuildAnimalTemplate - one species: an Animal on a navigation agent sized to the model, with
//                         the animator its model's procedural animation reads
//
// A level object made from one wanders once its Animal's _moveableArea is set (the level sets
// it on the copy). Each species walks at its own pace and keeps its own distance from others.

#include <array>
#include <string_view>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr std::array<std::string_view, 4> kAnimalTemplates{"Elephant", "Giraffe", "Penguin", "Lion"};

// `species` must be one of kAnimalTemplates; nullptr for any other name.
platform::SceneObject* BuildAnimalTemplate(platform::World& world, std::string_view species);

} // namespace Game
