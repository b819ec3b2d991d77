#pragma once
// The pause menu of windowed runs: Esc opens it over the game and stops game time.
//   PauseMenu    - open, close, toggle (Esc) and quit; game time stands still while it is open
//   AddPauseMenu - the persistent object that carries it, closed: a card with Resume, the
//                  switches for sound, music and vibration, and Quit
//
// The switches are the toolkit's (SoundToggle, MusicToggle, VibrationToggle): they show and flip
// the framework's settings, which persist as they always do. Opening the menu switches its panel
// on, so the switches read the settings afresh each time.

#include "core/Component.h"
#include "core/Object.h"

namespace platform {
class Application;
class Engine;
class SceneObject;
} // namespace platform

namespace app {

class PauseMenu : public platform::ComponentOf<PauseMenu> {
public:
    // --- Configuration ---
    platform::Ref<platform::SceneObject> panel;   // everything the menu shows; off while closed
    platform::Application* application = nullptr; // Quit ends the run through it

    // --- Operations ---
    bool IsOpen() const { return _open; }
    // Shows the menu and stops game time (time scale 0), keeping the scale it had.
    void Open();
    // Hides the menu and gives game time its scale back.
    void Close();
    // What Esc does: opens a closed menu, closes an open one.
    void Toggle();
    // Asks the run to end after this frame.
    void Quit();

protected:
    void OnDestroyed() override; // game time runs again

private:
    bool _open = false;
    float _scaleBeforePause = 1.0f;
};

PauseMenu* AddPauseMenu(platform::Engine& engine);

} // namespace app
