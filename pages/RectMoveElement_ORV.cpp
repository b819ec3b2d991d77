/*
 * Builds the slide tweens around a resting place cached by TakeFromObject, so repeated slides do
 * not drift.
 */
#include "pages/RectMoveElement_ORV.h"

#include <glm/vec3.hpp>

#include "core/SceneObject.h"

namespace Orvella {

platform::Tween RectMoveElement_ORV::ShowAnimation()
{
    platform::Tween tween = Tweens().LocalMove(Owner(), glm::vec3(_defaultPosition, 0.0f), _duration);
    // A resting x of 100 with a show offset of -300 slides from -200 to 100.
    tween.From(glm::vec3(_defaultPosition + _showOffset, 0.0f)).SetEase(_showEasy);
    return tween;
}

platform::Tween RectMoveElement_ORV::HideAnimation()
{
    // Measured from the cached place, so a hide that interrupts a show still ends at the same
    // spot.
    platform::Tween tween = Tweens().LocalMove(Owner(), glm::vec3(_defaultPosition + _hideOffset, 0.0f), _duration);
    tween.SetEase(_hideEasy);
    return tween;
}

void RectMoveElement_ORV::TakeFromObject()
{
    platform::RectTransform* rect = Owner().GetComponent<platform::RectTransform>();
    _rectTransform = rect ? rect : Owner().AddComponent<platform::RectTransform>();
    const glm::vec3 local = Owner().LocalPosition();
    _defaultPosition = {local.x, local.y};
}

} // namespace Orvella
