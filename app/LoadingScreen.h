#pragma once
// The loading screen of drawn runs: a progress bar over everything while a scene loads in the
// background.
//   LoadingScreen    - shows itself when the world starts a background load, its bar filled by
//                      the load's own progress (0.9 is a scene built and held before
//                      activation, 1 a scene that is in); it stays at least minimumSeconds of
//                      real time, so it can be read, then fades out
//   AddLoadingScreen - the persistent object that carries it

#include "core/Component.h"
#include "core/Object.h"
#include "routines/Routine.h"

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
    float minimumSeconds = 0.8f;                // real seconds shown at the least
    float fadeSeconds = 0.3f;                   // real seconds of the fade out

protected:
    // Starts a showing when a load starts (also one that starts while the screen fades).
    void LateUpdate() override;

private:
    // Shown over the load, then held to the minimum time, then faded out.
    platform::Routine Show();
    void SetShown(float alpha, float fill);

    platform::RoutineHandle _showing;
    bool _followingLoad = false; // a showing is in its first step, following a load
};

void AddLoadingScreen(platform::Engine& engine);

} // namespace app
