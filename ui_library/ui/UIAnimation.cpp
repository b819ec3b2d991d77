/*
 * Creation takes the rect reference, Play stores the handle that PlayTween returns, and the other
 * controls act on that handle alone.
 */
#include "ui_library/ui/UIAnimation.h"

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Sendrik::UI {

void UIAnimation::OnCreated()
{
    _targetRectTransform = Owner().GetComponent<platform::RectTransform>();
}

platform::Tweens& UIAnimation::TweenSystem()
{
    return platform::Engine::Current()->GetTweens();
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
