// The "Stress" scene: the large zoo of the stress level, registered beside the game and read
// only when it is first built; the boot still leads to the game's own zoo.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "Composition.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/zoo/CustomersManager.h"
#include "game/zoo/Reception.h"

namespace app {
namespace {

// Counts components over whole scenes to tell which zoo was built. Both tests make an engine on a
// chosen assets directory, register the scenes, load one by name and run at least one frame before
// they look at the counts and the captured log. The first reads the source tree's assets; the
// second reads a temporary copy with two level files, so registration must succeed and the trouble
// must show when the stress scene is loaded.
platform::EngineSettings SettingsWithAssets(std::filesystem::path assets)
{
    platform::EngineSettings settings;
    settings.assetsDir = std::move(assets);
    return settings;
}

template <typename T>
size_t CountInScene(const platform::World& world)
{
    size_t count = 0;
    for (platform::SceneObject* root : world.Roots()) count += root->GetComponentsInChildren<T>().size();
    return count;
}

const std::filesystem::path kSourceAssets = std::filesystem::path(ZOO_SOURCE_DIR) / "assets";

TEST(StressSceneTest, TheBootLeadsToTheGame_AndTheStressSceneIsTheLargeZoo_ADeskAndASpawnerInEachDistrict)
{
    platform::Engine engine(SettingsWithAssets(kSourceAssets));
    ASSERT_EQ(RegisterScenes(engine), "");
    platform::World& world = engine.GetWorld();
    world.LoadScene("Boot");
    // The bound of ten frames makes a boot that leads nowhere fail at the assert below instead of
    // looping forever.
    for (int frame = 0; frame < 10 && world.ActiveSceneName() != "Game"; ++frame) engine.Frame();
    ASSERT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(CountInScene<Game::Reception>(world), 1u) << "the shipped zoo";

    world.LoadScene("Stress");
    engine.Frame();
    EXPECT_EQ(world.ActiveSceneName(), "Stress");
    EXPECT_GE(CountInScene<Game::Reception>(world), 6u);
    EXPECT_EQ(CountInScene<Game::CustomersManager>(world), CountInScene<Game::Reception>(world));
    EXPECT_FALSE(engine.Captured().Contains("built only in part"));
}

TEST(StressSceneTest, WithoutTheStressFile_TheGameStillRuns_AndLoadingStressSaysWhichFileIsMissing)
{
    // Assets with the game's level and settings but no stress level.
    const std::filesystem::path assets = std::filesystem::path(::testing::TempDir()) / "zoo-stress-scene-test";
    // Leftovers of an earlier run must go, since copy_file without options fails on a file that
    // already exists.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "levels");
    for (const char* file : {"levels/zoo.json", "levels/zoo.settings.json"}) {
        std::filesystem::copy_file(kSourceAssets / file, assets / file);
    }
    platform::Engine engine(SettingsWithAssets(assets));
    ASSERT_EQ(RegisterScenes(engine), "") << "the boot needs only the game's level";
    platform::World& world = engine.GetWorld();
    world.LoadScene("Stress");
    engine.Frame();
    EXPECT_TRUE(engine.Captured().Contains("built only in part"));
    EXPECT_TRUE(engine.Captured().Contains("stress.json"));
    EXPECT_EQ(CountInScene<Game::Reception>(world), 0u);

    // The same engine goes on, so a load that failed must not spoil the next one.
    world.LoadScene("Game");
    engine.Frame();
    EXPECT_EQ(CountInScene<Game::Reception>(world), 1u);
    // With an error code the clean-up does not throw, so a directory that cannot be removed does
    // not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
}

} // namespace
} // namespace app
