#pragma once
// Helpers of the level tools that rewrite a level file's tree beside its built objects.
//   ObjectPaths - each listed object's path as the file names it, in the file's order
//   Member      - a member of a JSON object to change in place; nullptr when absent

#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelFile.h"
#include "json/JsonValue.h"

namespace Game {

std::vector<std::string> ObjectPaths(const BuiltLevel& built);

platform::JsonValue* Member(platform::JsonValue& object, std::string_view name);

} // namespace Game
