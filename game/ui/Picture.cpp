#include "game/ui/Picture.h"

#include "core/SceneObject.h"
#include "ui/Image.h"

namespace Game {

platform::Image& AddPicture(platform::SceneObject& object, const std::string& sprite, glm::vec4 color, bool touchTarget)
{
    auto* image = object.AddComponent<platform::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = touchTarget;
    return *image;
}

} // namespace Game
