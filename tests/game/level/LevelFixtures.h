#pragma once
// What the level tests build levels of: the game's catalogue (its BuyingZone and Toilet among
// them), a component that refers to a zone, templates with a zone or a pile model
// inside ("ZoneKit", "CashKit"), and level texts in short.

#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentRegistry.h"
#include "core/Fields.h"
#include "core/World.h"
#include "game/economy/BuyingZone.h"
#include "game/economy/Cash.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/level/SaveableFixtures.h"

namespace Game::testing {

// A component that refers to another object's zone, so renames must follow it.
class ZoneWatcher : public platform::ComponentOf<ZoneWatcher> {
public:
    platform::Ref<Game::BuyingZone> _zone;
    std::vector<platform::Ref<platform::SceneObject>> _points;
    float _speed = 1.0f;
    static void DescribeFields(platform::FieldList<ZoneWatcher>& fields)
    {
        fields.Add("_zone", &ZoneWatcher::_zone).Add("_points", &ZoneWatcher::_points).Add("_speed", &ZoneWatcher::_speed);
    }
};

inline const LevelCatalogue& FixtureCatalogue()
{
    static const LevelCatalogue catalogue{
        [](platform::ComponentRegistry& registry) {
            GameLevelCatalogue().registerComponents(registry);
            registry.Register<ZoneWatcher>("ZoneWatcher");
        },
        [](platform::World& world, std::string_view name) -> platform::SceneObject* {
            // Kits with a zone or a pile model inside, which no level file can store.
            if (name != "ZoneKit" && name != "CashKit") return GameLevelCatalogue().findTemplate(world, name);
            if (platform::SceneObject* built = world.FindTemplate(name)) return built;
            platform::SceneObject* kit = world.CreateTemplate(std::string(name));
            if (name == "ZoneKit") world.CreateObject("Zone", kit)->AddComponent<Game::BuyingZone>();
            else world.CreateObject("Bundle", kit)->AddComponent<Cash>();
            return kit;
        }};
    return catalogue;
}

// The text of a level object at the origin, switched on; `extra` adds members (", \"look\": ...").
inline std::string Object(const std::string& name, const std::string& parent, const std::string& extra = "")
{
    const std::string parentText = parent.empty() ? "null" : "\"" + parent + "\"";
    return "{\"name\": \"" + name + "\", \"parent\": " + parentText +
           ", \"position\": [0, 0, 0], \"rotation\": [0, 0, 0], \"active\": true" + extra + "}";
}

inline std::string Level(const std::vector<std::string>& objects)
{
    std::string text = "{\"settings\": \"s.json\", \"objects\": [";
    for (size_t i = 0; i < objects.size(); ++i) text += (i ? ", " : "") + objects[i];
    return text + "]}";
}

inline std::string Components(const std::string& list)
{
    return ", \"components\": [" + list + "]";
}

} // namespace Game::testing
