#include "pages/FadeElement_ORV.h"

#include "core/SceneObject.h"

namespace Orvella {

platform::Tween FadeElement_ORV::ShowAnimation()
{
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
    platform::CanvasGroup* group = TakeCanvasGroup();
    platform::Tween tween =
        Tweens().To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, _duration);
    // The setter reaches into the group, so the group is the target.
    tween.SetTarget(platform::Ref<platform::Object>(group)).SetEase(_easy);
    return tween;
}

} // namespace Orvella
