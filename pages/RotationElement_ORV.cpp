/*
 * Builds the spin tweens around a resting angle cached by TakeFromObject.
 */
#include "pages/RotationElement_ORV.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/SceneObject.h"

namespace Orvella {

platform::Tween RotationElement_ORV::ShowAnimation()
{
    platform::Tween tween = Tweens().LocalRotate(Owner(), {0.0f, 0.0f, _startZRotation}, _duration, _rotateMode);
    // A resting angle of 30 with an offset of 720 starts at 750 and ends at 30.
    tween.From(glm::vec3(0.0f, 0.0f, _startZRotation + _showRotateZOffset)).SetEase(_showEasy);
    return tween;
}

platform::Tween RotationElement_ORV::HideAnimation()
{
    platform::Tween tween =
        Tweens().LocalRotate(Owner(), {0.0f, 0.0f, _startZRotation + _hideRotateZOffset}, _duration, _rotateMode);
    tween.SetEase(_hideEase);
    return tween;
}

void RotationElement_ORV::TakeFromObject()
{
    // The quaternion yields radians within half a turn either way, so a 270 degree rotation is
    // stored as -90.
    _startZRotation = glm::degrees(glm::roll(Owner().LocalRotation()));
}

} // namespace Orvella
