/*
 * Feeds the animator from two sides: Update turns the agent's velocity into the move value each
 * frame, while the state setters pass through SetBool, which does nothing when there is no
 * animator.
 */
#include "game/zoo/CustomerAnimatorController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "core/Fields.h"
#include "core/SceneObject.h"

namespace Game {

float CustomerAnimatorController::MoveSpeed(float velocityLength, float speed)
{
    if (speed == 0.0f) return 0.0f;
    // With a top speed of 2.5, a velocity of 1 gives 0.4, and one of 3 gives 1.2, held to 1.
    return std::clamp(velocityLength / speed, 0.0f, 1.0f);
}

void CustomerAnimatorController::OnCreated()
{
    CharacterAnimatorController::OnCreated();
    _agent = Owner().GetComponent<platform::NavMeshAgent>();
}

void CustomerAnimatorController::Update()
{
    const platform::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    UpdateMoveState(MoveSpeed(glm::length(agent->Velocity()), agent->speed));
}

void CustomerAnimatorController::SetBool(platform::AnimatorParameterId parameter, bool state)
{
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(parameter, state);
}

void CustomerAnimatorController::DescribeFields(platform::FieldList<CustomerAnimatorController>& fields)
{
    fields.Property("_agent", [](const CustomerAnimatorController& c) { return c._agent; });
}

} // namespace Game
