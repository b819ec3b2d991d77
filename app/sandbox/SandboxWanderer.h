#pragma once
// A sandbox walker that wanders: walks to a random point of the field, then to another.
//   SandboxWanderer - sends its AIMovement on, each arrival choosing the next point; tells the
//                     animator below it how fast it goes ("MoveState")

#include "core/Component.h"
#include "game/player/CharacterAnimatorController.h"

namespace app {

class SandboxWanderer : public platform::ComponentOf<SandboxWanderer, Game::CharacterAnimatorController> {
public:
    // --- Configuration ---
    float range = 24.0f; // metres from the centre, on x and z, where it may go

protected:
    void OnFirstFrame() override;
    void Update() override;

private:
    void WalkOn();
};

} // namespace app
