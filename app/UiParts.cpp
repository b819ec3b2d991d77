/*
 * Makes small UI pieces from a scene object and a component with its fields set in one go. The
 * rectangle helpers create a child object, while the image and text helpers add to an object that
 * exists already, so the usual path is a rectangle first, then AddImage or AddText on its owner.
 */
#include "UiParts.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace app {

platform::RectTransform* AddRect(platform::World& world, const std::string& name, platform::SceneObject& parent,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    auto* rect = world.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
    // One point serves as both anchors and pivot: {0, 1} with position {24, -24} puts the top left
    // corner 24 in from the parent's top left. With the anchors together, sizeDelta is the full
    // size.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

platform::RectTransform* AddFill(platform::World& world, const std::string& name, platform::SceneObject& parent,
                                 float inset)
{
    auto* rect = world.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    // With the anchors at opposite corners, sizeDelta is added to the parent's size: inset 4 in a
    // 520 by 34 track gives 512 by 26.
    rect->sizeDelta = glm::vec2(-2.0f * inset);
    return rect;
}

platform::Image* AddImage(platform::SceneObject& object, platform::Color color, bool touchTarget, const std::string& sprite)
{
    auto* image = object.AddComponent<platform::Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = touchTarget;
    return image;
}

platform::Image* AddFillBar(platform::World& world, const std::string& name, platform::SceneObject& track,
                            platform::Color color)
{
    platform::Image* bar = AddImage(AddFill(world, name, track, 4)->Owner(), color, false, "pill");
    bar->type = platform::ImageType::Filled;
    bar->fillMethod = platform::FillMethod::Horizontal;
    bar->fillOrigin = platform::FillOrigin::Left;
    bar->SetFillAmount(0.0f);
    return bar;
}

platform::Text* AddText(platform::SceneObject& object, const std::string& text, float fontSize, platform::Color color)
{
    auto* label = object.AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

} // namespace app
