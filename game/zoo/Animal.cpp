/*
 * Runs an animal's wander as an endless routine: rest, hand one walk to the base's MoveTo, wait
 * for its arrival or a deadline, repeat. The walk itself is a second routine owned by the base, so
 * ending the wander does not end the walk, and the agent must be halted separately. Visits share
 * one flag with the wander: while it is set StartMoving does nothing, so a visit has to be ended
 * before the animal can be sent off again.
 */
#include "game/zoo/Animal.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "nav/NavMeshAgent.h"
#include "random/Random.h"
#include "time/Time.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void Animal::OnCreated()
{
    // The base looks up the navigation agent here; without this call _agent stays empty and MoveTo
    // returns without walking.
    AIMovement::OnCreated();
    _animator = Owner().GetComponentInChildren<platform::Animator>();
    if (platform::Animator* animator = _animator.Get()) animator->SetFloat(kAnimOffset, GetWorld().GetRandom().Value());
}

void Animal::OnBecameEnabled()
{
    StartMoving();
}

void Animal::OnBecameDisabled()
{
    // Clears the visit flag, or StartMoving would refuse at the next enabling.
    if (_isInteracting) StopInteractWithCustomer();
}

void Animal::StartMoving()
{
    if (_isInteracting) return;
    // Ends the earlier loop first; two loops would keep replacing each other's walks.
    StopRoutine(_movingCoroutine);
    _movingCoroutine = StartRoutine(MovingBehaviour());
}

void Animal::StopMoving()
{
    StopRoutine(_movingCoroutine);
    SetAnimatorBool(kMoving, false);
    // The agent still holds its last destination, so it is pointed at its own position to halt it.
    if (platform::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(Owner().Position());
}

void Animal::StartInteractWithCustomer(const platform::SceneObject& customer)
{
    _isInteracting = true;
    StopMoving();
    // An earlier turn still playing would drive the same rotation as the new one.
    Sendrik::Extensions::KillIfActiveAndPlaying(_lookAtTween, false);
    _lookAtTween = GetWorld().GetTweens().LookAt(Owner(), customer.Position(), kTurnToVisitor);
    SetAnimatorBool(kJumping, true);
}

void Animal::StopInteractWithCustomer()
{
    _isInteracting = false;
    SetAnimatorBool(kJumping, false);
}

void Animal::SetAnimatorBool(platform::AnimatorParameterId parameter, bool value)
{
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(parameter, value);
}

platform::Routine Animal::MovingBehaviour()
{
    for (;;) {
        co_await platform::WaitSeconds(GetWorld().GetRandom().Range(kMinRest, kMaxRest));
        const AnimalMoveableArea* area = _moveableArea.Get();
        if (!area) {
            if (!_missingAreaReported) {
                _missingAreaReported = true;
                GetWorld().GetLog().Error(fmt::format(
                    "Animal on '{}': no _moveableArea set (expected an AnimalMoveableArea); it stays where it is.",
                    Owner().Path()));
            }
            co_return;
        }
        // The flag outlives this pass: a walk that StopMoving left behind may still arrive
        // (the base's walk runs on until replaced) after this routine has ended.
        const auto arrived = std::make_shared<bool>(false);
        // If the agent is off, MoveTo returns without keeping the callback, and the deadline below
        // ends the wait.
        MoveTo(area->GetRandomPoint(), [arrived] { *arrived = true; });
        SetAnimatorBool(kMoving, true);
        const bool* hasArrived = arrived.get();
        // A walk begun at 20 s of game time is given up at 35 s.
        const platform::Ticks giveUpAt = GetWorld().GetTime().GameTicks() + platform::SecondsToTicks(kMaxWalkSeconds);
        co_await platform::WaitUntil([this, hasArrived, giveUpAt] {
            return *hasArrived || GetWorld().GetTime().GameTicks() >= giveUpAt;
        });
        // Held off its point (another animal rests there, or a visitor): it rests where it stands
        // and draws a new point, rather than pressing on for ever.
        if (!*hasArrived) {
            if (platform::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(Owner().Position());
        }
        SetAnimatorBool(kMoving, false);
    }
}

void Animal::DescribeFields(platform::FieldList<Animal>& fields)
{
    fields.Add("_moveableArea", &Animal::_moveableArea)
        .Property("_isInteracting", &Animal::IsInteracting)
        .Property("IsWandering", &Animal::IsWandering)
        .Property("_animator", [](const Animal& a) { return a._animator; });
}

} // namespace Game
