#pragma once
// An image on a page's object.
//   AddPicture - the sprite in `color`; a touch target takes presses (and keeps them off the
//                joystick), else they reach what lies below

#include <glm/vec4.hpp>
#include <string>

namespace platform {
class Image;
class SceneObject;
} // namespace platform

namespace Game {

platform::Image& AddPicture(platform::SceneObject& object, const std::string& sprite, glm::vec4 color, bool touchTarget);

} // namespace Game
