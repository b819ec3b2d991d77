#pragma once
// Staff bots for the zoo's tests: a bot made from its level template, configured on the template
// first (a template never runs), then placed and injected as the level would place it.

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneObject.h"
#include "di/Container.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/economy/UpgradeZone.h"
#include "game/zoo/BotTemplates.h"

namespace Game {

template <typename Bot>
Bot* PlaceBot(platform::World& world, platform::Container& container, std::string_view templateName, glm::vec3 position,
              const std::function<void(Bot&)>& configure)
{
    platform::SceneObject* tmpl = FindOrBuildBotTemplate(world, templateName);
    Bot& model = *tmpl->GetComponent<Bot>();
    configure(model);
    return container.Resolve<platform::Instantiator>()->Instantiate(model, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Upgrade zones counted by the bot's own level (the template's LevelByUpgrades), still unpaid;
// each has a name of its own, as its progress is stored under it.
inline std::vector<UpgradeZone*> GiveUpgradeZones(platform::World& world, LevelByUpgrades& level, int count)
{
    std::vector<UpgradeZone*> zones;
    for (int i = 0; i < count; ++i) {
        auto* zone = world.CreateObject("BotUpgrade_" + std::to_string(level._upgradesZones.size() + 1))->AddComponent<UpgradeZone>();
        zone->DefaultCost = 100;
        level._upgradesZones.emplace_back(zone);
        zones.push_back(zone);
    }
    return zones;
}

// Pays a zone as a player's last portion would.
inline void Pay(UpgradeZone& zone)
{
    zone.Buy();
    zone.OnMoneyTaken.Raise();
}

} // namespace Game
