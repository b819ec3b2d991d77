#pragma once
// The pieces a page built in code is made of.
//   AddPicture - the sprite in `color`; a touch target takes presses (and keeps them off the
//                joystick), else they reach what lies below
//   AddRect    - a new child rectangle of `size`, its `pivot` at `anchor` of the parent, moved
//                by `position`

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace platform {
class Image;
class RectTransform;
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::Image& AddPicture(platform::SceneObject& object, const std::string& sprite, glm::vec4 color, bool touchTarget);
platform::RectTransform& AddRect(platform::World& world, const std::string& name, platform::SceneObject& parent,
                                 glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);

} // namespace Game
