/*
 * Wires the game into the engine ahead of a run: the content tables, the resources, the zoo level,
 * then the scene recipes. The functions share no variables and hand data on through the engine's
 * Resources, under the keys in the header. LoadGameLevel stores the level that the "Game" recipe
 * fetches, and RegisterGameResources stores the assets folder that the "Stress" recipe needs. A
 * recipe runs when its scene is built, so what it fetches must be in place by then, not when it is
 * registered.
 */
#include "game/GameSetup.h"

#include <filesystem>
#include <stdexcept>

#include "core/World.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/haptics/VibroClient.h"
#include "framework/json/ExternalJsonClient.h"
#include "framework/sfx/MusicPlayer.h"
#include "framework/sfx/SoundLibrary.h"
#include "game/GameComponents.h"
#include "game/art/Icons.h"
#include "game/art/Layers.h"
#include "game/art/Portraits.h"
#include "game/boot/NemboInitializer.h"
#include "game/level/GameLevel.h"
#include "game/level/GameLevelCatalogue.h"

namespace Game {

void RegisterGameContent(platform::Engine& engine)
{
    RegisterGameLayers(engine.GetWorld().Layers());
    RegisterGameIcons(engine.GetRender().Sprites());
    RegisterPortraits(engine.GetRender().Sprites());
    RegisterGameComponents(engine.GetWorld().ComponentTypes());
}

void RegisterGameResources(platform::Engine& engine)
{
    auto settings = std::make_shared<Tovrin::TovrinSettings>();
    settings->initialization.appInitializer = std::make_shared<NemboInitializer>();
    settings->json.client = std::make_shared<Tovrin::ExternalJsonClient>();
    settings->vibro.client = std::make_shared<Tovrin::HapticsVibroClient>();
    // The same name RegisterGameScenes registers; rename both together.
    settings->sceneManagement.firstScene = "Game";
    engine.GetResources().Add(Tovrin::TovrinSettings::ResourcesPath(), settings);
    // A scene recipe gets a SceneBuild and no Engine, so the folder is kept here for "Stress" to
    // find.
    engine.GetResources().Add(kAssetsDirResource, std::make_shared<std::filesystem::path>(engine.Settings().assetsDir));
    // The sound-effect manager merges these lists when the boot creates it.
    Tovrin::LoadSoundLibrary(engine.Settings().assetsDir / "audio", engine.GetResources(), engine.GetLog());
}

std::string LoadGameLevel(platform::Engine& engine)
{
    GameLevelRead read = ReadGameLevel(engine.Settings().assetsDir / kGameLevelFile, GameLevelCatalogue());
    // On failure nothing is stored, so building "Game" after it would throw.
    if (!read.level) return read.error;
    // The cast drops const so the entry has the type the scene's Load<GameLevel> names; both
    // pointers share one level and nothing is copied.
    engine.GetResources().Add(kGameLevelFile, std::const_pointer_cast<GameLevel>(read.level));
    return "";
}

void RegisterGameScenes(platform::World& world)
{
    // The gameplay scene, from the level the run read (LoadGameLevel).
    world.RegisterScene("Game", [](platform::SceneBuild& build) {
        const std::shared_ptr<GameLevel> level = build.world.GetResources().Load<GameLevel>(kGameLevelFile);
        if (!level) throw std::logic_error(std::string("the level ") + kGameLevelFile + " was not loaded");
        BuildGameLevel(build, *level, GameLevelCatalogue());
    });
    // The stress level, read on its first build and kept for the next.
    world.RegisterScene("Stress", [](platform::SceneBuild& build) {
        platform::Resources& resources = build.world.GetResources();
        std::shared_ptr<GameLevel> level = resources.Load<GameLevel>(kStressLevelFile);
        if (!level) {
            const std::shared_ptr<std::filesystem::path> assets = resources.Load<std::filesystem::path>(kAssetsDirResource);
            if (!assets) throw std::logic_error("the assets folder was not registered (RegisterGameResources)");
            GameLevelRead read = ReadGameLevel(*assets / kStressLevelFile, GameLevelCatalogue());
            // A bad file is a load failure and carries the reader's text; the logic_error above
            // marks a setup step that was skipped.
            if (!read.level) throw platform::SceneLoadError(read.error);
            level = std::const_pointer_cast<GameLevel>(read.level);
            resources.Add(kStressLevelFile, level);
        }
        BuildGameLevel(build, *level, GameLevelCatalogue());
    });
}

} // namespace Game
