/*
 * Builds the show and hide tweens the base class plays, both through FadeTo, which fetches the
 * canvas group on demand.
 */
#include "pages/FadeElement_ORV.h"

#include "core/SceneObject.h"
#include "ui/UiTweens.h"

namespace Orvella {

platform::Tween FadeElement_ORV::ShowAnimation()
{
    // Starts at 0 even after an interrupted hide: an element at alpha 0.4 drops to 0 first.
    return FadeTo(1.0f).From(0.0f);
}

platform::Tween FadeElement_ORV::HideAnimation()
{
    return FadeTo(0.0f);
}

platform::CanvasGroup* FadeElement_ORV::TakeCanvasGroup()
{
    if (!_canvasGroup) {
        platform::CanvasGroup* group = Owner().GetComponent<platform::CanvasGroup>();
        _canvasGroup = group ? group : Owner().AddComponent<platform::CanvasGroup>();
    }
    return _canvasGroup.Get();
}

platform::Tween FadeElement_ORV::FadeTo(float alpha)
{
    platform::Tween tween = platform::Fade(Tweens(), *TakeCanvasGroup(), alpha, _duration);
    tween.SetEase(_easy);
    return tween;
}

} // namespace Orvella
