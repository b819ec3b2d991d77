#pragma once
// The gameplay scene's level: read and proven before anything runs, then built into the scene.
//   GameLevel      - a level file's tree and the settings it names, both proven to build
//   GameLevelRead  - a level, or its one error ("<file>: <object path>: <field>: <what>")
//   ReadGameLevel  - a level file and the settings file beside it; the level must have one
//                    LevelInstaller with its UI manager, camera controller, zoo registry (the
//                    gameplay screen's stars need it) and spawn point set,
//                    and the settings' player template must be one the catalogue makes, with a
//                    Player on its root
//   BuildGameLevel - the level's objects in a scene being built, and the scene's container with
//                    the installer's bindings, which injects the scene when it activates
//
// A run reads the level first (a bad one ends the run with its error, so it never runs in part)
// and builds the scene from the tree it read, never from the file a second time.

#include <filesystem>
#include <memory>
#include <string>

#include "game/level/LevelFile.h"
#include "game/level/LevelSettings.h"
#include "json/JsonValue.h"

namespace platform {
struct SceneBuild;
} // namespace platform

namespace Game {

struct GameLevel {
    std::string fileName; // as the errors name it
    platform::JsonValue document;
    LevelSettingsSource settings;
};

struct GameLevelRead {
    std::shared_ptr<const GameLevel> level; // null when the files are bad
    std::string error;
};

GameLevelRead ReadGameLevel(const std::filesystem::path& file, const LevelCatalogue& catalogue);

void BuildGameLevel(platform::SceneBuild& build, const GameLevel& level, const LevelCatalogue& catalogue);

} // namespace Game
