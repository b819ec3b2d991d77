// The bot on a zoo where nothing can progress: one zone it can't afford, no visitors, an empty
// wallet. Each game minute without progress is one stuck event saying where and why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/autoplay/AutoplayBot.h"
#include "game/level/ShippedLevelFixture.h"

namespace {

using Game::AutoplayBot;
using Game::testing::ShippedLevel;

// A floor, the keeper's spawn point and a 500 coin zone 4 m away, nothing else.
constexpr const char* kStillZoo = R"({"settings": "still.settings.json", "objects": [
  {"name": "Level", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true,
   "components": [{"type": "LevelInstaller", "fields": {"_uiManager": "GameplayUI", "_cameraController": "CameraRig",
                   "_zooInfo": "Level/Zoo", "_playerSpawnPoint": "Level/Spawn"}}]},
  {"name": "Walkway", "parent": "Level", "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true,
   "components": [{"type": "NavMeshSurface", "fields": {"size": [20, 20]}}]},
  {"name": "Spawn", "parent": "Level", "position": [1, 0, 2], "rotation": [0, 0, 0], "active": true},
  {"name": "Wallet", "parent": "Level", "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true,
   "components": [{"type": "MoneyManager", "fields": {"_startMoney": 0}}]},
  {"name": "Zoo", "parent": "Level", "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true,
   "components": [{"type": "ZooInfo"}]},
  {"name": "Prize", "parent": "Level", "position": [5, 0, 2], "rotation": [0, 0, 0], "active": true},
  {"name": "Zone", "parent": "Level", "position": [5, 0, 2], "rotation": [0, 0, 0], "active": true,
   "look": {"template": "BuyingZone", "fields": {"BuyingZone": {"DefaultCost": 500, "_unlockedObj": "Level/Prize"}}}},
  {"name": "CameraRig", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true, "look": {"template": "CameraRig"}},
  {"name": "GameplayUI", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true, "look": {"template": "GameplayUI"}}]})";

// Each test gets a folder of its own under the system's temp path. The process id in its name
// keeps test programs running at the same time from overwriting each other's level.
class AutoplayStuckTest : public ::testing::Test {
protected:
    AutoplayStuckTest() : _dir(std::filesystem::temp_directory_path() / ("autoplay-still-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(_dir);
        // Both streams are temporaries, so each file is flushed and closed at the end of its
        // statement, before the test loads the level. The second name must match the "settings"
        // entry in kStillZoo.
        std::ofstream(_dir / "still.json") << kStillZoo;
        std::ofstream(_dir / "still.settings.json") << R"({"PlayerPrefab": "Player", "StarsForLevels": [10]})";
    }
    ~AutoplayStuckTest() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path _dir;
};

TEST_F(AutoplayStuckTest, AMinuteWithoutProgress_IsOneStuckEvent_SayingWhereAndWhy_ThenItCountsAgain)
{
    // An absolute path: the fixture's assets folder does not prefix it.
    const std::string file = (_dir / "still.json").string();
    // The fixture is given a bare pointer, so the string is a named variable declared first and
    // outlives the level.
    ShippedLevel level(file.c_str());
    ASSERT_TRUE(level.Load());
    AutoplayBot bot(level.engine);
    // Times are measured from here, so game time that passed during loading does not count.
    const double start = level.engine.GetTime().GameTime();
    // The bot acts before each frame. The loop stops a second short of the first event.
    while (level.engine.GetTime().GameTime() - start < 59.0) {
        bot.BeforeFrame();
        level.engine.Frame();
    }
    EXPECT_TRUE(bot.StuckEvents().empty()) << "not yet a minute";
    // 130 seconds hold the events due at 60 and 120, and end long before a third at 180.
    while (level.engine.GetTime().GameTime() - start < 130.0) {
        bot.BeforeFrame();
        level.engine.Frame();
    }
    // This must be an ASSERT: front() and [1] below need both events to exist.
    ASSERT_EQ(bot.StuckEvents().size(), 2u) << "one for each minute";
    const Game::AutoplayStuck& stuck = bot.StuckEvents().front();
    EXPECT_NEAR(stuck.gameSeconds - start, 60.0, 0.5);
    // The spawn point is at x 1, z 2, so the keeper has not moved.
    EXPECT_NEAR(stuck.keeper.x, 1.0f, 0.05f) << "it had nowhere to go";
    EXPECT_NEAR(stuck.keeper.z, 2.0f, 0.05f);
    EXPECT_EQ(stuck.target, "");
    // 500 is the zone's DefaultCost and 0 the wallet's _startMoney; the zone is named by its path
    // from the root object.
    EXPECT_EQ(stuck.why, "it found nothing to walk to; the cheapest zone shown, 'Level/Zone', costs 500 and the wallet holds 0");
    // The count restarts at an event. Without that, every frame after the first minute would add
    // another.
    EXPECT_NEAR(bot.StuckEvents()[1].gameSeconds - stuck.gameSeconds, 60.0, 0.5);
    EXPECT_TRUE(bot.Purchases().empty());
    EXPECT_FALSE(bot.AllZonesBought());
}

} // namespace
