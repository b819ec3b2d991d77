#pragma once
// Player input as the game reads it each frame.
//   PointerState - the primary pointer (left mouse button or first touch) in this frame
//   Input        - turns raw pointer events from a source (the window, or a scenario script
//                  headless) into the frame's state; joystick axes; the multi-touch switch
//
// Events queued between two frames take effect together at the next frame's input phase and
// hold until changed. A press and release inside one frame count as down, held and up in it.
// Screen coordinates: pixels, origin at the bottom left, y up.

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace platform {

struct PointerState {
    bool down = false; // went down this frame
    bool held = false; // is down in this frame (also in the frame it went down)
    bool up = false;   // went up this frame
    glm::vec2 position{0.0f};
};

class Input {
public:
    // The engine's name of the multi-touch switch, as logs show it.
    static constexpr std::string_view kMultiTouchSwitchName = "multiTouchEnabled";

    const PointerState& Pointer() const { return _pointer; }
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    // The joystick axes "Horizontal" and "Vertical", each in [-1, 1]; 0 for other names.
    float Axis(std::string_view name) const;
    // Sets both axes, clamped to the unit circle.
    void SetAxes(float horizontal, float vertical);

    // Raw events from a source, applied at the next BeginFrame.
    void PressPointer(glm::vec2 position);
    void MovePointer(glm::vec2 position);
    void ReleasePointer();

    // The input phase of a frame.
    void BeginFrame();
    // The on-screen joystick follows this frame's pointer (the engine calls it after the UI
    // has had the pointer): `pressOverControl` when the pointer went down over a UI control,
    // `pixelsPerUnit` the UI's canvas scale.
    void UpdateJoystick(bool pressOverControl, float pixelsPerUnit);

private:
    enum class EventKind { Press, Move, Release };
    struct PointerEvent {
        EventKind kind;
        glm::vec2 position;
    };

    PointerState _pointer;
    bool _pressed = false; // physical state after the events applied so far
    std::vector<PointerEvent> _pending;
    glm::vec2 _axes{0.0f};
    bool _multiTouchEnabled = true;
};

} // namespace platform
