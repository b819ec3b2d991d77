/*
 * Moves one visitor through its walks and visits with a handful of routines that start and stop
 * one another. WalkTo and MoveToExit both go through Walk, which drops the previous walk, starts
 * its time limit and only then calls MoveTo. The walk finishes either in the arrival callback or
 * in LimitTheWalk, which sends a stuck visitor on to MoveToExit. The visit is kept apart from
 * this: OnEnterTheRoom starts watching and cheering, and starting a walk does not stop them, so
 * OnExitTheRoom has to be called when the visit ends.
 */
#include "game/zoo/Customer.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/StateHash.h"
#include "hash/StateHasher.h"
#include "game/zoo/Aviary.h"
#include "log/Log.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void Customer::OnCreated()
{
    AIMovement::OnCreated();
    // Finds the driver only if it was added to the object first; otherwise the reference stays
    // empty, which the users of CustomerAnimator() here test for.
    _customerAnimator = Owner().GetComponent<CustomerAnimatorController>();
}

void Customer::MoveToExit()
{
    platform::SceneObject* exit = _mapInfo ? _mapInfo->ExitPoint.Get() : nullptr;
    if (!exit) {
        if (!_exitWarned) {
            GetWorld().GetLog().Warning(fmt::format("{}: no exit point to leave by", Owner().Path()));
            _exitWarned = true;
        }
        return;
    }
    Walk(exit->Position(), [this] { ArriveAtExit(); }, {}, true);
    // Has to come after Walk, whose EndTheWalk stops this same handle; started earlier, the watch
    // would be cancelled at once.
    _exitReachCoroutine = StartRoutine(LeaveNearTheExit(exit->Position()));
}

bool Customer::AtTheExit(glm::vec3 exit) const
{
    glm::vec3 way = exit - Owner().Position();
    // Height is ignored, so an exit point above or below the visitor's origin still counts: 0.3 m
    // off in x and 0.3 m in z is about 0.42 m, within reach.
    way.y = 0.0f;
    return glm::length(way) <= kExitReach;
}

platform::Routine Customer::LeaveNearTheExit(glm::vec3 exit)
{
    // Visitors arriving together keep each other off the exit point itself: near it is out.
    co_await platform::WaitUntil([this, exit] { return AtTheExit(exit); });
    ArriveAtExit();
}

void Customer::WalkTo(glm::vec3 target, std::function<void()> onArrive, std::function<void()> giveBack)
{
    Walk(target, std::move(onArrive), std::move(giveBack), false);
}

void Customer::Walk(glm::vec3 target, std::function<void()> onArrive, std::function<void()> giveBack, bool leaving)
{
    const platform::NavMeshAgent* agent = _agent.Get();
    // Clears _giveBack and _leaving, so it must run before the new values are stored. The replaced
    // walk's give-back is dropped without being called.
    EndTheWalk();
    _giveBack = std::move(giveBack);
    _leaving = leaving;
    // The time runs before the walk starts: a walk that ends at once ends its time too. A visitor
    // that can't walk at all (its agent switched off: MoveTo starts nothing) runs out of it too.
    const float speed = agent ? agent->speed : 0.0f;
    _walkLimitCoroutine = StartRoutine(LimitTheWalk(WalkTimeout(glm::distance(Owner().Position(), target), speed)));
    MoveTo(target, [this, onArrive = std::move(onArrive)] {
        // Ends this walk before the callback, which may start the next one; ending it afterwards
        // would stop the new walk's time and wipe its give-back.
        EndTheWalk();
        if (onArrive) onArrive();
    });
}

// Also reached from within LimitTheWalk by way of MoveToExit, when the handle stopped first is
// that of the routine then running.
void Customer::EndTheWalk()
{
    StopRoutine(_walkLimitCoroutine);
    StopRoutine(_exitReachCoroutine);
    _giveBack = {};
    _leaving = false;
}

float Customer::WalkTimeout(float distance, float speed)
{
    // For 10 m at 2.5 m/s this gives 3 * 10 / 2.5 + 10 = 22 s. A speed of 0 leaves just the 10 s
    // of slack instead of dividing by zero.
    return (speed > 0.0f ? 3.0f * distance / speed : 0.0f) + kWalkSlack;
}

platform::Routine Customer::LimitTheWalk(float seconds)
{
    co_await platform::WaitSeconds(seconds);
    // Sending a leaving visitor to the exit again would only start the same walk over, so it is
    // removed. It has no give-back to call, since MoveToExit passes an empty one.
    if (_leaving) {
        GetWorld().GetLog().Warning(
            fmt::format("{}: could not reach the exit in {:.0f} s, removed where it stood", Owner().Path(), seconds));
        GetWorld().Destroy(&Owner());
        co_return;
    }
    // Taken out of the member first, so the callback runs once at most and is not destroyed while
    // running if it starts another walk.
    const std::function<void()> giveBack = std::exchange(_giveBack, {});
    if (giveBack) giveBack();
    GetWorld().GetLog().Warning(
        fmt::format("{}: stuck, did not reach its target in {:.0f} s; sent to the exit", Owner().Path(), seconds));
    OnStuck.Raise(*this);
    // Starts the exit's own walk and time; this routine ends at its return.
    MoveToExit();
}

void Customer::ArriveAtExit()
{
    GetWorld().Destroy(&Owner());
}

void Customer::OnEnterTheRoom(std::vector<platform::Ref<Animal>> animals, float interactTime)
{
    StopRoutine(_animationsCoroutine);
    StopRoutine(_watchTheAnimalsCoroutine);
    if (!animals.empty()) _watchTheAnimalsCoroutine = StartRoutine(WatchTheAnimals(std::move(animals)));
    _animationsCoroutine = StartRoutine(Animations(interactTime));
}

void Customer::OnEnterTheRoom(const Aviary& aviary, float interactTime)
{
    // The list is taken once on entry; an animal that joins the aviary later is not watched during
    // this visit.
    OnEnterTheRoom(aviary.Animals(), interactTime);
}

void Customer::OnExitTheRoom()
{
    StopRoutine(_watchTheAnimalsCoroutine);
    StopRoutine(_animationsCoroutine);
    // A turn already under way does not belong to the stopped routine and is ended separately.
    Sendrik::Extensions::KillIfActiveAndPlaying(_lookTween, false);
    // The stopped Animations routine no longer gets to its own clearing at the end, so the flags
    // are cleared here.
    if (CustomerAnimatorController* animator = CustomerAnimator()) {
        animator->ChangeHappyState(false);
        animator->ChangeClappingState(false);
    }
}

void Customer::LookAtNearest(const std::vector<platform::Ref<Animal>>& animals)
{
    // The nearest by straight line; the strict comparison keeps the earlier one on a tie.
    const glm::vec3 here = Owner().Position();
    const platform::SceneObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const platform::Ref<Animal>& animal : animals) {
        const Animal* found = animal.Get();
        if (!found) continue; // gone since the visit began
        const platform::SceneObject* object = &found->Owner();
        const float distance = glm::distance(here, object->Position());
        if (distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    // With every animal gone, a turn already under way is left to finish.
    if (!nearest) return;
    Sendrik::Extensions::KillIfActiveAndPlaying(_lookTween, false);
    _lookTween = GetWorld().GetTweens().LookAt(Owner(), nearest->Position(), kLookTime);
}

// Holds the list by value because it outlives the call that started it. The loop has no end of its
// own and runs until its handle is stopped.
platform::Routine Customer::WatchTheAnimals(std::vector<platform::Ref<Animal>> animals)
{
    while (true) {
        LookAtNearest(animals);
        co_await platform::WaitSeconds(kLookInterval);
    }
}

// With 8 seconds, happy goes on at 0, clapping at 4, and both go off at 8.
platform::Routine Customer::Animations(float duraction)
{
    // The driver is looked up after each wait: it lives on its own and may be gone by then.
    if (CustomerAnimatorController* animator = CustomerAnimator()) animator->ChangeHappyState(true);
    co_await platform::WaitSeconds(duraction * 0.5f);
    if (CustomerAnimatorController* animator = CustomerAnimator()) animator->ChangeClappingState(true);
    co_await platform::WaitSeconds(duraction * 0.5f);
    if (CustomerAnimatorController* animator = CustomerAnimator()) {
        animator->ChangeHappyState(false);
        animator->ChangeClappingState(false);
    }
}

void Customer::DescribeFields(platform::FieldList<Customer>& fields)
{
    fields.Property("CustomerAnimator", &Customer::CustomerAnimator)
        .Property("_mapInfo", [](const Customer& c) { return c._mapInfo; });
}

void Customer::HashState(platform::StateHasher& hasher) const
{
    hasher.Add(_leaving);
}

} // namespace Game
