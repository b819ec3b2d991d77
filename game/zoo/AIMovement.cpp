#include "AIMovement.h"

#include "core/Fields.h"

#include <glm/geometric.hpp>

#include "core/SceneObject.h"
#include "engine/Engine.h"

namespace Game {

void AIMovement::OnCreated()
{
    _agent = Owner().GetComponent<platform::NavMeshAgent>();
}

void AIMovement::MoveTo(glm::vec3 pos, std::function<void()> onComplete)
{
    platform::NavMeshAgent* agent = _agent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return;
    StopRoutine(_movingCoroutine); // empties the handle
    platform::RoutineHandle walk = StartRoutine(Moving(pos, std::move(onComplete)));
    // A walk that ends at once (it starts where it should end) calls back inside StartRoutine,
    // and that callback may already have sent the object on: then the handle holds the newer walk,
    // the one a later MoveTo must stop.
    if (_movingCoroutine.IsEmpty()) _movingCoroutine = std::move(walk);
}

void AIMovement::DisableMovement()
{
    if (platform::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
}

void AIMovement::EnableMovement()
{
    if (platform::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
}

bool AIMovement::HasArrivedAt(glm::vec3 target) const
{
    const platform::NavMeshAgent* agent = _agent.Get();
    const float stopping = agent ? agent->stoppingDistance : 0.0f;
    // With a stopping distance of 0.5 the walk ends within 0.65 m.
    return glm::distance(Owner().Position(), target) <= stopping + kArrivalMargin;
}

platform::Routine AIMovement::Moving(glm::vec3 pos, std::function<void()> onComplete)
{
    glm::vec3 target = pos;
    glm::vec3 walkable;
    if (GetWorld().GetNav().SamplePosition(pos, kTargetSearchDistance, walkable)) target = walkable;
    if (platform::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(target);

    co_await platform::WaitUntil([this, target] { return HasArrivedAt(target); });

    if (platform::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(Owner().Position());
    if (onComplete) onComplete();
}

void AIMovement::DescribeFields(platform::FieldList<AIMovement>& fields)
{
    fields.Property("_agent", [](const AIMovement& m) { return m._agent; });
}

} // namespace Game
