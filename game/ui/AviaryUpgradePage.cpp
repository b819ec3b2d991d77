#include "game/ui/AviaryUpgradePage.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/ui/CentredRow.h"
#include "game/ui/Picture.h"
#include "game/ui/UpgradeButtonPress.h"
#include "pages/FadeElement_ORV.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Shadow.h"
#include "ui/Text.h"

namespace Game {

namespace {

const glm::vec4 kCardColor{0.08f, 0.10f, 0.12f, 0.88f};
const glm::vec4 kTitleColor{0.08f, 0.10f, 0.12f, 0.7f};
const glm::vec4 kPortraitBackdrop{0.93f, 0.90f, 0.80f, 1.0f};
const glm::vec4 kStarColor{1.0f, 0.80f, 0.20f, 1.0f};
const glm::vec4 kCoinColor{1.0f, 0.80f, 0.20f, 1.0f};
const glm::vec4 kChooseColor{0.30f, 0.72f, 0.36f, 1.0f};
const glm::vec4 kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

constexpr float kBottomMargin = 24.0f;                                     // canvas units below the cards
constexpr float kCardGap = 20.0f;                                          // canvas units between cards
constexpr glm::vec2 kCardSize{(kUpgradeRowWidth - (kUpgradeCards - 1) * kCardGap) / kUpgradeCards, 262.0f}; // canvas units
constexpr float kPortraitSize = 120.0f;                                    // canvas units, square
constexpr float kPortraitTop = 12.0f;                                      // canvas units below the card's top
constexpr glm::vec2 kFigureSize{100.0f, 36.0f};                            // one of "+N" and "xN", with its icon
constexpr float kFigureIconSize = 30.0f;                                   // canvas units
constexpr float kFiguresTop = kPortraitTop + kPortraitSize + 10.0f;        // canvas units below the card's top
constexpr glm::vec2 kChooseSize{180.0f, 54.0f};                            // canvas units
constexpr float kChooseBottom = 14.0f;                                     // canvas units above the card's bottom
constexpr glm::vec2 kTitleSize{440.0f, 56.0f};                             // canvas units
constexpr float kTitleGap = 12.0f;                                         // canvas units above the cards
constexpr float kTitleFontSize = 34.0f;                                    // canvas units
constexpr float kFigureFontSize = 30.0f;                                   // canvas units
constexpr float kChooseFontSize = 30.0f;                                   // canvas units
constexpr float kFadeSeconds = 0.25f;

static_assert(kFiguresTop + kFigureSize.y < kCardSize.y - kChooseBottom - kChooseSize.y,
              "the figures sit clear of the Choose button");

// A rectangle of `size` hung from `anchor` of its parent by the same point of itself, then moved
// by `offset`.
platform::RectTransform& Placed(platform::World& world, const std::string& name, platform::SceneObject& parent,
                                glm::vec2 anchor, glm::vec2 offset, glm::vec2 size)
{
    return AddRect(world, name, parent, anchor, anchor, offset, size);
}

// A rectangle filling its parent less `inset` on every side.
platform::SceneObject& Stretched(platform::World& world, const char* name, platform::SceneObject& parent, float inset = 0.0f)
{
    auto* rect = world.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(-2.0f * inset);
    return rect->Owner();
}

platform::Image& Drawn(platform::SceneObject& object, const std::string& sprite, glm::vec4 color, bool touchable)
{
    auto* image = object.AddComponent<platform::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = touchable;
    return *image;
}

platform::Text& Written(platform::SceneObject& object, const std::string& text, float fontSize,
                        platform::TextAlignment alignment)
{
    auto* label = object.AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = kLabelColor;
    label->raycastTarget = false; // a touch on the label is the card's or the button's
    object.AddComponent<platform::Shadow>();
    return *label;
}

// A press control on `object`: its Button, then what the press does to the card.
void Pressing(platform::SceneObject& object, UpgradeButton& card, UpgradeButtonPress::EAction action)
{
    object.AddComponent<platform::Button>();
    auto* press = object.AddComponent<UpgradeButtonPress>();
    press->_upgradeButton = &card;
    press->_action = action;
}

// "+N" with the star or "xN" with the coin: the icon at the left, the count after it.
platform::Text& Figure(platform::World& world, const char* name, platform::SceneObject& card, float left,
                       const char* icon, glm::vec4 iconColor)
{
    platform::SceneObject& figure = Placed(world, name, card, {0.0f, 1.0f}, {left, -kFiguresTop}, kFigureSize).Owner();
    const glm::vec2 iconAt{0.0f, 0.5f};
    Drawn(Placed(world, "Icon", figure, iconAt, {0.0f, 0.0f}, glm::vec2(kFigureIconSize)).Owner(), icon, iconColor, false);
    const float countLeft = kFigureIconSize + 6.0f;
    platform::SceneObject& count =
        Placed(world, "Count", figure, iconAt, {countLeft, 0.0f}, {kFigureSize.x - countLeft, kFigureSize.y}).Owner();
    return Written(count, "", kFigureFontSize, platform::TextAlignment::MiddleLeft);
}

UpgradeButton& AddCard(platform::World& world, platform::SceneObject& page, int index)
{
    // Where the row of all cards puts it; the row places the shown ones again each frame.
    const float centreX = (static_cast<float>(index) - 0.5f * (kUpgradeCards - 1)) * (kCardSize.x + kCardGap);
    platform::SceneObject& card = Placed(world, "UpgradeButton_" + std::to_string(index + 1), page, {0.5f, 0.0f},
                                         {centreX, kBottomMargin}, kCardSize)
                                      .Owner();
    Drawn(card, "rounded", kCardColor, true);
    auto* button = card.AddComponent<UpgradeButton>();
    button->_animalIndex = index;

    platform::SceneObject& portrait =
        Placed(world, "Icon", card, {0.5f, 1.0f}, {0.0f, -kPortraitTop}, glm::vec2(kPortraitSize)).Owner();
    Drawn(portrait, "rounded", kPortraitBackdrop, false);
    // The animal's own picture over a light backdrop: an icon keeps its proportions in its square.
    button->_image = &Drawn(Stretched(world, "Picture", portrait, 4.0f), "", glm::vec4(1.0f), false);

    const float half = kCardSize.x * 0.5f;
    button->_starsCountDisplay = &Figure(world, "Stars", card, half - kFigureSize.x - 2.0f, "icon.star", kStarColor);
    button->_moneyCountDisplay = &Figure(world, "Money", card, half + 8.0f, "icon.coin", kCoinColor);

    platform::SceneObject& choose =
        Placed(world, "Choose", card, {0.5f, 0.0f}, {0.0f, kChooseBottom}, kChooseSize).Owner();
    Drawn(choose, "pill", kChooseColor, true);
    Written(Stretched(world, "Label", choose), "Choose", kChooseFontSize, platform::TextAlignment::MiddleCenter);

    Pressing(card, *button, UpgradeButtonPress::EAction::Preview);
    Pressing(choose, *button, UpgradeButtonPress::EAction::Get);
    return *button;
}

} // namespace

PageAviaryUpgrade& AddAviaryUpgradePage(platform::World& world, platform::SceneObject& screen)
{
    platform::SceneObject* page = &Stretched(world, kAviaryUpgradePageName, screen);
    page->SetActive(false);
    page->AddComponent<platform::CanvasGroup>();
    auto* upgradePage = page->AddComponent<PageAviaryUpgrade>();
    page->AddComponent<Orvella::FadeElement_ORV>()->SetDuration(kFadeSeconds);

    const float titleBottom = kBottomMargin + kCardSize.y + kTitleGap;
    platform::SceneObject& title = Placed(world, "Title", *page, {0.5f, 0.0f}, {0.0f, titleBottom}, kTitleSize).Owner();
    Drawn(title, "pill", kTitleColor, false);
    Written(Stretched(world, "Label", title), "Choose an animal", kTitleFontSize, platform::TextAlignment::MiddleCenter);

    auto* row = page->AddComponent<CentredRow>();
    row->_spacing = kCardGap;
    for (int index = 0; index < kUpgradeCards; ++index) {
        UpgradeButton& card = AddCard(world, *page, index);
        upgradePage->_upgradeButtons.emplace_back(&card);
        row->_items.emplace_back(card.Owner().GetComponent<platform::RectTransform>());
    }
    return *upgradePage;
}

} // namespace Game
