#pragma once
// The floating on-screen joystick, as a pure mapping from the pointer to two axes.
//   JoystickSettings  - the knob's reach and the dead zone
//   JoystickState     - what a view draws: shown or not, base centre, knob, radius
//   ClampToUnitCircle - a vector kept within length 1 (NaN reads as 0)
//   JoystickAxes      - the axes of a knob pushed by an offset from the base centre
//   Joystick          - follows the primary pointer frame by frame
//
// Rules. The joystick appears where the pointer goes down on the free screen and stays there
// while it is held; its knob follows the pointer, no further than the radius from the base.
// The axes are the knob's offset divided by the radius: full at the radius, proportional inside.
// A press that starts over a UI control never moves the joystick, even when dragged onto free
// screen. On release the axes go back to 0 and the joystick hides.
// Screen pixels, origin at the bottom left, y up.

#include <glm/vec2.hpp>

namespace platform {

struct PointerState;

struct JoystickSettings {
    float radius = 90.0f;  // canvas units: the knob's reach, and full deflection
    float deadZone = 0.0f; // 0..1 of the radius: deflections up to it read as 0 (0: none)
};

struct JoystickState {
    bool visible = false;         // a press on the free screen is held
    glm::vec2 baseCenter{0.0f};   // screen pixels: where that press went down
    glm::vec2 knobPosition{0.0f}; // screen pixels: the pointer, kept within the radius
    float radius = 0.0f;          // screen pixels: JoystickSettings.radius × pixels per unit
};

// `v` unchanged when its length is at most 1, else scaled to length 1 along its direction;
// an infinite component points the way it goes, a NaN gives (0, 0).
glm::vec2 ClampToUnitCircle(glm::vec2 v);

// The axes of a knob `offset` pixels from the base centre, for a radius in pixels: each axis in
// [-1, 1], the vector within the unit circle. A dead zone above 0 maps its edge to 0 and the
// radius to 1. A radius that is not above 0 gives (0, 0).
glm::vec2 JoystickAxes(glm::vec2 offset, float radiusPixels, float deadZone = 0.0f);

class Joystick {
public:
    // --- Configuration ---
    JoystickSettings settings;

    // --- Frame ---
    // Follows this frame's pointer. `pressOverControl`: the press of this frame went down over
    // a UI control (read only in the frame it goes down); `pixelsPerUnit`: the UI's canvas scale.
    void Follow(const PointerState& pointer, bool pressOverControl, float pixelsPerUnit);

    // --- State ---
    const JoystickState& State() const { return _state; }
    bool Held() const { return _state.visible; }
    glm::vec2 Axes() const { return _axes; } // (0, 0) unless held

private:
    JoystickState _state;
    glm::vec2 _axes{0.0f};
};

} // namespace platform
