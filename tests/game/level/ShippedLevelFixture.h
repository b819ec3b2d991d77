#pragma once
// A shipped level (the zoo by default) read from the sources and loaded as the "Game" scene of a
// headless engine, for tests that play the real zoo.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/level/GameLevel.h"
#include "game/level/GameLevelCatalogue.h"

namespace Game::testing {

inline const std::filesystem::path kShippedAssets = std::filesystem::path(__FILE__).parent_path() / "../../../assets";

// Every T in the scene, below every root; switched-off ones too when asked.
template <typename T>
std::vector<T*> AllInScene(const platform::World& world, bool includeInactive)
{
    std::vector<T*> found;
    for (platform::SceneObject* root : world.Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(component);
    }
    return found;
}

struct ShippedLevel {
    GameLevelRead read;
    platform::Engine engine{Settings()};
    platform::World& world = engine.GetWorld();

    explicit ShippedLevel(const char* file = "levels/zoo.json") : read(ReadGameLevel(kShippedAssets / file, GameLevelCatalogue()))
    {
        if (!read.level) return; // Load reports it
        GameLevelCatalogue().registerComponents(world.ComponentTypes());
        world.RegisterScene("Game", [this](platform::SceneBuild& build) { BuildGameLevel(build, *read.level, GameLevelCatalogue()); });
    }

    // Loads (or loads again) the scene and runs its first frame; false when the level is bad.
    ::testing::AssertionResult Load()
    {
        if (!read.level) return ::testing::AssertionFailure() << read.error;
        world.LoadScene("Game");
        engine.Frame();
        return ::testing::AssertionSuccess();
    }

private:
    static platform::EngineSettings Settings()
    {
        platform::EngineSettings settings;
        settings.assetsDir = kShippedAssets;
        settings.logLevel = platform::LogLevel::Error;
        return settings;
    }
};

} // namespace Game::testing
