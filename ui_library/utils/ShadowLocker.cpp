/*
 * OnCreated records the shadow's offset and the starting rotation. LateUpdate turns the recorded
 * or configured offset, not the one it wrote last, so the turn doesn't build up from frame to
 * frame.
 */
#include "ui_library/utils/ShadowLocker.h"

#include <glm/trigonometric.hpp>

namespace Sendrik::UI::Utils {

void ShadowLocker::OnCreated()
{
    _shadow = Owner().GetComponent<platform::Shadow>();
    if (const platform::Shadow* shadow = _shadow.Get()) _cachedEffectDistance = shadow->effectDistance;
    _startRotation = TrackedRotation();
}

void ShadowLocker::LateUpdate()
{
    platform::Shadow* shadow = _shadow.Get();
    if (!shadow) return;
    // After a 90 degree turn about z, turnBack is -90 degrees and an offset of (3, -5) becomes
    // (-5, -3).
    const glm::quat turnBack = _startRotation * glm::inverse(TrackedRotation());
    const glm::vec2 distance = _overrideEffectDistance ? _effectDistance : _cachedEffectDistance;
    const glm::vec3 turned = turnBack * glm::vec3(distance, 0.0f);
    shadow->effectDistance = glm::vec2(turned.x, turned.y);
}

glm::quat ShadowLocker::TrackedRotation() const
{
    const platform::SceneObject* tracked = _overrideTrackedObject ? _trackedObject.Get() : nullptr;
    if (!tracked) tracked = &Owner();
    const glm::quat rotation = _useLocalRotation ? tracked->LocalRotation() : tracked->Rotation();
    return rotation * glm::quat(glm::radians(_rotationOffset));
}

} // namespace Sendrik::UI::Utils
