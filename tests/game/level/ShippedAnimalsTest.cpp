// The shipped level's enclosure, once bought, has its penguins wandering inside its fences, on
// the strip behind its upgrade zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/level/GameLevel.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/zoo/Animal.h"
#include "game/zoo/AnimalMoveableArea.h"

namespace Game::testing {
namespace {

// Loads the real level file into an engine, switches the enclosure on and follows two penguins
// frame by frame. Each frame checks their position against the fences, the strip they may walk on
// and the upgrade zone. At the end each must have got clearly away from where it started, so
// standing still fails as surely as escaping.
const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path() / "../../../assets";

TEST(ShippedAnimalsTest, TheBoughtEnclosuresPenguins_WanderTheirStripInsideTheFences_ClearOfTheUpgradeZone)
{
    const GameLevelRead read = ReadGameLevel(kAssets / "levels/zoo.json", GameLevelCatalogue());
    ASSERT_TRUE(read.level) << read.error;
    platform::EngineSettings settings;
    settings.assetsDir = kAssets;
    platform::Engine engine{settings};
    platform::World& world = engine.GetWorld();
    GameLevelCatalogue().registerComponents(world.ComponentTypes());
    // The builder holds read by reference, so read must outlive the loading of the scene.
    world.RegisterScene("Game", [&](platform::SceneBuild& build) { BuildGameLevel(build, *read.level, GameLevelCatalogue()); });
    world.LoadScene("Game");
    engine.Frame();

    platform::SceneObject* enclosure = world.Find("Level/Zoo/Enclosure");
    ASSERT_NE(enclosure, nullptr);
    // Were the enclosure already on, switching it on below would prove nothing about buying it.
    ASSERT_FALSE(enclosure->ActiveInHierarchy()) << "it waits for its buying zone";
    enclosure->SetActive(true); // as the zone does once paid
    const glm::vec3 centre = enclosure->Position();
    const platform::SceneObject* zone = world.Find("Level/Zones/EnclosureUpgrades/UpgradeZone_1");
    ASSERT_NE(zone, nullptr);
    const AnimalMoveableArea* area = enclosure->FindChild("AnimalArea")->GetComponent<AnimalMoveableArea>();
    ASSERT_NE(area, nullptr);
    const glm::vec3 strip = area->Owner().Position();
    constexpr float kMargin = 0.3f; // metres: a penguin's radius and its stop

    std::vector<platform::SceneObject*> penguins;
    platform::SceneObject* variant = world.Find("Level/Zoo/Enclosure/Aviary_2/Penguins"); // the aviary's first animals
    ASSERT_NE(variant, nullptr);
    for (const char* name : {"Penguin1", "Penguin2"}) {
        platform::SceneObject* penguin = variant->FindChild(name);
        ASSERT_NE(penguin, nullptr) << name;
        ASSERT_NE(penguin->GetComponent<Animal>(), nullptr) << name;
        penguins.push_back(penguin);
    }
    engine.Frame(); // the floor is built and the penguins placed on it
    // Starting points are taken only after that frame, so the jump onto the floor doesn't count as
    // wandering.
    std::vector<glm::vec3> starts;
    for (const platform::SceneObject* penguin : penguins) starts.push_back(penguin->Position());
    std::vector<float> farthest(penguins.size(), 0.0f);
    // That makes 1800 frames, with the limits checked in each one, so a brief step outside is
    // caught too.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        engine.Frame();
        for (size_t i = 0; i < penguins.size(); ++i) {
            const glm::vec3 at = penguins[i]->Position();
            SCOPED_TRACE(penguins[i]->Name() + " at frame " + std::to_string(frame));
            ASSERT_LT(std::abs(at.x - centre.x), 2.5f) << "inside the fences";
            ASSERT_LT(std::abs(at.z - centre.z), 2.5f) << "inside the fences";
            // The size is the full width, so half of it lies on either side of the centre: a width
            // of 2 allows 1 + 0.3 = 1.3. Its y is the depth along the world's z axis.
            ASSERT_LE(std::abs(at.x - strip.x), 0.5f * area->_size.x + kMargin);
            ASSERT_LE(std::abs(at.z - strip.z), 0.5f * area->_size.y + kMargin);
            ASSERT_GT(glm::distance(at, zone->Position()), 1.0f) << "clear of the upgrade zone's square";
            // Keeps the greatest distance from the start, so a penguin that walks off and comes
            // back still passes, while one trembling on the spot doesn't.
            farthest[i] = std::max(farthest[i], glm::distance(at, starts[i]));
        }
    }
    for (size_t i = 0; i < penguins.size(); ++i) EXPECT_GT(farthest[i], 0.5f) << penguins[i]->Name() << " wandered";
}

} // namespace
} // namespace Game::testing
