#include "game/player/TweenMovable.h"

#include "core/Fields.h"

#include "core/SceneObject.h"
#include "engine/Engine.h"

namespace Game {

namespace {
constexpr float kJumpHeight = 2.0f;
constexpr int kJumpCount = 1;
} // namespace

platform::Tweens& TweenMovable::TweenSystem() const
{
    return GetWorld().GetTweens();
}

// Every slot is killed while merely alive, paused ones too: a paused tween left in place would
// drive the object again once resumed, next to its replacement.

platform::Tween TweenMovable::MoveTo(const glm::vec3& pos)
{
    _moveTween.Kill();
    _moveTween = TweenSystem().Move(Owner(), pos, _defaultAnimDuration);
    return _moveTween;
}

platform::Tween TweenMovable::LocalMoveTo(const glm::vec3& pos)
{
    _moveTween.Kill();
    _moveTween = TweenSystem().LocalMove(Owner(), pos, _defaultAnimDuration);
    return _moveTween;
}

platform::Tween TweenMovable::JumpTo(const glm::vec3& pos)
{
    _moveTween.Kill();
    _moveTween = TweenSystem().Jump(Owner(), pos, kJumpHeight, kJumpCount, _defaultAnimDuration);
    return _moveTween;
}

platform::Tween TweenMovable::LocalJumpTo(const glm::vec3& pos)
{
    _moveTween.Kill();
    _moveTween = TweenSystem().LocalJump(Owner(), pos, kJumpHeight, kJumpCount, _defaultAnimDuration);
    return _moveTween;
}

void TweenMovable::StopMove()
{
    _moveTween.Kill();
}

platform::Tween TweenMovable::ScaleTo(const glm::vec3& scale)
{
    _scaleTween.Kill();
    _scaleTween = TweenSystem().Scale(Owner(), scale, _defaultAnimDuration);
    return _scaleTween;
}

platform::Tween TweenMovable::RotateTo(const glm::vec3& angles)
{
    _rotateTween.Kill();
    _rotateTween = TweenSystem().Rotate(Owner(), angles, _defaultAnimDuration, platform::RotateMode::Shortest);
    return _rotateTween;
}

platform::Tween TweenMovable::LocaleRotateTo(const glm::vec3& angles)
{
    _rotateTween.Kill();
    _rotateTween = TweenSystem().LocalRotate(Owner(), angles, _defaultAnimDuration, platform::RotateMode::Shortest);
    return _rotateTween;
}

void TweenMovable::OnDestroyed()
{
    // Nobody can reach these tweens once the component is gone, so paused ones go as well.
    _moveTween.Kill();
    _rotateTween.Kill();
    _scaleTween.Kill();
}

void TweenMovable::DescribeFields(platform::FieldList<TweenMovable>& fields)
{
    fields.Property("_defaultAnimDuration", &TweenMovable::DefaultAnimDuration);
}

} // namespace Game
