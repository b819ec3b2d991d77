#include "game/zoo/BotTemplates.h"

#include <string>

#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Models.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/player/Inventory.h"
#include "game/zoo/Cleaner.h"
#include "game/zoo/CustomerAnimatorController.h"
#include "game/zoo/Porter.h"
#include "nav/NavMeshAgent.h"

namespace Game {

namespace {

constexpr float kAgentRadius = 0.4f;      // metres: the robot's shoulders
constexpr float kAgentHeight = 1.4f;      // metres: the robot's height with its antenna
constexpr float kStoppingDistance = 0.1f; // metres: close enough to an object or the shelf

// The root with what both bots walk and animate with, in creation order: the driver and the
// bot take the agent when created, the bot takes the driver.
platform::SceneObject* BotRoot(platform::World& world, std::string_view name)
{
    platform::SceneObject* bot = world.CreateTemplate(std::string(name));
    auto* agent = bot->AddComponent<platform::NavMeshAgent>();
    agent->radius = kAgentRadius;
    agent->height = kAgentHeight;
    agent->stoppingDistance = kStoppingDistance;
    bot->AddComponent<CustomerAnimatorController>();
    return bot;
}

void Animate(platform::SceneObject& model)
{
    model.AddComponent<platform::Animator>();
    model.AddComponent<platform::CharacterPose>();
}

} // namespace

platform::SceneObject* BuildCleanerTemplate(platform::World& world)
{
    platform::SceneObject* bot = BotRoot(world, kCleanerTemplate);
    auto* level = bot->AddComponent<LevelByUpgrades>();
    bot->AddComponent<Cleaner>()->_levelByUpgrades = level;
    Animate(*BuildCleanerBot(world, bot));
    return bot;
}

platform::SceneObject* BuildPorterTemplate(platform::World& world)
{
    platform::SceneObject* bot = BotRoot(world, kPorterTemplate);
    platform::SceneObject* model = BuildPorterBot(world, bot);
    bot->AddComponent<Inventory>()->_itemsContainer = model->FindChild("Body")->FindChild("Basket");
    auto* level = bot->AddComponent<LevelByUpgrades>();
    bot->AddComponent<Porter>()->_levelByUpgrades = level;
    Animate(*model);
    return bot;
}

platform::SceneObject* FindOrBuildBotTemplate(platform::World& world, std::string_view name)
{
    if (name != kCleanerTemplate && name != kPorterTemplate) return nullptr;
    if (platform::SceneObject* built = world.FindTemplate(name)) return built;
    return name == kCleanerTemplate ? BuildCleanerTemplate(world) : BuildPorterTemplate(world);
}

} // namespace Game
