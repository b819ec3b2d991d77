/*
 * Small builders for UI made in code: each adds one component, fills in its basic settings and
 * returns it, so the caller can adjust it further or reach its object through Owner().
 */
#include "game/ui/Picture.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace Game {

platform::Image& AddPicture(platform::SceneObject& object, const std::string& sprite, glm::vec4 color, bool touchTarget)
{
    auto* image = object.AddComponent<platform::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = touchTarget;
    return *image;
}

platform::RectTransform& AddRect(platform::World& world, const std::string& name, platform::SceneObject& parent,
                                 glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
{
    auto& rect = *world.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
    // Both anchors meet in one point, so sizeDelta is the rectangle's real size and does not
    // change with the parent's.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

} // namespace Game
