/*
 * Offers an agent's commands and queries over a walk that NavSystem carries out. Commands are
 * passed to the navigation system and do nothing without one, while queries answer from _state,
 * which the system keeps up to date. The component's life cycle drives the membership: bound on
 * creation, joined on enabling, left on disabling.
 */
#include "nav/NavMeshAgent.h"

#include "core/Fields.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "hash/StateHasher.h"
#include "nav/NavSystem.h"

namespace platform {

bool NavMeshAgent::SetDestination(glm::vec3 target)
{
    NavSystem* nav = Nav();
    return nav && nav->SetDestination(*this, target);
}

glm::vec3 NavMeshAgent::Destination() const
{
    // Off the mesh _state.position may be out of date, because the object can be moved freely
    // then, so the object is asked instead.
    if (_state.travel == Travel::None) return IsOnNavMesh() ? _state.position : Owner().Position();
    return _state.destination;
}

bool NavMeshAgent::HasPath() const
{
    return _state.travel == Travel::Walking;
}

bool NavMeshAgent::IsPathPartial() const
{
    // The flag counts only while walking or blocked; with no destination or after arriving the
    // answer is false whatever it holds.
    return _state.partial && (_state.travel == Travel::Walking || _state.travel == Travel::Blocked);
}

bool NavMeshAgent::HasArrived() const
{
    return _state.travel == Travel::Arrived;
}

float NavMeshAgent::RemainingDistance() const
{
    return _state.travel == Travel::None ? 0.0f : _state.remaining;
}

glm::vec3 NavMeshAgent::Velocity() const
{
    return IsOnNavMesh() ? _state.velocity : glm::vec3(0.0f);
}

void NavMeshAgent::ResetPath()
{
    if (NavSystem* nav = Nav()) nav->ResetPath(*this);
}

bool NavMeshAgent::Warp(glm::vec3 position)
{
    NavSystem* nav = Nav();
    return nav && nav->Warp(*this, position);
}

void NavMeshAgent::OnCreated()
{
    // Nav() answers from this membership, so the commands above depend on this step.
    _membership.Take<&NavSystem::AddAgent, &NavSystem::RemoveAgent>(GetWorld().Services().nav);
}

void NavMeshAgent::OnBecameEnabled()
{
    _membership.Join(*this);
}

void NavMeshAgent::OnBecameDisabled()
{
    _membership.Leave();
}

void NavMeshAgent::DescribeFields(FieldList<NavMeshAgent>& fields)
{
    fields
        .Add("speed", &NavMeshAgent::speed)
        .Add("acceleration", &NavMeshAgent::acceleration)
        .Add("angularSpeed", &NavMeshAgent::angularSpeed)
        .Add("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Add("radius", &NavMeshAgent::radius)
        .Add("height", &NavMeshAgent::height)
        .Property("Destination", &NavMeshAgent::Destination)
        .Property("HasPath", &NavMeshAgent::HasPath)
        .Property("HasArrived", &NavMeshAgent::HasArrived)
        .Property("RemainingDistance", &NavMeshAgent::RemainingDistance)
        .Property("Velocity", &NavMeshAgent::Velocity)
        .Property("IsOnNavMesh", &NavMeshAgent::IsOnNavMesh);
}


void NavMeshAgent::HashState(StateHasher& hasher) const
{
    // Only whether there is a slot goes in, not its number: NavDetour::GrowCrowd gives agents new
    // slots without changing their walk.
    hasher.Add(_state.crowdSlot >= 0);
    hasher.Add(_state.stopped);
    hasher.Add(_state.partial);
    hasher.Add(_state.finalApproach);
    // Hashed by number, so reordering Travel's values changes the hash.
    hasher.Add(static_cast<int>(_state.travel));
    hasher.Add(_state.destination);
    hasher.Add(_state.position);
    hasher.Add(_state.velocity);
    hasher.Add(_state.remaining);
    hasher.Add(_state.crawling);
    hasher.Add(_state.yaw);
}

} // namespace platform
