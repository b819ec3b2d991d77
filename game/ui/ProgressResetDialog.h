#pragma once
// The settings corner's way to start the zoo over.
//   ProgressResetDialog    - on the settings corner: the entry's button opens the dialog, its
//                            Cancel hides it, its Reset clears the stored progress
//                            (Game::ClearProgress: the settings stay) and reloads the scene
//                            through the scene manager
//   AddProgressResetEntry  - the panel's "Reset" entry and, beside the corner, the dialog
//                            ("ResetDialog", hidden) with its question and the buttons "Reset"
//                            and "Cancel"
//
// It listens from its first frame, once its references are set (a copied page's buttons start
// with no listeners).
// The progress is committed before the reload starts, so what the reloaded zoo reads is the
// cleared store even if the load fails.

#include "core/Component.h"
#include "core/Object.h"

#include "ui/Button.h"
#include "ui/RectTransform.h"

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

class ProgressResetDialog : public platform::ComponentOf<ProgressResetDialog> {
public:
    // --- Configuration ---
    platform::Ref<platform::RectTransform> _dialog;
    platform::Ref<platform::Button> _openButton;
    platform::Ref<platform::Button> _resetButton;
    platform::Ref<platform::Button> _cancelButton;

    // --- Operations ---
    void Open();
    void Cancel();
    void Confirm();

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
};

// `panel`'s entry at `index` below its top (as the switches are placed), and the dialog under
// `corner`.
void AddProgressResetEntry(platform::World& world, platform::SceneObject& corner, platform::SceneObject& panel, int index);

} // namespace Game
