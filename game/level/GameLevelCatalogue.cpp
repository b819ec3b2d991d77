/*
 * Supplies the two functions a level needs from the game: one registers the component types, the
 * other turns a template name into a template. FindTemplate asks one group after another and the
 * first match wins, so a name in kTemplates hides the same name in a later group. Templates are
 * made on demand, per world.
 */
#include "game/level/GameLevelCatalogue.h"

#include <array>
#include <string_view>

#include "core/ComponentRegistry.h"
#include "core/World.h"
#include "engine/EngineComponents.h"
#include "game/GameComponents.h"
#include "game/economy/CashTemplates.h"
#include "game/economy/ZoneTemplates.h"
#include "game/player/PaperRollTemplate.h"
#include "game/player/PlayerTemplate.h"
#include "game/ui/UiTemplates.h"
#include "game/zoo/AnimalTemplates.h"
#include "game/zoo/BotTemplates.h"
#include "game/zoo/CustomerTemplates.h"
#include "game/zoo/FittingTemplates.h"

namespace Game {

namespace {

struct TemplateBuilder {
    std::string_view name;
    platform::SceneObject* (*build)(platform::World& world);
};

constexpr std::array kTemplates{
    TemplateBuilder{"Player", &BuildPlayerTemplate},
    TemplateBuilder{"PaperRoll", &BuildPaperRollTemplate},
    TemplateBuilder{kCashBundleTemplate, &BuildCashBundleTemplate},
    TemplateBuilder{kTipTemplate, &BuildTipTemplate},
    TemplateBuilder{kBuyingZoneTemplate, &BuildBuyingZoneTemplate},
    TemplateBuilder{kUpgradeZoneTemplate, &BuildUpgradeZoneTemplate},
};

// A level's own world (LevelLoader.h) has no engine to register the engine's types.
void RegisterLevelComponents(platform::ComponentRegistry& registry)
{
    // "Camera" stands for the whole engine set: if it is registered, the rest is taken to be there
    // too and is not registered twice.
    if (!registry.Find("Camera")) platform::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
}

platform::SceneObject* FindTemplate(platform::World& world, std::string_view name)
{
    for (const TemplateBuilder& entry : kTemplates) {
        if (entry.name != name) continue;
        // Reusing a template the world already holds keeps repeated requests for a name from
        // building it again.
        if (platform::SceneObject* built = world.FindTemplate(name)) return built;
        return entry.build(world);
    }
    if (platform::SceneObject* customer = FindOrBuildCustomerTemplate(world, name)) return customer;
    if (platform::SceneObject* fitting = FindOrBuildFittingTemplate(world, name)) return fitting;
    if (platform::SceneObject* bot = FindOrBuildBotTemplate(world, name)) return bot;
    for (std::string_view species : kAnimalTemplates) {
        if (species != name) continue;
        if (platform::SceneObject* built = world.FindTemplate(name)) return built;
        return BuildAnimalTemplate(world, name);
    }
    // Last in the chain, so its result is the answer for any name that no group above recognised.
    return FindOrBuildUiTemplate(world, name);
}

} // namespace

const LevelCatalogue& GameLevelCatalogue()
{
    // Created on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const LevelCatalogue catalogue{&RegisterLevelComponents, &FindTemplate};
    return catalogue;
}

} // namespace Game
