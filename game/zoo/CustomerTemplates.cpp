#include "game/zoo/CustomerTemplates.h"

#include <string>

#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomerAnimatorController.h"
#include "nav/NavMeshAgent.h"

namespace Game {

namespace {
constexpr float kWalkSpeed = 2.5f;       // metres per second: a stroll, slower than the keeper
constexpr float kAgentRadius = 0.35f;    // metres: the figure's shoulders
constexpr float kAgentHeight = 1.75f;    // metres: the figure's height
constexpr float kStoppingDistance = 0.1f; // metres: close enough to a queue point
} // namespace

platform::SceneObject* BuildCustomerTemplate(platform::World& world, int look)
{
    const size_t index = static_cast<size_t>(look) % kCustomerTemplates.size();
    platform::SceneObject* customer = world.CreateTemplate(std::string(kCustomerTemplates[index]));
    // The order is the creation order: the driver and the Customer take the agent when created,
    // and the Customer takes the driver.
    auto* agent = customer->AddComponent<platform::NavMeshAgent>();
    agent->speed = kWalkSpeed;
    agent->radius = kAgentRadius;
    agent->height = kAgentHeight;
    agent->stoppingDistance = kStoppingDistance;
    customer->AddComponent<CustomerAnimatorController>();
    customer->AddComponent<Customer>();

    platform::SceneObject* model = BuildVisitorFigure(world, customer, static_cast<int>(index));
    model->AddComponent<platform::Animator>();
    model->AddComponent<platform::CharacterPose>();
    return customer;
}

platform::SceneObject* FindOrBuildCustomerTemplate(platform::World& world, std::string_view name)
{
    for (size_t look = 0; look < kCustomerTemplates.size(); ++look) {
        if (kCustomerTemplates[look] != name) continue;
        if (platform::SceneObject* built = world.FindTemplate(name)) return built;
        return BuildCustomerTemplate(world, static_cast<int>(look));
    }
    return nullptr;
}

} // namespace Game
