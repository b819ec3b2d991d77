/*
 * Keeps a figure walking without end: each arrival picks the next random point, while every frame
 * its real speed sets the walking animation.
 */
#include "SandboxWanderer.h"

#include <glm/geometric.hpp>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/zoo/AIMovement.h"
#include "nav/NavMeshAgent.h"

namespace app {

void SandboxWanderer::OnFirstFrame()
{
    WalkOn();
}

void SandboxWanderer::Update()
{
    const auto* agent = Owner().GetComponent<platform::NavMeshAgent>();
    // Share of top speed: 1.5 at a speed of 3 gives 0.5. The test above zero prevents a division
    // by zero.
    if (agent && agent->speed > 0.0f) UpdateMoveState(glm::length(agent->Velocity()) / agent->speed);
}

void SandboxWanderer::WalkOn()
{
    auto* movement = Owner().GetComponent<Game::AIMovement>();
    if (!movement) return;
    platform::Random& random = GetWorld().GetRandom();
    const glm::vec3 next(random.Range(-range, range), 0.0f, random.Range(-range, range));
    const platform::Ref<SandboxWanderer> self(this);
    movement->MoveTo(next, [self] {
        if (SandboxWanderer* wanderer = self.Get()) wanderer->WalkOn();
    });
}

} // namespace app
