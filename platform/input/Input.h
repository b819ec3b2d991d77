#pragma once
// Player input as the game reads it each frame.
//   PointerState - the primary pointer (left mouse button or first touch) in this frame
//   PointerEvent - one raw pointer event from a source
//   InputFrame   - the raw input one input phase took in: what a recording keeps of a frame and
//                  a replay queues again
//   Input        - turns raw pointer events from a source (the window, or a scenario script
//                  headless) into the frame's state; the axes; the multi-touch switch
//
// Events queued between two frames take effect together at the next frame's input phase and
// hold until changed. A press and release inside one frame count as down, held and up in it.
// Screen coordinates: pixels, origin at the bottom left, y up.
//
// The axes "Horizontal" and "Vertical" come from one of three sources, the first that applies:
//   1. the on-screen joystick (Joystick.h), while a press on the free screen is held, even at
//      rest: a finger held still means stand still;
//   2. the keyboard (SetKeyboardAxes), while any of its direction keys gives a push;
//   3. the scripted axes (SetAxes, the scenario command `stick`), until changed.
// Every source is clamped to the unit circle, so each axis lies in [-1, 1].

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "input/Joystick.h"

namespace platform {

class StateHasher;

struct PointerState {
    bool down = false; // went down this frame
    bool held = false; // is down in this frame (also in the frame it went down)
    bool up = false;   // went up this frame
    glm::vec2 position{0.0f};      // at the end of the frame's events
    glm::vec2 pressPosition{0.0f}; // where the last press went down (a press and a move can
                                   // share a frame)
};

enum class PointerEventKind { Press, Move, Release };

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    glm::vec2 position{0.0f}; // a release's is the pointer's position when it was queued
};

struct InputFrame {
    std::vector<PointerEvent> pointer;      // in the order they came
    std::optional<glm::vec2> keyboardAxes; // set for this frame (clamped), else as before
    std::optional<glm::vec2> scriptedAxes;
};

class Input {
public:
    // The engine's name of the multi-touch switch, as logs show it.
    static constexpr std::string_view kMultiTouchSwitchName = "multiTouchEnabled";

    const PointerState& Pointer() const { return _pointer; }
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    // --- Axes ---
    // The axes "Horizontal" and "Vertical" (see above), each in [-1, 1]; 0 for other names.
    float Axis(std::string_view name) const;
    glm::vec2 Axes() const; // (Horizontal, Vertical)
    // The scripted axes, clamped to the unit circle, from the next input phase until changed;
    // (0, 0) releases them.
    void SetAxes(float horizontal, float vertical);
    // The keyboard's axes (KeyboardAxes.h), clamped to the unit circle, from the next input
    // phase; the window calls it every frame.
    void SetKeyboardAxes(glm::vec2 axes);

    // --- The on-screen joystick ---
    Joystick& GetJoystick() { return _joystick; }
    const Joystick& GetJoystick() const { return _joystick; }

    // --- Raw events from a source, applied at the next BeginFrame ---
    void PressPointer(glm::vec2 position);
    void MovePointer(glm::vec2 position);
    void ReleasePointer();
    // Queues a frame's raw input as it was taken in (a replay of InputFrame).
    void Queue(const InputFrame& frame);

    // The raw input the last input phase took in.
    const InputFrame& Applied() const { return _applied; }
    // What holds from frame to frame: the pointer, whether it is pressed, the axes of each
    // source and the on-screen joystick's.
    void HashState(StateHasher& hasher) const;

    // --- Frame ---
    // The input phase of a frame.
    void BeginFrame();
    // The on-screen joystick follows this frame's pointer (the engine calls it after the UI
    // has had the pointer): `pressOverControl` when the pointer went down over a UI control,
    // `pixelsPerUnit` the UI's canvas scale.
    void UpdateJoystick(bool pressOverControl, float pixelsPerUnit);

private:
    PointerState _pointer;
    bool _pressed = false; // physical state after the events applied so far
    std::vector<PointerEvent> _pending;
    Joystick _joystick;
    glm::vec2 _keyboardAxes{0.0f};
    glm::vec2 _scriptedAxes{0.0f};
    std::optional<glm::vec2> _pendingKeyboardAxes;
    std::optional<glm::vec2> _pendingScriptedAxes;
    InputFrame _applied;
    bool _multiTouchEnabled = true;
};

} // namespace platform
