#pragma once
// The staff bots' templates, built in code; a level places a bot by naming one as its look.
//   kCleanerTemplate, kPorterTemplate - "Cleaner" and "Porter"
//   BuildCleanerTemplate - the cleaner robot (art/Models.h) on a navigation agent, with its
//                          animation driver, its LevelByUpgrades and the Cleaner
//   BuildPorterTemplate  - the porter robot the same way, with an Inventory stacking onto the
//                          robot's basket, and the Porter
//   FindOrBuildBotTemplate - the template of that name, built once; null for other names
//
// Each bot's _levelByUpgrades is the LevelByUpgrades on its own root, so a level gives it its
// upgrade zones, stats table (and the cleaner its aviaries) through the look's fields:
//   "look": {"template": "Cleaner", "fields": {
//       "Cleaner": {"_rooms": ["Zoo/Aviary_1"], "_stats": [{"MoveSpeed": 3, "InteractDuration": 1}]},
//       "LevelByUpgrades": {"_upgradesZones": ["Zoo/CleanerUpgrade_1"]}}}
// The stats table is empty in the template: a level that forgets it gets the bot's error.

#include <string_view>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr std::string_view kCleanerTemplate = "Cleaner";
inline constexpr std::string_view kPorterTemplate = "Porter";

platform::SceneObject* BuildCleanerTemplate(platform::World& world);
platform::SceneObject* BuildPorterTemplate(platform::World& world);
platform::SceneObject* FindOrBuildBotTemplate(platform::World& world, std::string_view name);

} // namespace Game
