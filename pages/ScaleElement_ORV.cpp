/*
 * Builds the scale tweens for showing and hiding.
 */
#include "pages/ScaleElement_ORV.h"

namespace Orvella {

platform::Tween ScaleElement_ORV::ShowAnimation()
{
    // The target is fixed, so a different scale set on the object is not restored by a show.
    platform::Tween tween = Tweens().Scale(Owner(), glm::vec3(1.0f), _duration);
    tween.From(_showStartScale).SetEase(_showEase);
    return tween;
}

platform::Tween ScaleElement_ORV::HideAnimation()
{
    platform::Tween tween = Tweens().Scale(Owner(), _hideEndScale, _duration);
    tween.SetEase(_hideEase);
    return tween;
}

} // namespace Orvella
