#include "input/Input.h"

#include <glm/geometric.hpp>

namespace platform {

float Input::Axis(std::string_view name) const
{
    if (name == "Horizontal") return _axes.x;
    if (name == "Vertical") return _axes.y;
    return 0.0f;
}

void Input::SetAxes(float horizontal, float vertical)
{
    glm::vec2 axes(horizontal, vertical);
    const float length = glm::length(axes);
    if (length > 1.0f) axes /= length;
    _axes = axes;
}

void Input::PressPointer(glm::vec2 position)
{
    _pending.push_back({EventKind::Press, position});
}

void Input::MovePointer(glm::vec2 position)
{
    _pending.push_back({EventKind::Move, position});
}

void Input::ReleasePointer()
{
    _pending.push_back({EventKind::Release, _pointer.position});
}

void Input::BeginFrame()
{
    bool wentDown = false, wentUp = false;
    for (const PointerEvent& event : _pending) {
        switch (event.kind) {
        case EventKind::Press:
            if (!_pressed) wentDown = true;
            _pressed = true;
            _pointer.position = event.position;
            break;
        case EventKind::Move: _pointer.position = event.position; break;
        case EventKind::Release:
            if (_pressed) wentUp = true;
            _pressed = false;
            break;
        }
    }
    _pending.clear();
    _pointer.down = wentDown;
    _pointer.up = wentUp;
    _pointer.held = _pressed || wentDown;
}

void Input::UpdateJoystick(bool, float) {}

} // namespace platform
