/*
 * The rect serves here only to reach its owner, whose rotation or scale is what the tweens change.
 * Two animations return a single tween shaped by their settings; the third joins two such tweens
 * into a sequence.
 */
#include "ui_library/ui/TransformAnimations.h"

#include <glm/vec3.hpp>

#include "core/SceneObject.h"

namespace Sendrik::UI {

platform::Tween RotateAnimation::PlayTween()
{
    platform::RectTransform* rect = _targetRectTransform.Get();
    if (!rect) return {};
    return Extensions::Apply(TweenSystem().Rotate(rect->Owner(), glm::vec3(0.0f, 0.0f, _endRotation),
                                                  _tweenSettigns.Duration(), _rotateMode),
                             _tweenSettigns);
}

platform::Tween ScaleAnimation::PlayTween()
{
    platform::RectTransform* rect = _targetRectTransform.Get();
    if (!rect) return {};
    return Extensions::Apply(
        TweenSystem().Scale(rect->Owner(), glm::vec3(_endScale.x, _endScale.y, 0.0f), _moveSettings.Duration()),
        _moveSettings);
}

platform::Tween ScaleUpDownAnimation::PlayTween()
{
    platform::RectTransform* rect = _targetRectTransform.Get();
    if (!rect) return {};
    platform::Tweens& tweens = TweenSystem();
    platform::SceneObject& object = rect->Owner();
    platform::Sequence sequence = tweens.NewSequence();
    // Both targets are absolute, not multiples of the current scale: with _additionalSize 0.1 an
    // element at scale 2 goes to 1.1 and then to 1.
    sequence.Append(Extensions::Apply(tweens.Scale(object, 1.0f + _additionalSize, _scaleUpSettings.Duration()),
                                      _scaleUpSettings));
    // Appended, so it starts when the first step has ended: 0.5 s each by default, 1 s in all.
    sequence.Append(
        Extensions::Apply(tweens.Scale(object, 1.0f, _scaleDownSettings.Duration()), _scaleDownSettings));
    // The sequence's update mode is fixed here, not taken from either settings record.
    sequence.SetUpdate(platform::UpdateType::Normal, true);
    sequence.SetTarget(platform::Ref<platform::Object>(rect)); // goes with the element, as its steps do
    return sequence;
}

} // namespace Sendrik::UI
