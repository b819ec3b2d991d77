#include "PauseMenu.h"

#include <string>

#include "UiParts.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "time/Time.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui_library/toggles/MusicToggle.h"
#include "ui_library/toggles/SoundToggle.h"
#include "ui_library/toggles/Toggles.h"

namespace app {

namespace {

using platform::SceneObject;
using platform::World;

constexpr glm::vec2 kRowSize{440.0f, 76.0f}; // canvas units
constexpr float kRowStep = 92.0f;            // canvas units from one row's centre to the next
const platform::Color kCard{0.12f, 0.20f, 0.16f, 0.94f};
const platform::Color kAction{0.33f, 0.62f, 0.35f, 1.0f};
const platform::Color kSwitch{1.0f, 1.0f, 1.0f, 0.14f};

// A row of the card, `index` rows below the first.
SceneObject& Row(World& world, SceneObject& card, const std::string& name, int index, platform::Color color)
{
    SceneObject& row = AddRect(world, name, card, {0.5f, 1.0f}, {0.0f, -126.0f - kRowStep * static_cast<float>(index)}, kRowSize)->Owner();
    AddImage(row, color, true, "pill");
    return row;
}

platform::Button* ActionRow(World& world, SceneObject& card, const std::string& name, int index, const std::string& label)
{
    SceneObject& row = Row(world, card, name, index, kAction);
    AddText(AddFill(world, "Label", row)->Owner(), label, 34.0f);
    return row.AddComponent<platform::Button>();
}

// A switch row: its icon, its name and a check or a cross for its state; `Switch` is the
// toolkit's toggle for one setting.
template <typename Switch>
void SwitchRow(World& world, SceneObject& card, const std::string& name, int index, const std::string& icon)
{
    SceneObject& row = Row(world, card, name, index, kSwitch);
    AddImage(AddRect(world, "Icon", row, {0.0f, 0.5f}, {44.0f, 0.0f}, {48.0f, 48.0f})->Owner(), platform::Color(1.0f),
             false, icon);
    platform::Text* label = AddText(AddRect(world, "Label", row, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 60.0f})->Owner(),
                                    name, 32.0f);
    label->alignment = platform::TextAlignment::MiddleLeft;
    platform::Image* state =
        AddImage(AddRect(world, "State", row, {1.0f, 0.5f}, {-44.0f, 0.0f}, {44.0f, 44.0f})->Owner(),
                 platform::Color(1.0f), false, "icon.check");
    row.AddComponent<platform::Toggle>();
    row.AddComponent<Switch>(); // after the Toggle: it flips the setting once the Toggle has flipped
    auto* look = row.AddComponent<Sendrik::UI::Toggles::ImageToggle>();
    look->_targetImage = state;
    look->_onSprite = "icon.check";
    look->_offSprite = "icon.cross";
}

} // namespace

void PauseMenu::Open()
{
    if (_open) return;
    _open = true;
    platform::Time& time = GetWorld().GetTime();
    _scaleBeforePause = time.TimeScale();
    time.SetTimeScale(0.0f);
    if (SceneObject* shown = panel.Get()) shown->SetActive(true);
}

void PauseMenu::Close()
{
    if (!_open) return;
    _open = false;
    GetWorld().GetTime().SetTimeScale(_scaleBeforePause);
    if (SceneObject* shown = panel.Get()) shown->SetActive(false);
}

void PauseMenu::Toggle()
{
    if (_open) {
        Close();
    } else {
        Open();
    }
}

void PauseMenu::Quit()
{
    if (application) application->Quit();
}

void PauseMenu::OnDestroyed()
{
    if (_open) GetWorld().GetTime().SetTimeScale(_scaleBeforePause);
}

PauseMenu* AddPauseMenu(platform::Engine& engine)
{
    World& world = engine.GetWorld();
    SceneObject* root = world.CreateRootNow("PauseMenu");
    root->MarkPersistent();
    root->AddComponent<platform::Canvas>()->sortOrder = 9000; // over the game, under the loading screen

    // The dimmed screen takes every touch that misses the card: the game below gets none. It is
    // off from the start, so the switches first ask for the framework's managers when the menu
    // opens, never before the boot has made them.
    SceneObject& panel = AddFill(world, "Panel", *root)->Owner();
    panel.SetActive(false);
    AddImage(panel, {0.0f, 0.0f, 0.0f, 0.55f}, true);
    SceneObject& card = AddRect(world, "Card", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 606.0f})->Owner();
    AddImage(card, kCard, true, "rounded");
    AddText(AddRect(world, "Title", card, {0.5f, 1.0f}, {0.0f, -36.0f}, {440.0f, 70.0f})->Owner(), "Paused", 48.0f);

    platform::Button* resume = ActionRow(world, card, "Resume", 0, "Resume");
    SwitchRow<Sendrik::UI::Toggles::SoundToggle>(world, card, "Sound", 1, "icon.sound");
    SwitchRow<Sendrik::UI::Toggles::MusicToggle>(world, card, "Music", 2, "icon.music");
    SwitchRow<Sendrik::UI::Toggles::VibrationToggle>(world, card, "Vibration", 3, "icon.vibration");
    platform::Button* quit = ActionRow(world, card, "Quit", 4, "Quit");

    auto* menu = root->AddComponent<PauseMenu>();
    menu->panel = &panel;
    menu->application = &engine.App();
    const platform::Ref<PauseMenu> target(menu);
    resume->onClick.Add([target] {
        if (PauseMenu* m = target.Get()) m->Close();
    });
    quit->onClick.Add([target] {
        if (PauseMenu* m = target.Get()) m->Quit();
    });
    return menu;
}

} // namespace app
