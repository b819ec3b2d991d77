#pragma once
// The sandbox's stand-in walker: walks its object on the ground under the joystick axes,
// relative to the main camera's view, and faces the way it walks.
//   SandboxMover - speed, turning; tells the animator below it how fast it goes ("MoveState")

#include "core/Component.h"

namespace app {

class SandboxMover : public platform::ComponentOf<SandboxMover> {
public:
    // --- Configuration ---
    float speed = 5.0f;        // metres per second at full stick
    float turnSpeed = 400.0f;  // degrees per second
    float boundary = 38.0f;    // metres from the centre it may walk, on x and z

protected:
    void Update() override;
};

} // namespace app
