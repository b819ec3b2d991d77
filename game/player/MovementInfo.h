#pragma once
// What the rest of the game may ask of a character's movement, whoever drives it.
//   MovementInfo - abstract: IsMoving, MoveDirection, DisableMovement, EnableMovement
//                  (TopDownMovement is the player's)

#include <glm/vec3.hpp>

#include "core/Component.h"

namespace Game {

class MovementInfo : public platform::Component {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<MovementInfo>& fields);

    // --- Queries ---
    // Whether the character is being driven this frame (zones wait for it to be false).
    virtual bool IsMoving() const = 0;
    // This frame's raw input vector (horizontal, 0, vertical), in the input's space, not the
    // world's; zero while movement is off.
    virtual glm::vec3 MoveDirection() const = 0;

    // --- Operations ---
    // Switches movement off (and the body's collider with it), e.g. while the camera shows
    // something else.
    virtual void DisableMovement() = 0;
    virtual void EnableMovement() = 0;

protected:
    MovementInfo() = default;
    MovementInfo(const MovementInfo&) = default;
};

} // namespace Game
