/*
 * Turns a follow target, an offset and Euler angles into a camera pose, with optional damping of
 * the position but not of the rotation. Pose on an active camera and LateUpdate both go through
 * Track, which moves the damped position at most once per frame number, so whichever comes first
 * does the work and the other reuses it. OnCreated takes the render system that enabling then
 * joins and disabling leaves.
 */
#include "render/VirtualCamera.h"

#include "core/Fields.h"

#include <cmath>

#include "core/SceneObject.h"
#include "core/World.h"
#include "core/World.h"
#include "render/RenderSystem.h"
#include "time/Time.h"

namespace platform {

namespace {
// The share of a gap left after followDamping seconds.
constexpr float kDampingLeft = 0.05f;
} // namespace

glm::quat VirtualCamera::RotationFromAngles(const glm::vec3& degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor turns a vector first: roll, pitch, yaw about fixed axes equals yaw,
    // pitch, roll about the turned ones.
    return glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

CameraPose VirtualCamera::Pose() const
{
    if (!IsActiveAndEnabled()) return {WantedPosition(), RotationFromAngles(angles)};
    Track();
    return {_position, RotationFromAngles(angles)};
}

glm::vec3 VirtualCamera::WantedPosition() const
{
    if (const SceneObject* target = follow.Get()) {
        _lastTarget = target->Position();
        _hasLastTarget = true;
        return _lastTarget + offset;
    }
    // A target that went away leaves the view where it was rather than jumping elsewhere.
    if (!follow.Id().IsNone() && _hasLastTarget) return _lastTarget + offset;
    return Owner().Position();
}

void VirtualCamera::Track() const
{
    const Time& time = GetWorld().GetTime();
    const int64_t frame = time.FrameCount();
    if (_tracking && _trackedFrame == frame) return;
    const glm::vec3 wanted = WantedPosition();
    // Written as a negation so that a NaN damping snaps too; zero never reaches the division
    // below.
    if (!_tracking || !(followDamping > 0.0f)) {
        _position = wanted;
    } else {
        // With followDamping 2 and a DeltaTime of 1, left is 0.05^0.5, about 0.224; a second such
        // frame leaves 0.224 * 0.224, about 0.05.
        const float left = std::pow(kDampingLeft, time.DeltaTime() / followDamping);
        _position = wanted + (_position - wanted) * left;
    }
    _tracking = true;
    _trackedFrame = frame;
}

void VirtualCamera::OnCreated()
{
    _membership.Take<&RenderSystem::AddVirtualCamera, &RenderSystem::RemoveVirtualCamera>(GetWorld().Services().render);
}

void VirtualCamera::OnBecameEnabled()
{
    _tracking = false; // starts at its wanted position, not where it was when switched off
    _membership.Join(*this);
}

void VirtualCamera::OnBecameDisabled()
{
    _membership.Leave();
}

void VirtualCamera::LateUpdate()
{
    Track();
}

void VirtualCamera::DescribeFields(FieldList<VirtualCamera>& fields)
{
    fields
        .Add("priority", &VirtualCamera::priority)
        .Add("follow", &VirtualCamera::follow)
        .Add("offset", &VirtualCamera::offset)
        .Add("angles", &VirtualCamera::angles)
        .Add("fieldOfView", &VirtualCamera::fieldOfView)
        .Add("followDamping", &VirtualCamera::followDamping);
}

} // namespace platform
