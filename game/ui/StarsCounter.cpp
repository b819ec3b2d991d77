#include "game/ui/StarsCounter.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/MoneyCounter.h"
#include "game/ui/StarsCountView.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Shadow.h"
#include "ui/Text.h"

namespace Game {

namespace {

const glm::vec4 kBackground{0.08f, 0.10f, 0.12f, 0.6f};
const glm::vec4 kStar{1.0f, 0.80f, 0.20f, 1.0f};
const glm::vec4 kTrack{0.02f, 0.03f, 0.04f, 0.7f};
const glm::vec4 kFill{1.0f, 0.80f, 0.20f, 1.0f};
const glm::vec4 kLabel{1.0f, 1.0f, 1.0f, 1.0f};

constexpr float kGap = 16.0f;                // canvas units between the wallet and this counter
constexpr glm::vec2 kSize{280.0f, 64.0f};    // canvas units, as tall as the wallet's
constexpr float kStarSize = 56.0f;           // canvas units
constexpr float kStarInset = 4.0f;           // canvas units from the pill's left end
constexpr glm::vec2 kBarSize{196.0f, 32.0f}; // canvas units
constexpr float kFillInset = 3.0f;           // canvas units between the track and the fill
constexpr float kLevelFontSize = 24.0f;      // canvas units
constexpr float kCountFontSize = 24.0f;      // canvas units

// A rectangle of `size` whose middle sits `centerX` from its parent's left edge, halfway up;
// a pulse scales it in place.
platform::SceneObject& CenteredAt(platform::World& world, const char* name, platform::SceneObject& parent,
                                  glm::vec2 size, float centerX)
{
    platform::SceneObject* child = world.CreateObject(name, &parent);
    auto* rect = child->AddComponent<platform::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
    rect->anchoredPosition = {centerX, 0.0f};
    rect->sizeDelta = size;
    return *child;
}

// A child rectangle filling its parent less `inset` on every side.
platform::SceneObject& Filling(platform::World& world, const char* name, platform::SceneObject& parent, float inset)
{
    platform::SceneObject* child = world.CreateObject(name, &parent);
    auto* rect = child->AddComponent<platform::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(-2.0f * inset);
    return *child;
}

platform::Image& Picture(platform::SceneObject& object, const std::string& sprite, glm::vec4 color)
{
    auto* image = object.AddComponent<platform::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false; // the joystick gets touches here too
    return *image;
}

platform::Text& Label(platform::SceneObject& object, float fontSize)
{
    auto* label = object.AddComponent<platform::Text>();
    label->fontSize = fontSize;
    label->alignment = platform::TextAlignment::MiddleCenter;
    label->color = kLabel;
    label->raycastTarget = false;
    object.AddComponent<platform::Shadow>();
    return *label;
}

} // namespace

platform::SceneObject& AddStarsCounter(platform::World& world, platform::SceneObject& page)
{
    platform::SceneObject* counter = world.CreateObject("StarsCounter", &page);
    auto* rect = counter->AddComponent<platform::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {kMoneyCounterMargin.x + kMoneyCounterSize.x + kGap, kMoneyCounterMargin.y};
    rect->sizeDelta = kSize;
    Picture(*counter, "pill", kBackground);

    platform::SceneObject& star = CenteredAt(world, "Star", *counter, glm::vec2(kStarSize), kStarInset + kStarSize * 0.5f);
    Picture(star, "icon.star", kStar);
    platform::Text& level = Label(Filling(world, "Level", star, 0.0f), kLevelFontSize);

    const float barLeft = kStarInset + kStarSize + 10.0f;
    platform::SceneObject& bar = CenteredAt(world, "Bar", *counter, kBarSize, barLeft + kBarSize.x * 0.5f);
    Picture(bar, "pill", kTrack);
    platform::Image& fill = Picture(Filling(world, "Fill", bar, kFillInset), "pill", kFill);
    fill.type = platform::ImageType::Filled;
    fill.fillMethod = platform::FillMethod::Horizontal;
    fill.fillOrigin = platform::FillOrigin::Left;
    fill.SetFillAmount(0.0f);
    platform::Text& count = Label(Filling(world, "Count", bar, 0.0f), kCountFontSize);

    auto* view = counter->AddComponent<StarsCountView>();
    view->_fillProgress = &fill;
    view->_starsCountDisplay = &count;
    view->_levelDisplay = &level;
    return *counter;
}

} // namespace Game
