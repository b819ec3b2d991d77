#include "game/ui/ViewTemplates.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/ui/InteractView.h"
#include "game/ui/UIFollowObject.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace Game {

namespace {

const glm::vec4 kTrack{0.08f, 0.10f, 0.12f, 0.75f};
const glm::vec4 kCleaningFill{0.40f, 0.78f, 1.0f, 1.0f};
const glm::vec4 kServingFill{0.45f, 0.90f, 0.40f, 1.0f};
const glm::vec4 kBubble{1.0f, 1.0f, 1.0f, 0.95f};
const glm::vec4 kPaperIcon{0.35f, 0.45f, 0.60f, 1.0f};

constexpr glm::vec2 kBarSize{110.0f, 20.0f}; // canvas units
constexpr float kBarInset = 3.0f;            // canvas units between the track and the fill
constexpr glm::vec2 kBubbleSize{64.0f};      // canvas units
constexpr float kIconInset = 10.0f;          // canvas units

// A view's root: a rectangle standing on its point (pivot at the bottom centre).
platform::RectTransform* ViewRoot(platform::World& world, const std::string& name, glm::vec2 size)
{
    platform::SceneObject* root = world.CreateTemplate(name);
    auto* rect = root->AddComponent<platform::RectTransform>();
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = size;
    return rect;
}

platform::Image* Picture(platform::SceneObject& object, glm::vec4 color, const std::string& sprite)
{
    auto* image = object.AddComponent<platform::Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = false; // views never take a touch from the joystick
    return image;
}

// A child rectangle filling its parent less `inset` on every side.
platform::SceneObject& Inset(platform::World& world, const std::string& name, platform::SceneObject& parent, float inset)
{
    platform::SceneObject* child = world.CreateObject(name, &parent);
    auto* rect = child->AddComponent<platform::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(-2.0f * inset);
    return *child;
}

platform::SceneObject* BarTemplate(platform::World& world, const std::string& name, glm::vec4 fillColor, glm::vec2 offset)
{
    platform::SceneObject& root = ViewRoot(world, name, kBarSize)->Owner();
    Picture(root, kTrack, "pill");
    platform::Image* fill = Picture(Inset(world, "Fill", root, kBarInset), fillColor, "pill");
    fill->type = platform::ImageType::Filled;
    fill->fillMethod = platform::FillMethod::Horizontal;
    fill->fillOrigin = platform::FillOrigin::Left;
    fill->SetFillAmount(0.0f);

    auto* view = root.AddComponent<InteractView>();
    view->_fillImage = fill;
    view->_offset = offset;
    view->_clampToTheCanvasBoundaries = false; // progress is only of interest where the player is
    view->_updateMethod = UIFollowObject::UpdateMethod::Late;
    return &root;
}

} // namespace

platform::SceneObject* BuildAviaryInteractViewTemplate(platform::World& world)
{
    return BarTemplate(world, kAviaryInteractViewTemplate, kCleaningFill, {0.0f, 0.04f});
}

platform::SceneObject* BuildReceptionInteractViewTemplate(platform::World& world)
{
    return BarTemplate(world, kReceptionInteractViewTemplate, kServingFill, {0.0f, 0.10f});
}

platform::SceneObject* BuildNeedPaperViewTemplate(platform::World& world)
{
    platform::SceneObject& root = ViewRoot(world, kNeedPaperViewTemplate, kBubbleSize)->Owner();
    Picture(root, kBubble, "circle");
    Picture(Inset(world, "Icon", root, kIconInset), kPaperIcon, "icon.paper");

    auto* view = root.AddComponent<UIFollowObject>();
    view->_offset = {0.0f, 0.09f};
    // A toilet out of paper is worth finding: the marker waits at the screen's edge.
    view->_clampToTheCanvasBoundaries = true;
    view->_updateMethod = UIFollowObject::UpdateMethod::Late;
    return &root;
}

} // namespace Game
