// Setting the eased value of every kind but plain floats, apart from the float fast path in
// TweenPlayback.cpp so that path stays short.

#include "tween/TweenMath.h"
#include "tween/TweenSystem.h"

namespace platform::tween {

using namespace tween_math;

void System::SetEased(const Hot& hot, float e)
{
    switch (hot.kind) {
    case Kind::Float: CallSetter(hot.setter, Lerp(hot.a.x, hot.b.x, e)); break;
    case Kind::Vec2: CallSetter(hot.setter, Lerp(glm::vec2(hot.a), glm::vec2(hot.b), e)); break;
    case Kind::Vec3: CallSetter(hot.setter, Lerp(glm::vec3(hot.a), glm::vec3(hot.b), e)); break;
    case Kind::Vec4: CallSetter(hot.setter, Lerp(hot.a, hot.b, e)); break;
    case Kind::Quat: CallSetter(hot.setter, Slerp(Unpack(hot.a), Unpack(hot.b), e)); break;
    case Kind::EulerPath: CallSetter(hot.setter, EulerToQuat(Lerp(glm::vec3(hot.a), glm::vec3(hot.b), e))); break;
    case Kind::AddWorldAxis: CallSetter(hot.setter, Turned(Unpack(hot.a), glm::vec3(hot.b) * e, true)); break;
    case Kind::AddLocalAxis: CallSetter(hot.setter, Turned(Unpack(hot.a), glm::vec3(hot.b) * e, false)); break;
    case Kind::Jump:
        CallSetter(hot.setter, JumpPoint(glm::vec3(hot.a), glm::vec3(hot.b), hot.a.w, hot.b.w, e));
        break;
    case Kind::LookAt: // becomes Quat when it starts
    case Kind::Call:
    case Kind::Sequence: break;
    }
}

} // namespace platform::tween
