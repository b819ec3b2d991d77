#include "pages/BaseElement_ORV.h"

#include "engine/Engine.h"

namespace Orvella {

void BaseElement_ORV::Show()
{
    KillTween();
    EnsureTaken();
    Play(ShowAnimation(), _showDelay, ElementStatus_ORV::Shown);
}

void BaseElement_ORV::Hide()
{
    KillTween();
    EnsureTaken();
    Play(HideAnimation(), 0.0f, ElementStatus_ORV::Hidden);
}

void BaseElement_ORV::KillTween()
{
    if (_animationTween.IsActive()) _animationTween.Kill();
}

void BaseElement_ORV::EnsureTaken()
{
    if (_taken) return;
    _taken = true;
    TakeFromObject();
}

platform::Tweens& BaseElement_ORV::Tweens() const
{
    return GetWorld().GetTweens();
}

void BaseElement_ORV::Play(platform::Tween tween, float delay, ElementStatus_ORV completedStatus)
{
    tween.SetDelay(delay);
    if (_unscaledTime) tween.SetUpdate(true);
    // By reference, not `this`: an element destroyed before it was ever created gets no
    // OnDestroyed, so its tween may outlive it.
    tween.OnComplete([self = platform::Ref<BaseElement_ORV>(this), completedStatus] {
        if (BaseElement_ORV* element = self.Get()) element->_status = completedStatus;
    });
    _animationTween = tween;
}

} // namespace Orvella
