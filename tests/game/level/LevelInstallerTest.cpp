// The installer shares the level settings and one player made from their template, and starts
// the player at the spawn point, turned as the spawn point is.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "core/SceneObject.h"
#include "core/World.h"
#include "di/Container.h"
#include "engine/Engine.h"
#include "game/level/LevelInstaller.h"
#include "game/level/LevelSettings.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplate.h"

namespace Game::testing {
namespace {

using platform::SceneObject;

// Takes the player the container shares, like any consumer.
class PlayerUser : public platform::ComponentOf<PlayerUser> {
public:
    // The container supplies the argument. Keeping its address lets the tests compare identity,
    // and `seen` stays null if nothing was injected.
    void Construct(Player& player) { seen = &player; }
    Player* seen = nullptr;
};

// Puts a small scene together in code, without a level file, and has the installer fill the
// scene's container.
class LevelInstallerTest : public ::testing::Test {
protected:
    LevelInstallerTest()
    {
        settings.PlayerPrefab = BuildPlayerTemplate(world)->GetComponent<Player>();
        settings.StarsForLevels = {10, 25};
        // Only registered here: it runs when a test loads the scene, and fills in `user`,
        // `installer` and `containerSeen`, which are null until then.
        world.RegisterScene("Level", [this](platform::SceneBuild& build) {
            SceneObject* points = build.world.CreateObject("Points");
            // The parent is turned and moved so that local and world values differ. Spawn's local
            // (3, 0, -4), turned 30 degrees and shifted by (1, 0, 1), comes to about (1.6, 0,
            // -3.96) in the world.
            points->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
            points->SetLocalPosition({1, 0, 1});
            SceneObject* spawn = build.world.CreateObject("Spawn", points);
            spawn->SetLocalPosition({3, 0, -4});
            spawn->SetLocalRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)));
            user = build.world.CreateObject("User")->AddComponent<PlayerUser>();
            installer = build.world.CreateObject("Installer")->AddComponent<LevelInstaller>();
            // Both fields are set before InstallBindings runs, as the installer takes the settings
            // and the starting place from them.
            installer->_levelSettings = &settings;
            installer->_playerSpawnPoint = spawn;
            auto container = std::make_unique<platform::Container>(build.world);
            installer->InstallBindings(*container);
            // Taken before the move below empties the unique_ptr. The container itself stays at
            // the same address, now owned by the scene's services.
            containerSeen = container.get();
            build.services = std::move(container);
        });
    }

    platform::Engine engine{platform::EngineSettings{}};
    // Members are initialised in order of declaration, so the engine has to come before this
    // reference into it.
    platform::World& world = engine.GetWorld();
    LevelSettings settings;
    LevelInstaller* installer = nullptr;
    PlayerUser* user = nullptr;
    platform::Container* containerSeen = nullptr;
};

TEST_F(LevelInstallerTest, ThePlayer_StartsAtTheSpawnPointsPositionAndRotation)
{
    world.LoadScene("Level");
    engine.Frame();

    SceneObject* spawn = world.Find("Points/Spawn");
    ASSERT_NE(spawn, nullptr);
    ASSERT_NE(user->seen, nullptr);
    const SceneObject& player = user->seen->Owner();
    EXPECT_LT(glm::distance(player.Position(), spawn->Position()), 1e-3f);
    // Turned 90 degrees in all (30 of the parent's, 60 of its own): not the template's rotation.
    EXPECT_GT(std::abs(glm::dot(player.Rotation(), spawn->Rotation())), 0.9999f);
    // A turn of 90 degrees gives cos 45, about 0.71, against the unturned rotation, well under the
    // limit.
    EXPECT_LT(std::abs(glm::dot(player.Rotation(), glm::quat(1, 0, 0, 0))), 0.99f);
}

TEST_F(LevelInstallerTest, EveryConsumer_SharesOnePlayerAndTheSettings)
{
    world.LoadScene("Level");
    engine.Frame();

    // Pointers are compared, so an equal but separate player would fail.
    EXPECT_EQ(containerSeen->Resolve<Player>(), user->seen);
    EXPECT_EQ(containerSeen->Resolve<LevelSettings>(), &settings);
    size_t players = 0;
    // The template carries a Player too, so a total of 1 also shows that templates are not among
    // the roots.
    for (const SceneObject* root : world.Roots()) players += root->GetComponentsInChildren<Player>(true).size();
    EXPECT_EQ(players, 1u);
}

} // namespace
} // namespace Game::testing
