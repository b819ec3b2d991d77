#include "ui_library/ui/UIAnimation.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Sendrik::UI {

void UIAnimation::OnCreated()
{
    _targetRectTransform = Owner().GetComponent<platform::RectTransform>();
}

platform::Tweens& UIAnimation::TweenSystem() const
{
    return GetWorld().GetTweens();
}

void UITweenAnimation::Play()
{
    // Overwrites the old handle, so an earlier tween still running is out of reach of Stop and
    // Complete.
    tween = PlayTween();
}

void UITweenAnimation::TogglePause()
{
    tween.TogglePause();
}

void UITweenAnimation::Stop()
{
    Sendrik::Extensions::KillIfActiveAndPlaying(tween, false);
}

void UITweenAnimation::Complete()
{
    Sendrik::Extensions::KillIfActiveAndPlaying(tween, true);
}

} // namespace Sendrik::UI
