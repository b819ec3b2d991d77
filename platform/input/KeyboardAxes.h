#pragma once
// The keyboard as a joystick, a convenience on the desktop.
//   KeyboardAxes - four direction keys to the axes "Horizontal" and "Vertical"
//
// The window reads W/A/S/D and the arrow keys each frame and hands the result to
// Input::SetKeyboardAxes.

#include <glm/vec2.hpp>

namespace platform {

// Each key pushes its axis fully; opposite keys cancel; a diagonal has length 1, so walking
// diagonally is no faster than straight.
glm::vec2 KeyboardAxes(bool left, bool right, bool down, bool up);

} // namespace platform
