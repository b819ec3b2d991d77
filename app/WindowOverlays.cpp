/*
 * Adds a window's overlays to the engine and hands each toggle to its overlay through a reference
 * checked on use, so an empty reference makes the toggle do nothing.
 */
#include "WindowOverlays.h"

#include "LoadingScreen.h"

namespace app {

void WindowOverlays::Apply(WindowToggle toggle) const
{
    // Whatever is not PauseMenu goes to the inspector, a newly added toggle too.
    if (toggle == WindowToggle::PauseMenu) {
        if (PauseMenu* menu = pauseMenu.Get()) menu->Toggle();
    } else if (InspectorOverlay* overlay = inspector.Get()) {
        overlay->Toggle();
    }
}

WindowOverlays AddWindowOverlays(platform::Engine& engine)
{
    AddLoadingScreen(engine);
    WindowOverlays overlays;
    overlays.pauseMenu = platform::Ref<PauseMenu>(AddPauseMenu(engine));
    overlays.inspector = platform::Ref<InspectorOverlay>(AddInspectorOverlay(engine));
    return overlays;
}

} // namespace app
