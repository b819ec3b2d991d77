/*
 * Pops a bundle up at its remembered place and flies it after a moving target. OnCreated has to
 * run before Show, since Show restores the local position and rotation stored there.
 * MoveToDynamicTarget clears the way by ending whatever still moves the bundle, then hands over to
 * the MovingToDynamicTarget routine, which writes the world position and rotation frame by frame.
 */
#include "game/economy/Cash.h"

#include <algorithm>
#include <glm/common.hpp>

#include "core/Fields.h"
#include "core/World.h"
#include "random/Random.h"
#include "time/Time.h"
#include "tween/Ease.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void Cash::OnCreated()
{
    _standardPos = Owner().LocalPosition();
    _standardEulerAngles = glm::degrees(glm::eulerAngles(Owner().LocalRotation()));
}

void Cash::Show()
{
    Owner().SetActive(true);
    Owner().SetLocalPosition(_standardPos);
    Owner().SetLocalRotation(glm::quat(glm::radians(_standardEulerAngles)));
    // Starting from zero scale is what makes the tween on the next line a growth; a model switched
    // on again could still have its full size.
    Owner().SetLocalScale(glm::vec3(0.0f));
    ScaleTo(glm::vec3(1.0f)).SetEase(platform::Ease::OutBack);
}

void Cash::MoveToDynamicTarget(platform::SceneObject& target, bool killOnComplete)
{
    // A tween and the flight would both write the bundle's position, so the tween is ended before
    // the routine starts.
    Sendrik::Extensions::KillIfActiveAndPlaying(_moveTween, false);
    StopRoutine(_flight);
    _flight = StartRoutine(MovingToDynamicTarget(platform::Ref<platform::SceneObject>(&target), killOnComplete));
}

platform::Routine Cash::MovingToDynamicTarget(platform::Ref<platform::SceneObject> target, bool killOnComplete)
{
    platform::SceneObject& self = Owner();
    const glm::vec3 startPosition = self.Position();
    const glm::quat startRotation = self.Rotation();
    const glm::quat randomRotation = GetWorld().GetRandom().Rotation();
    // If the target is already gone here, the bundle just rises kAboveTarget from where it stands.
    glm::vec3 targetPosition = target ? target->Position() : startPosition;
    float progress = 0.0f;
    // The test comes before the step, so the last pass overshoots and is clamped to t = 1. With
    // frames of 0.03 s progress runs 0.3, 0.6, 0.9, 1.2: the fourth pass puts the bundle exactly
    // at the end point, and it is seen there for one frame before the loop ends.
    while (progress <= 1.0f) {
        progress += kFlightSpeed * GetWorld().GetTime().DeltaTime();
        if (const platform::SceneObject* live = target.Get()) targetPosition = live->Position();
        const float t = std::clamp(progress, 0.0f, 1.0f);
        self.SetPosition(glm::mix(startPosition, targetPosition + glm::vec3(0.0f, kAboveTarget, 0.0f), t));
        self.SetRotation(glm::slerp(startRotation, randomRotation, t));
        co_await platform::NextFrame{};
    }
    if (killOnComplete) GetWorld().Destroy(&self);
    else self.SetActive(false);
}

void Cash::DescribeFields(platform::FieldList<Cash>& fields)
{
    fields.Property("_standardPos", [](const Cash& cash) { return cash._standardPos; })
        .Property("_standardEulerAngles", [](const Cash& cash) { return cash._standardEulerAngles; });
}

} // namespace Game
