/*
 * Splits starting a level into a step that may fail and one that should not. ReadGameLevel builds
 * the level in a world of its own, checks its installer, then reads the settings file the level
 * names and checks the player template that file names; the first problem found becomes the single
 * error. BuildGameLevel repeats the build from the kept document in the scene's world and hands
 * the scene its container. Nothing live passes between the two, only the document, the settings
 * and the file name.
 */
#include "game/level/GameLevel.h"

#include <fmt/format.h>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "di/Container.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelInstaller.h"
#include "game/level/LevelLoader.h"

namespace Game {

namespace {

GameLevelRead Failure(std::string error)
{
    GameLevelRead read;
    read.error = std::move(error);
    return read;
}

// Collects in the order of the level's objects, and two installers on one object count as two.
// Both the check and the build use it, so they agree on what counts.
std::vector<LevelInstaller*> Installers(const BuiltLevel& built)
{
    std::vector<LevelInstaller*> installers;
    for (const LevelObjectRecord& record : built.objects) {
        for (LevelInstaller* installer : record.object->GetComponents<LevelInstaller>()) installers.push_back(installer);
    }
    return installers;
}

// The one installer of a level, or what is wrong with the level's installers.
std::string CheckInstaller(const LoadedLevel& level)
{
    const std::vector<LevelInstaller*> installers = Installers(level.Built());
    if (installers.empty()) return fmt::format("{}: the level has no LevelInstaller", level.FileName());
    if (installers.size() > 1) {
        return fmt::format("{}: {}: the level has {} LevelInstallers, the second here", level.FileName(),
                           installers[1]->Owner().Path(), installers.size());
    }
    const LevelInstaller& installer = *installers.front();
    const std::pair<const char*, bool> references[] = {
        {"_uiManager", installer._uiManager.Get() != nullptr},
        {"_cameraController", installer._cameraController.Get() != nullptr},
        // The gameplay screen's stars view is injected with it: without one the scene cannot build.
        {"_zooInfo", installer._zooInfo.Get() != nullptr},
        {"_playerSpawnPoint", installer._playerSpawnPoint.Get() != nullptr},
    };
    // Stops at the first unset reference in the table's order: with _uiManager and _zooInfo both
    // missing, only _uiManager is reported.
    for (const auto& [field, set] : references) {
        if (!set) return fmt::format("{}: {}: LevelInstaller.{}: not set", level.FileName(), installer.Owner().Path(), field);
    }
    return "";
}

Player* PlayerTemplate(platform::World& world, const LevelCatalogue& catalogue, const std::string& name)
{
    // Null covers three cases alike: a catalogue without a findTemplate function, an unknown name,
    // and a template whose root has no Player.
    platform::SceneObject* tmpl = catalogue.findTemplate ? catalogue.findTemplate(world, name) : nullptr;
    return tmpl ? tmpl->GetComponent<Player>() : nullptr;
}

// Holds what the scene's objects were given for as long as the scene is active: the settings
// asset the installer binds, and the container that injects the scene.
class LevelSceneServices final : public platform::SceneServices {
public:
    explicit LevelSceneServices(platform::World& world) : container(world) {}
    void PrepareObject(platform::SceneObject& root) override { container.PrepareObject(root); }

    // Declared before the container so that it is destroyed after it; bindings that refer to the
    // settings never outlive them.
    LevelSettings settings;
    platform::Container container;
};

} // namespace

GameLevelRead ReadGameLevel(const std::filesystem::path& file, const LevelCatalogue& catalogue)
{
    const std::string fileName = file.string();
    const platform::FileRead text = ReadLevelFile(file);
    if (!text.ok) return Failure(fmt::format("{}: {}", fileName, text.error));
    LevelLoad load = LoadLevel(fileName, text.text, catalogue);
    if (!load.level) return Failure(load.error);
    // An empty string from CheckInstaller means the installer passed.
    if (std::string error = CheckInstaller(*load.level); !error.empty()) return Failure(error);

    // The settings sit beside the level: a name with a folder in it could reach any file.
    const std::string& settingsName = load.level->Built().settingsFile;
    const std::filesystem::path settingsPath(settingsName);
    // A path with a folder differs from its own filename(): "a/b.json" gives "b.json" and is
    // refused, while "b.json" passes. The empty name, "." and ".." equal their own filename(), so
    // they need the separate tests.
    if (settingsName.empty() || settingsPath.filename() != settingsPath || settingsName == "." || settingsName == "..") {
        return Failure(fmt::format("{}: settings: '{}' is not a file name beside the level", fileName, settingsName));
    }
    const std::filesystem::path settingsFile = file.parent_path() / settingsPath;
    const platform::FileRead settingsText = ReadLevelFile(settingsFile);
    if (!settingsText.ok) return Failure(fmt::format("{}: {}", settingsFile.string(), settingsText.error));
    LevelSettingsRead settings = ReadLevelSettings(settingsFile.string(), settingsText.text);
    if (!settings.settings) return Failure(settings.error);
    // Looked up in the level's own world, which is why this comes while load.level is still whole.
    // The result is only tested and not kept, since BuildGameLevel needs the template of the
    // scene's world.
    if (!PlayerTemplate(load.level->GetWorld(), catalogue, settings.settings->playerPrefab)) {
        return Failure(fmt::format("{}: PlayerPrefab: no template '{}' with a Player on its root", settingsFile.string(),
                                   settings.settings->playerPrefab));
    }

    auto level = std::make_shared<GameLevel>();
    level->fileName = fileName;
    // Moved out last, after every check that reads the loaded level.
    level->document = std::move(load.level->Document());
    level->settings = std::move(*settings.settings);
    GameLevelRead read;
    read.level = std::move(level);
    return read;
}

void BuildGameLevel(platform::SceneBuild& build, const GameLevel& level, const LevelCatalogue& catalogue)
{
    const BuiltLevel built = BuildLevel(build.world, level.document, level.fileName, catalogue, false);
    const std::vector<LevelInstaller*> installers = Installers(built);
    // ReadGameLevel proved both; a level given here unread is a programming error.
    if (installers.size() != 1) throw std::logic_error(level.fileName + ": the level was not read with ReadGameLevel");
    // The installer is given the address of settings inside this heap object. Moving the
    // unique_ptr into the build at the end leaves that address unchanged.
    auto services = std::make_unique<LevelSceneServices>(build.world);
    services->settings.PlayerPrefab = PlayerTemplate(build.world, catalogue, level.settings.playerPrefab);
    services->settings.StarsForLevels = level.settings.starsForLevels;
    LevelInstaller& installer = *installers.front();
    // Set before InstallBindings, which binds the settings into the container.
    installer._levelSettings = &services->settings;
    installer.InstallBindings(services->container);
    build.services = std::move(services);
}

} // namespace Game
