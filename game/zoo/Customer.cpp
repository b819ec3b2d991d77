#include "game/zoo/Customer.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <limits>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/zoo/Aviary.h"
#include "log/Log.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void Customer::OnCreated()
{
    AIMovement::OnCreated();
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
    MoveTo(exit->Position(), [this] { ArriveAtExit(); });
    const platform::NavMeshAgent* agent = _agent.Get();
    const float timeout = ExitTimeout(glm::distance(Owner().Position(), exit->Position()), agent ? agent->speed : 0.0f);
    StopRoutine(_leavingCoroutine);
    _leavingCoroutine = StartRoutine(Leaving(exit->Position(), timeout));
}

float Customer::ExitTimeout(float distance, float speed)
{
    return (speed > 0.0f ? 3.0f * distance / speed : 0.0f) + kExitSlack;
}

bool Customer::AtTheExit(glm::vec3 exit) const
{
    glm::vec3 way = exit - Owner().Position();
    way.y = 0.0f;
    return glm::length(way) <= kExitReach;
}

platform::Routine Customer::Leaving(glm::vec3 exit, float seconds)
{
    const double deadline = GetWorld().GetTime().GameTime() + seconds;
    // Visitors arriving together keep each other off the exit point itself: near it is out.
    co_await platform::WaitUntil(
        [this, exit, deadline] { return AtTheExit(exit) || GetWorld().GetTime().GameTime() >= deadline; });
    if (!AtTheExit(exit)) {
        GetWorld().GetLog().Warning(
            fmt::format("{}: could not reach the exit in {:.0f} s, removed where it stood", Owner().Path(), seconds));
    }
    GetWorld().Destroy(&Owner());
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
    OnEnterTheRoom(aviary.Animals(), interactTime);
}

void Customer::OnExitTheRoom()
{
    StopRoutine(_watchTheAnimalsCoroutine);
    StopRoutine(_animationsCoroutine);
    Sendrik::Extensions::KillIfActiveAndPlaying(_lookTween, false);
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
    if (!nearest) return;
    Sendrik::Extensions::KillIfActiveAndPlaying(_lookTween, false);
    _lookTween = GetWorld().GetTweens().LookAt(Owner(), nearest->Position(), kLookTime);
}

platform::Routine Customer::WatchTheAnimals(std::vector<platform::Ref<Animal>> animals)
{
    while (true) {
        LookAtNearest(animals);
        co_await platform::WaitSeconds(kLookInterval);
    }
}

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

} // namespace Game
