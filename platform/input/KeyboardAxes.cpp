/*
 * Subtracts opposite keys to get each axis, then clamps: right and up give (1, 1), returned as
 * about (0.707, 0.707).
 */
#include "input/KeyboardAxes.h"

#include "input/Joystick.h"

namespace platform {

glm::vec2 KeyboardAxes(bool left, bool right, bool down, bool up)
{
    const glm::vec2 axes(static_cast<float>(right) - static_cast<float>(left),
                         static_cast<float>(up) - static_cast<float>(down));
    return ClampToUnitCircle(axes);
}

} // namespace platform
