#pragma once
// What a run in a window adds to the game's world, and the window's toggles of it.
//   WindowOverlays    - the pause menu and the inspector overlay, as the window's keys reach them
//   AddWindowOverlays - the loading screen, the pause menu and the inspector overlay, in that
//                       order; a replay of a window's recording adds them too, so it runs the
//                       same world

#include "InspectorOverlay.h"
#include "PauseMenu.h"
#include "Recording.h"
#include "core/SceneObject.h"

namespace platform {
class Engine;
}

namespace app {

struct WindowOverlays {
    platform::Ref<PauseMenu> pauseMenu;
    platform::Ref<InspectorOverlay> inspector;

    // Esc opens or closes the pause menu; the inspector key shows or hides the overlay.
    void Apply(WindowToggle toggle) const;
};

WindowOverlays AddWindowOverlays(platform::Engine& engine);

} // namespace app
