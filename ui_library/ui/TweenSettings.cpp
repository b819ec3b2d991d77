/*
 * Edits a settings record and copies it onto a tween. The setters change the record in place and
 * return the same reference, so calls chain on one object; Apply reads the record once, so later
 * edits leave a tween already made as it was.
 */
#include "ui_library/ui/TweenSettings.h"

namespace Sendrik::UI {

TweenSettings TweenSettings::GetUISettings()
{
    TweenSettings settings;
    settings._duration = 0.5f;
    return settings;
}

namespace Extensions {

platform::Tween Apply(platform::Tween tween, const TweenSettings& settings)
{
    if (settings.UseCurve()) tween.SetEase(settings.AnimationCurve());
    else tween.SetEase(settings.Ease());
    tween.SetLoops(settings.Loops(), settings.LoopType());
    tween.SetUpdate(settings.UpdateType(), settings.IsIndependentUpdate());
    return tween;
}

TweenSettings& SetDuration(TweenSettings& settings, float duration)
{
    // Apply doesn't pass this on, so set it before the tween is created with Duration().
    settings._duration = duration;
    return settings;
}

TweenSettings& SetUseCurve(TweenSettings& settings, bool useCurve)
{
    // Neither ease is erased: after a curve and then a named ease are set, passing true here
    // brings the curve back.
    settings._useCurve = useCurve;
    return settings;
}

TweenSettings& SetEase(TweenSettings& settings, platform::Ease ease)
{
    settings._useCurve = false;
    settings._ease = ease;
    return settings;
}

TweenSettings& SetEase(TweenSettings& settings, const platform::AnimationCurve& animationCurve)
{
    settings._useCurve = true;
    settings._animationCurve = animationCurve;
    return settings;
}

TweenSettings& SetLoops(TweenSettings& settings, int loops, platform::LoopType loopType)
{
    settings._loops = loops;
    settings._loopType = loopType;
    return settings;
}

TweenSettings& SetIsIndependentUpdate(TweenSettings& settings, bool isIndependentUpdate)
{
    settings._isIndependantUpdate = isIndependentUpdate;
    return settings;
}

} // namespace Extensions

} // namespace Sendrik::UI
