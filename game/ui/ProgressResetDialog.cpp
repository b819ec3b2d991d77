/*
 * Runs the reset from the first tap to the reloaded scene, and builds the entry, dialog and
 * buttons it needs. The builder creates the objects and fills the component's references; the
 * component adds its listeners on its first frame and removes them when destroyed. Open and Cancel
 * only switch the dialog object on and off, while Confirm clears the stored progress, commits it,
 * hides the dialog and asks for the scene change.
 */
#include "game/ui/ProgressResetDialog.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "framework/scenes/SceneManager.h"
#include "game/progress/ProgressReset.h"
#include "game/ui/Picture.h"
#include "game/ui/SettingsCorner.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Game {

namespace {

const glm::vec4 kDialog{0.08f, 0.10f, 0.12f, 0.92f};
const glm::vec4 kEntry{1.0f, 1.0f, 1.0f, 0.16f};
const glm::vec4 kResetButton{0.86f, 0.30f, 0.24f, 1.0f}; // warm: it takes something away
const glm::vec4 kCancelButton{1.0f, 1.0f, 1.0f, 0.22f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

constexpr glm::vec2 kDialogSize{360.0f, 176.0f};
constexpr glm::vec2 kButtonSize{150.0f, 52.0f};
constexpr float kPadding = 16.0f;
constexpr float kPanelPadding = 8.0f; // as the switches'
// Share of the entry left free on each side, so the icon takes 1 - 2 * 0.2 = 60% of the entry's
// size.
constexpr float kIconInset = 0.2f;
constexpr float kDialogBelowTopBar = 96.0f; // from the corner's top: under the counters' row

void Label(platform::SceneObject& object, const std::string& text, float fontSize)
{
    auto* label = object.AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = kWhite;
    label->raycastTarget = false; // a tap goes to the button under it
}

// `name` is both the object's name and the text on the button. `x` is measured from the dialog's
// middle to the button's, and the bottom edge sits kPadding above the dialog's.
platform::Button& DialogButton(platform::World& world, platform::SceneObject& dialog, const std::string& name,
                               float x, glm::vec4 color)
{
    platform::SceneObject& object =
        AddRect(world, name, dialog, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, kPadding}, kButtonSize).Owner();
    AddPicture(object, "pill", color, true);
    Label(object, name, 24.0f);
    return *object.AddComponent<platform::Button>();
}

} // namespace

void ProgressResetDialog::OnFirstFrame()
{
    if (platform::Button* open = _openButton.Get()) open->onClick.Add(this, &ProgressResetDialog::Open);
    if (platform::Button* reset = _resetButton.Get()) reset->onClick.Add(this, &ProgressResetDialog::Confirm);
    if (platform::Button* cancel = _cancelButton.Get()) cancel->onClick.Add(this, &ProgressResetDialog::Cancel);
}

// Removes the same object and method pairs that OnFirstFrame added, so a button that outlives this
// component does not call into it. The two lists must be changed together.
void ProgressResetDialog::OnDestroyed()
{
    if (platform::Button* open = _openButton.Get()) open->onClick.Remove(this, &ProgressResetDialog::Open);
    if (platform::Button* reset = _resetButton.Get()) reset->onClick.Remove(this, &ProgressResetDialog::Confirm);
    if (platform::Button* cancel = _cancelButton.Get()) cancel->onClick.Remove(this, &ProgressResetDialog::Cancel);
}

void ProgressResetDialog::Open()
{
    if (platform::RectTransform* dialog = _dialog.Get()) dialog->Owner().SetActive(true);
}

void ProgressResetDialog::Cancel()
{
    if (platform::RectTransform* dialog = _dialog.Get()) dialog->Owner().SetActive(false);
}

void ProgressResetDialog::Confirm()
{
    platform::World& world = GetWorld();
    // The count serves the log line only; the steps below run even when nothing was stored.
    const size_t cleared = ClearProgress(world.Prefs());
    world.Prefs().Commit();
    world.GetLog().Info("progress reset: cleared " + std::to_string(cleared) + " stored keys");
    Cancel();
    // The current scene is requested as its own successor, which makes the change a reload.
    Tovrin::ISceneManager* scenes = Tovrin::SceneManager::Instance();
    // In the background: this press's own scene is the one going away.
    scenes->ChangeScene(scenes->CurrentScene(), true, false);
}

void AddProgressResetEntry(platform::World& world, platform::SceneObject& corner, platform::SceneObject& panel, int index)
{
    // The centre pivot makes y the entry's middle: index 0 lies kPanelPadding plus half an entry
    // below the panel's top, and each further index one entry and one gap lower. An index already
    // taken by another entry would overlap it.
    platform::SceneObject& entry =
        AddRect(world, "Reset", panel, {0.5f, 1.0f}, {0.5f, 0.5f},
             {0.0f, -(kPanelPadding + kSettingsEntrySize * 0.5f +
                      static_cast<float>(index) * (kSettingsEntrySize + kSettingsEntryGap))},
             glm::vec2(kSettingsEntrySize))
            .Owner();
    AddPicture(entry, "circle", kEntry, true);
    auto& icon = AddRect(world, "Icon", entry, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                      glm::vec2(kSettingsEntrySize * (1.0f - 2.0f * kIconInset)));
    AddPicture(icon.Owner(), "icon.arrow", kWhite, false);
    auto* open = entry.AddComponent<platform::Button>();

    // Left of the corner and below the top bar, so it covers neither the panel it opens from
    // nor the counters (on a portrait screen the stars counter reaches under it).
    platform::RectTransform& dialogRect = AddRect(world, "ResetDialog", corner, {0.0f, 1.0f}, {1.0f, 1.0f},
                                               {-kSettingsEntryGap, -kDialogBelowTopBar}, kDialogSize);
    platform::SceneObject& dialog = dialogRect.Owner();
    AddPicture(dialog, "pill", kDialog, true); // a press on it stays off the joystick
    // The question covers 16 to 96 units below the dialog's top. The buttons reach 16 + 52 = 68 up
    // from the bottom, which is 108 below the top, so 12 units stay free between them; a taller
    // text box needs a taller dialog.
    platform::SceneObject& question = AddRect(world, "Question", dialog, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kPadding},
                                           {kDialogSize.x - 2.0f * kPadding, 80.0f})
                                          .Owner();
    Label(question, "Reset progress?\nMoney, stars and zones start over.", 22.0f);
    // Half a button plus half the gap: (150 + 16) / 2 = 83. The buttons then span -158 to -8 and 8
    // to 158, inside the dialog's half width of 180.
    const float offset = (kButtonSize.x + kPadding) * 0.5f;
    platform::Button& reset = DialogButton(world, dialog, "Reset", -offset, kResetButton);
    platform::Button& cancel = DialogButton(world, dialog, "Cancel", offset, kCancelButton);

    dialog.SetActive(false);
    // The component sits on the corner, not on the dialog, so it does not go inactive with the
    // dialog it has to open.
    auto* reseter = corner.AddComponent<ProgressResetDialog>();
    reseter->_dialog = &dialogRect;
    reseter->_openButton = open;
    reseter->_resetButton = &reset;
    reseter->_cancelButton = &cancel;
}

} // namespace Game
