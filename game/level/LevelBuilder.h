#pragma once
// Builds the objects of a level file's tree in a world (the file's layout: LevelFile.h).
//   BuildLevel - every listed object, its look and its components with their fields; throws
//                LevelLoadError naming the file, the object's path and the field at the first
//                fault, with the objects made so far left in the world (callers build into a
//                world of their own first, LevelLoader.h, so a fault never reaches a scene)
//
// Objects are made in the file's order, then the components of all of them, then the fields,
// so a field may refer to any object or component of the level. With holdRootsInactive each root
// is switched off as soon as it is made, so no component runs (the files' flags stay in the
// records); otherwise each object takes the file's flag (a scene build holds the new objects
// until the scene activates).

#include <string_view>

#include "game/level/LevelFile.h"
#include "json/JsonValue.h"

namespace Game {

BuiltLevel BuildLevel(platform::World& world, const platform::JsonValue& document, std::string_view fileName,
                      const LevelCatalogue& catalogue, bool holdRootsInactive);

} // namespace Game
