#include "game/ui/SettingsCorner.h"

#include <glm/vec4.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/ui/ProgressResetDialog.h"
#include "game/ui/Picture.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Toggle.h"
#include "ui_library/buttons/SimpleSettingsButton.h"
#include "ui_library/toggles/MusicToggle.h"
#include "ui_library/toggles/SoundToggle.h"
#include "ui_library/toggles/Toggles.h"
#include "ui_library/ui/TransformAnimations.h"

namespace Game {

namespace {

using Sendrik::UI::Toggles::ImageToggle;

const glm::vec4 kBackground{0.08f, 0.10f, 0.12f, 0.6f}; // as the counters'
const glm::vec4 kEntry{1.0f, 1.0f, 1.0f, 0.16f};
const glm::vec4 kIcon{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kIconDimmed{1.0f, 1.0f, 1.0f, 0.3f};
const glm::vec4 kBadge{0.08f, 0.10f, 0.12f, 0.9f};

constexpr float kPanelPadding = 8.0f;      // canvas units around the switches
constexpr float kIconInset = 0.18f;        // of an entry's side, around its icon
constexpr float kOpenTurn = -90.0f;        // degrees the gear's icon turns as the panel opens
constexpr float kTurnSeconds = 0.3f;

platform::RectTransform& RectUnder(platform::World& world, const std::string& name, platform::SceneObject& parent)
{
    return *world.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
}

// A child spanning the part of its parent between two corners given as fractions of its sides,
// so it grows and shrinks with the parent.
platform::SceneObject& Spanning(platform::World& world, const std::string& name, platform::SceneObject& parent,
                                glm::vec2 from, glm::vec2 to)
{
    platform::RectTransform& rect = RectUnder(world, name, parent);
    rect.anchorMin = from;
    rect.anchorMax = to;
    rect.sizeDelta = glm::vec2(0.0f);
    return rect.Owner();
}

// A switch `index` places below the panel's top: a disc with the setting's icon, bright while on
// (the Toggle's graphic) over a dimmed copy, and a badge with a check or a cross. `Switch` is the
// toolkit's toggle for the setting.
template <typename Switch>
void AddSwitch(platform::World& world, platform::SceneObject& panel, const std::string& name, int index,
               const std::string& icon)
{
    platform::RectTransform& rect = RectUnder(world, name, panel);
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 0.5f}; // unfolds from its middle
    rect.anchoredPosition = {0.0f, -(kPanelPadding + kSettingsEntrySize * 0.5f +
                                     static_cast<float>(index) * (kSettingsEntrySize + kSettingsEntryGap))};
    rect.sizeDelta = glm::vec2(kSettingsEntrySize);
    platform::SceneObject& entry = rect.Owner();
    AddPicture(entry, "circle", kEntry, true);

    const glm::vec2 iconFrom(kIconInset), iconTo(1.0f - kIconInset);
    AddPicture(Spanning(world, "IconOff", entry, iconFrom, iconTo), icon, kIconDimmed, false);
    platform::Image& bright = AddPicture(Spanning(world, "Icon", entry, iconFrom, iconTo), icon, kIcon, false);
    platform::SceneObject& badge = Spanning(world, "Badge", entry, {0.62f, 0.0f}, {1.0f, 0.38f});
    AddPicture(badge, "circle", kBadge, false);
    platform::Image& mark = AddPicture(Spanning(world, "Mark", badge, glm::vec2(0.18f), glm::vec2(0.82f)), "icon.check", kIcon, false);

    auto* toggle = entry.AddComponent<platform::Toggle>();
    toggle->graphic = &bright;
    entry.AddComponent<Switch>(); // after the Toggle: it flips the setting once the Toggle has flipped
    auto* look = entry.AddComponent<ImageToggle>();
    look->_targetImage = &mark;
    look->_onSprite = "icon.check";
    look->_offSprite = "icon.cross";
}

Sendrik::UI::RotateAnimation& Turn(platform::SceneObject& icon, float degrees)
{
    auto* turn = icon.AddComponent<Sendrik::UI::RotateAnimation>();
    turn->_endRotation = degrees;
    turn->_tweenSettigns._duration = kTurnSeconds;
    return *turn;
}

} // namespace

platform::SceneObject& AddSettingsCorner(platform::World& world, platform::SceneObject& page)
{
    platform::RectTransform& corner = RectUnder(world, "Settings", page);
    corner.anchorMin = corner.anchorMax = corner.pivot = {1.0f, 1.0f};
    corner.anchoredPosition = kSettingsMargin;
    corner.sizeDelta = glm::vec2(kSettingsGearSize);
    platform::SceneObject& settings = corner.Owner();

    // Below the gear, centred under it.
    platform::RectTransform& panelRect = RectUnder(world, "Panel", settings);
    panelRect.anchorMin = panelRect.anchorMax = {0.5f, 0.0f};
    panelRect.pivot = {0.5f, 1.0f}; // grows down from under the gear
    panelRect.anchoredPosition = {0.0f, -kSettingsEntryGap};
    panelRect.sizeDelta = {kSettingsEntrySize + 2.0f * kPanelPadding,
                           4.0f * kSettingsEntrySize + 3.0f * kSettingsEntryGap + 2.0f * kPanelPadding};
    platform::SceneObject& panel = panelRect.Owner();
    AddPicture(panel, "pill", kBackground, true); // a press between the switches stays off the joystick
    AddSwitch<Sendrik::UI::Toggles::SoundToggle>(world, panel, "Sound", 0, "icon.sound");
    AddSwitch<Sendrik::UI::Toggles::MusicToggle>(world, panel, "Music", 1, "icon.music");
    AddSwitch<Sendrik::UI::Toggles::VibrationToggle>(world, panel, "Vibration", 2, "icon.vibration");
    AddProgressResetEntry(world, settings, panel, 3);

    platform::SceneObject& gear = Spanning(world, "Gear", settings, glm::vec2(0.0f), glm::vec2(1.0f));
    AddPicture(gear, "circle", kBackground, true);
    platform::SceneObject& icon = Spanning(world, "Icon", gear, glm::vec2(0.14f), glm::vec2(0.86f));
    AddPicture(icon, "icon.gear", kIcon, false);
    gear.AddComponent<platform::Button>();
    auto* button = gear.AddComponent<Sendrik::UI::Buttons::SimpleSettingsButton>();
    button->_gearClickAnimation = gear.AddComponent<Sendrik::UI::ScaleUpDownAnimation>();
    button->_gearOpenAnimation = &Turn(icon, kOpenTurn);
    button->_gearCloseAnimation = &Turn(icon, 0.0f);
    button->_backgroundRt = &panelRect;
    return settings;
}

} // namespace Game
