#include "input/Joystick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "input/Input.h"

namespace platform {

glm::vec2 ClampToUnitCircle(glm::vec2 v)
{
    if (std::isnan(v.x) || std::isnan(v.y)) return glm::vec2(0.0f);
    if (std::isinf(v.x) || std::isinf(v.y)) {
        // Only the infinite components count: (inf, 5) points straight along x.
        const glm::vec2 direction(std::isinf(v.x) ? std::copysign(1.0f, v.x) : 0.0f,
                                  std::isinf(v.y) ? std::copysign(1.0f, v.y) : 0.0f);
        return glm::normalize(direction);
    }
    // Measured after scaling by the larger component, so huge values don't overflow the square.
    const float largest = std::max(std::fabs(v.x), std::fabs(v.y));
    if (largest <= 1.0f && glm::dot(v, v) <= 1.0f) return v;
    const glm::vec2 scaled = v / largest;
    return scaled / glm::length(scaled);
}

glm::vec2 JoystickAxes(glm::vec2 offset, float radiusPixels, float deadZone)
{
    if (!(radiusPixels > 0.0f)) return glm::vec2(0.0f);
    const glm::vec2 deflection = ClampToUnitCircle(offset / radiusPixels);
    // No dead zone: the deflection as it is, so the smallest push still moves the player.
    if (!(deadZone > 0.0f)) return deflection;
    if (deadZone >= 1.0f) return glm::vec2(0.0f);
    const float length = glm::length(deflection);
    if (length <= deadZone) return glm::vec2(0.0f);
    const float rescaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return deflection * (rescaled / length);
}

void Joystick::Follow(const PointerState& pointer, bool pressOverControl, float pixelsPerUnit)
{
    _state.radius = std::max(settings.radius * pixelsPerUnit, 0.0f);
    if (std::isnan(_state.radius)) _state.radius = 0.0f;
    if (pointer.down) {
        _state.visible = !pressOverControl;
        _state.baseCenter = pointer.pressPosition;
    }
    if (_state.visible && pointer.held) {
        const glm::vec2 offset = pointer.position - _state.baseCenter;
        const glm::vec2 reach = _state.radius > 0.0f ? ClampToUnitCircle(offset / _state.radius) : glm::vec2(0.0f);
        _state.knobPosition = _state.baseCenter + reach * _state.radius;
        _axes = JoystickAxes(offset, _state.radius, settings.deadZone);
    }
    // Released (also a tap within one frame), or the pointer is no longer held at all.
    if (pointer.up || !pointer.held) _state.visible = false;
    if (!_state.visible) {
        _state.knobPosition = _state.baseCenter;
        _axes = glm::vec2(0.0f);
    }
}

} // namespace platform
