#pragma once
// Small maths the tween system shares between its files (not part of its interface).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <variant>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "time/Time.h"

namespace platform::tween_math {

// Negative or NaN durations count as none.
inline Ticks ToTicks(float seconds)
{
    return seconds > 0.0f ? SecondsToTicks(seconds) : 0;
}

// Calls the setter held in a variant of setters if it takes a T.
template <typename Variant, typename T>
void CallSetter(const Variant& setter, const T& value)
{
    if (const auto* f = std::get_if<std::function<void(T)>>(&setter)) (*f)(value);
}

// Quaternions ride in a vec4 as (x, y, z, w).
inline glm::vec4 Pack(const glm::quat& q)
{
    return {q.x, q.y, q.z, q.w};
}

inline glm::quat Unpack(const glm::vec4& v)
{
    return glm::quat(v.w, v.x, v.y, v.z);
}

inline glm::quat EulerToQuat(const glm::vec3& degrees)
{
    return glm::quat(glm::radians(degrees));
}

inline glm::vec3 QuatToEuler(const glm::quat& q)
{
    return glm::degrees(glm::eulerAngles(q));
}

// a at 0 and exactly b at 1 (a + (b - a) alone can miss b by a rounding).
template <typename T>
T Lerp(const T& a, const T& b, float e)
{
    return e == 1.0f ? b : a + (b - a) * e;
}

inline glm::quat Slerp(const glm::quat& a, const glm::quat& b, float e)
{
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return glm::slerp(a, b, e);
}

// `q` turned by Euler degrees about the outer (world or parent) axes or about its own axes.
inline glm::quat Turned(const glm::quat& q, const glm::vec3& degrees, bool outerAxes)
{
    return outerAxes ? EulerToQuat(degrees) * q : q * EulerToQuat(degrees);
}

// A point on a path of `hops` parabolic hops of `height` along +y from a to b; e is the eased
// progress. Each hop peaks at its middle and the last lands exactly on b.
inline glm::vec3 JumpPoint(const glm::vec3& a, const glm::vec3& b, float height, float hops, float e)
{
    glm::vec3 p = Lerp(a, b, e);
    float s = std::clamp(e, 0.0f, 1.0f) * hops;
    s -= std::floor(s);
    p.y += height * 4.0f * s * (1.0f - s);
    return p;
}

// The rotation whose forward (+z) points along `direction`; `fallback` for no direction.
inline glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up, const glm::quat& fallback)
{
    if (glm::length(direction) < 1e-6f) return fallback;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 upward = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(forward, upward)) > 0.9999f) {
        upward = std::abs(forward.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    }
    return glm::quatLookAtLH(forward, upward);
}

} // namespace platform::tween_math
