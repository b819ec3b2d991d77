#pragma once
// The level file: what it holds, and what a level is once read.
//   LevelLoadError  - the one error of a bad level: the file, the object's path and the field
//   LevelCatalogue  - what a level may name beyond its own objects: component types (added to
//                     the world's registry) and templates by name
//   LevelObjectRecord - one listed object, as built: its object, its parent's index, its entry
//   BuiltLevel      - the objects of a level, in the file's order
//
// The file (assets/levels/zoo.json):
//   {
//     "settings": "zoo.settings.json",  the LevelSettings asset: a file name, the file beside
//                                       this one
//     "objects": [ ...every object in hierarchy order... ]
//   }
// An object:
//   {
//     "name": "Spawn",                  not empty, no '/'; two objects may share a name
//     "parent": "Level/Points",         null for a root, else the path of an object listed
//                                       before it whose subtree this one continues
//     "position": [0, 0, -4],           local, metres
//     "rotation": [0, 90, 0],           local, Euler degrees about x, y and z
//     "scale": [1, 1, 1],               optional, 1 by default
//     "active": true,                   its own switched-on state
//     "look": {...},                    optional (below)
//     "components": [                   optional, added in this order
//       {"type": "LevelInstaller", "fields": {"_playerSpawnPoint": "Level/Points/Spawn"}}
//     ]
//   }
// A look is a model of the game's set, {"model": "Tree", "color": [r, g, b, a], "size": [x, y, z],
// "static": true} (all but the model optional; see LevelLooks.h), or a template by name,
// {"template": "PaperRoll", "fields": {"Item": {"_type": "ToiletPapper"}}}: the object is then a
// copy of the template, and "fields" overrides members of the first component of each named type
// on the copy's root. Fields are written by the names and kinds the components describe
// (core/Fields.h); a reference to an object or component is its path ("a/b/c" from a root), to a
// template its name. A path that names more than one object is an error, a shared name alone is
// not.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"

namespace platform {
class ComponentRegistry;
class SceneObject;
class World;
} // namespace platform

namespace Game {

class LevelLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LevelCatalogue {
    // Adds every component type a level may name to a world's registry (the engine's own
    // included when the world has none yet).
    std::function<void(platform::ComponentRegistry&)> registerComponents;
    // The template of that name in `world`, built on first use; nullptr for an unknown name.
    std::function<platform::SceneObject*(platform::World& world, std::string_view name)> findTemplate;
};

struct LevelObjectRecord {
    platform::SceneObject* object = nullptr;
    int parent = -1;   // index of the parent's record; -1 for a root
    bool active = true; // as the file says (roots held switched off keep it here)
};

struct BuiltLevel {
    std::string settingsFile; // beside the level file
    std::vector<LevelObjectRecord> objects;
};

} // namespace Game
