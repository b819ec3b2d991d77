/*
 * Each PlayTween here takes one path: resolve the rect, build a tween on it lasting
 * _moveSettings.Duration(), then let Extensions::Apply add ease, loops and update phase. The
 * returned handle goes to UITweenAnimation::Play, which keeps it for the pause, stop and complete
 * calls.
 */
#include "ui_library/ui/RectAnimations.h"

#include "ui/UiTweens.h"

namespace Sendrik::UI {

platform::Tween AnchorPosAnimation::PlayTween()
{
    platform::RectTransform* rect = _targetRectTransform.Get();
    // With no rect, Play still stores this empty handle in place of the previous one.
    if (!rect) return {};
    return Extensions::Apply(platform::AnchorPos(TweenSystem(), *rect, _endPos, _moveSettings.Duration()), _moveSettings);
}

platform::Tween AnchorPosXAnimation::PlayTween()
{
    platform::RectTransform* rect = _targetRectTransform.Get();
    if (!rect) return {};
    return Extensions::Apply(platform::AnchorPosX(TweenSystem(), *rect, _endPos, _moveSettings.Duration()), _moveSettings);
}

platform::Tween AnchorPosYAnimation::PlayTween()
{
    platform::RectTransform* rect = _targetRectTransform.Get();
    if (!rect) return {};
    return Extensions::Apply(platform::AnchorPosY(TweenSystem(), *rect, _endPos, _moveSettings.Duration()), _moveSettings);
}

platform::Tween SizeDeltaAnimation::PlayTween()
{
    platform::RectTransform* rect = _targetRectTransform.Get();
    if (!rect) return {};
    return Extensions::Apply(platform::SizeDelta(TweenSystem(), *rect, _endSizeDelta, _moveSettings.Duration()),
                             _moveSettings);
}

} // namespace Sendrik::UI
