/*
 * Builds the wallet counter as a small tree of UI objects: a pill with a coin and a label as its
 * children. Both children are placed by LeftPinned, which measures from the pill's left edge, so
 * the layout is a running sum of insets and widths. The label is handed to the MoneyView at the
 * end, once it exists.
 */
#include "game/economy/MoneyCounter.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/MoneyView.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Shadow.h"
#include "ui/Text.h"

namespace Game {

namespace {

const glm::vec4 kBackground{0.08f, 0.10f, 0.12f, 0.6f};
const glm::vec4 kCoin{1.0f, 0.80f, 0.20f, 1.0f};
const glm::vec4 kAmount{1.0f, 1.0f, 1.0f, 1.0f};

constexpr glm::vec2 kMargin = kMoneyCounterMargin;
constexpr glm::vec2 kSize = kMoneyCounterSize;
// In a pill 64 high this leaves 6 units above and below the coin, the same as kIconInset on its
// left.
constexpr float kIconSize = 52.0f;          // canvas units
constexpr float kIconInset = 6.0f;          // canvas units from the pill's left end
constexpr float kAmountFontSize = 36.0f;    // canvas units

// A rectangle pinned to the left middle of its parent.
platform::RectTransform& LeftPinned(platform::World& world, const char* name, platform::SceneObject& parent, glm::vec2 size,
                                    float left)
{
    auto* rect = world.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
    // Equal anchors make a single point, so sizeDelta is the rectangle's actual size and does not
    // stretch with the parent.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
    rect->pivot = {0.0f, 0.5f};
    rect->anchoredPosition = {left, 0.0f};
    rect->sizeDelta = size;
    return *rect;
}

} // namespace

platform::SceneObject& AddMoneyCounter(platform::World& world, platform::SceneObject& page)
{
    platform::SceneObject* counter = world.CreateObject("MoneyCounter", &page);
    auto* rect = counter->AddComponent<platform::RectTransform>();
    // Anchor and pivot share the page's upper-left corner, so the margin is the distance between
    // the two corners; y points up, which is why its y part is negative.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = kMargin;
    rect->sizeDelta = kSize;
    auto* background = counter->AddComponent<platform::Image>();
    background->sprite = "pill";
    background->color = kBackground;
    background->raycastTarget = false; // the joystick gets touches here too

    auto& icon = LeftPinned(world, "Coin", *counter, glm::vec2(kIconSize), kIconInset).Owner();
    auto* coin = icon.AddComponent<platform::Image>();
    coin->sprite = "icon.coin";
    coin->color = kCoin;
    coin->raycastTarget = false;

    // 6 + 52 + 10 = 68, a gap of 10 units after the coin.
    const float labelLeft = kIconInset + kIconSize + 10.0f;
    // 210 - 68 - 12 = 130 units wide, which keeps 12 units free at the pill's right end.
    const glm::vec2 labelSize{kSize.x - labelLeft - 12.0f, kSize.y};
    auto& amountRect = LeftPinned(world, "Amount", *counter, labelSize, labelLeft);
    // The pulse scales about the pivot: the label's middle, so it swells in place.
    amountRect.pivot = {0.5f, 0.5f};
    // Moving the pivot to the middle would shift the label left by half its width, so 65 is added:
    // the pivot stands at 133 and the label still spans 68 to 198.
    amountRect.anchoredPosition.x += labelSize.x * 0.5f;
    auto& amount = amountRect.Owner();
    auto* label = amount.AddComponent<platform::Text>();
    label->fontSize = kAmountFontSize;
    label->alignment = platform::TextAlignment::MiddleLeft;
    label->color = kAmount;
    label->raycastTarget = false;
    amount.AddComponent<platform::Shadow>();

    counter->AddComponent<MoneyView>()->_countDisplay = label;
    return *counter;
}

} // namespace Game
