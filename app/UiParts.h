#pragma once
// Building blocks for the app's own screens (loading screen, showcase, sandbox).
//   AddRect  - a new child rectangle anchored and pivoted at one point of its parent
//   AddFill  - a new child rectangle filling its parent, less an inset on every side
//   AddImage - an image on an object: colour, sprite, touch target or not
//   AddText  - a label on an object; labels never take touches, so a tap reaches what lies below
//   AddFillBar - a bar filling its track from the left, inset 4 units, empty to begin with

#include <glm/vec2.hpp>
#include <string>

#include "ui/Graphic.h"

namespace platform {
class Image;
class RectTransform;
class SceneObject;
class Text;
class World;
} // namespace platform

namespace app {

// `anchor` is 0..1 on each side of the parent; `position` and `size` in canvas units.
platform::RectTransform* AddRect(platform::World& world, const std::string& name, platform::SceneObject& parent,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
platform::RectTransform* AddFill(platform::World& world, const std::string& name, platform::SceneObject& parent,
                                 float inset = 0.0f);
platform::Image* AddImage(platform::SceneObject& object, platform::Color color, bool touchTarget,
                          const std::string& sprite = "");
platform::Image* AddFillBar(platform::World& world, const std::string& name, platform::SceneObject& track,
                            platform::Color color);
platform::Text* AddText(platform::SceneObject& object, const std::string& text, float fontSize,
                        platform::Color color = platform::Color(1.0f));

} // namespace app
