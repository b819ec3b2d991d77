#pragma once
// The loading screen of drawn runs: a progress bar over everything while a scene loads in the
// background.
//   LoadingScreen    - shows itself while the world has a background load, its bar filled by
//                      the load's progress (0.9 is a load built and waiting for activation)
//   AddLoadingScreen - the persistent object that carries it

#include "core/Component.h"
#include "core/Object.h"

namespace platform {
class CanvasGroup;
class Engine;
class Image;
} // namespace platform

namespace app {

class LoadingScreen : public platform::ComponentOf<LoadingScreen> {
public:
    // --- Configuration ---
    platform::Ref<platform::CanvasGroup> group; // the whole screen, hidden by alpha 0
    platform::Ref<platform::Image> bar;         // a horizontally filled image

    // The bar's fill for a load's progress.
    static float FillFor(float progress);

protected:
    void LateUpdate() override;
};

void AddLoadingScreen(platform::Engine& engine);

} // namespace app
