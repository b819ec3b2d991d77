#pragma once
// What a level object can look like: a model of the game's set, by name.
//   LookDescription - a model's name, colour (when it takes one) and size
//   HasModel        - whether a name is a model of the set
//   ModelTakesColor - whether the model is built in a colour of the level's choosing
//   BuildLook       - the model as a child of the object, sized and made static as asked
//
// The models: the engine's primitive meshes by their names ("Box", "Cylinder", "Cone",
// "Sphere", "Capsule", "Plane"; coloured) and the game's art (game/art/Models.h): "Figure",
// "Tree", "Rock", "Bush", "FenceSegment" (coloured), "LampPost", "Crate", "PaperRoll", "Shelf",
// "Bin", "CashBundle", "Desk", "Bird" (coloured), "Elephant", "Giraffe", "Penguin", "Lion",
// "Trough", "DirtyTrough", "Pond", "DirtyPond", "CleaningSign", "Receptionist", "ToiletCubicle",
// "ToiletDoor". A
// look is a child object named for the model; `size` is its local scale, so the object's own
// scale and children stay the level's.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

struct LookDescription {
    std::string model;
    std::optional<glm::vec4> color; // r, g, b, a, each 0..1; the model's own when none
    glm::vec3 size{1.0f};           // the look's scale
    bool isStatic = true;           // drawn from the static batch: scenery that never moves
};

bool HasModel(std::string_view name);
bool ModelTakesColor(std::string_view name);

// The model must exist (HasModel).
platform::SceneObject* BuildLook(platform::World& world, platform::SceneObject& object, const LookDescription& look);

} // namespace Game
