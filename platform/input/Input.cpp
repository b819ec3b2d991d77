/*
 * Collects raw pointer events and axis values as they arrive and turns them into one frame's state
 * in a single step. The pointer and axis calls and Queue write only to pending fields, so what the
 * game reads stays the same until BeginFrame applies them. UpdateJoystick belongs after
 * BeginFrame, because it reads the pointer state computed there.
 */
#include "input/Input.h"

#include <utility>

#include "hash/StateHasher.h"

namespace platform {

float Input::Axis(std::string_view name) const
{
    if (name == "Horizontal") return Axes().x;
    if (name == "Vertical") return Axes().y;
    return 0.0f;
}

glm::vec2 Input::Axes() const
{
    if (_joystick.Held()) return _joystick.Axes();
    // A keyboard vector of exactly zero, as when opposite keys cancel, falls through to the
    // scripted axes.
    if (_keyboardAxes != glm::vec2(0.0f)) return _keyboardAxes;
    return _scriptedAxes;
}

void Input::SetAxes(float horizontal, float vertical)
{
    _pendingScriptedAxes = ClampToUnitCircle({horizontal, vertical});
}

void Input::SetKeyboardAxes(glm::vec2 axes)
{
    _pendingKeyboardAxes = ClampToUnitCircle(axes);
}

void Input::PressPointer(glm::vec2 position)
{
    _pending.push_back({PointerEventKind::Press, position});
}

void Input::MovePointer(glm::vec2 position)
{
    _pending.push_back({PointerEventKind::Move, position});
}

void Input::ReleasePointer()
{
    _pending.push_back({PointerEventKind::Release, _pointer.position});
}

void Input::Queue(const InputFrame& frame)
{
    _pending.insert(_pending.end(), frame.pointer.begin(), frame.pointer.end());
    // An empty optional leaves a value queued earlier in place instead of clearing it.
    if (frame.keyboardAxes) _pendingKeyboardAxes = frame.keyboardAxes;
    if (frame.scriptedAxes) _pendingScriptedAxes = frame.scriptedAxes;
}

void Input::BeginFrame()
{
    bool wentDown = false, wentUp = false;
    for (const PointerEvent& event : _pending) {
        switch (event.kind) {
        case PointerEventKind::Press:
            // A second press with no release between only moves the pointer; pressPosition stays
            // where the first went down.
            if (!_pressed) {
                wentDown = true;
                _pointer.pressPosition = event.position;
            }
            _pressed = true;
            _pointer.position = event.position;
            break;
        case PointerEventKind::Move: _pointer.position = event.position; break;
        case PointerEventKind::Release:
            if (_pressed) wentUp = true;
            _pressed = false;
            break;
        }
    }
    _applied.pointer.swap(_pending);
    _pending.clear();
    // Copied before the exchanges below empty the pending values; a frame that set no axes records
    // none.
    _applied.keyboardAxes = _pendingKeyboardAxes;
    _applied.scriptedAxes = _pendingScriptedAxes;
    _pointer.down = wentDown;
    _pointer.up = wentUp;
    // After a press and release in one frame _pressed is false, so wentDown keeps held true for
    // that frame.
    _pointer.held = _pressed || wentDown;
    if (_pendingKeyboardAxes) _keyboardAxes = *std::exchange(_pendingKeyboardAxes, std::nullopt);
    if (_pendingScriptedAxes) _scriptedAxes = *std::exchange(_pendingScriptedAxes, std::nullopt);
}

void Input::UpdateJoystick(bool pressOverControl, float pixelsPerUnit)
{
    _joystick.Follow(_pointer, pressOverControl, pixelsPerUnit);
}

void Input::HashState(StateHasher& hasher) const
{
    hasher.Add(_pressed);
    hasher.Add(_pointer.held);
    hasher.Add(_pointer.position);
    hasher.Add(_pointer.pressPosition);
    hasher.Add(_keyboardAxes);
    hasher.Add(_scriptedAxes);
    hasher.Add(_joystick.Held());
    hasher.Add(_joystick.Axes());
}

} // namespace platform
