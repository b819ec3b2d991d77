// The zoo's stars and levels: the stored count, the level and target from the thresholds
// (a total equal to a threshold reaches it, the top level keeps the last one), and the events
// of an award.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/level/LevelSettings.h"
#include "game/zoo/ZooInfo.h"
#include "prefs/PrefsStore.h"

namespace Game::testing {
namespace {

// Both events write to one list, so the tests can check their order as well as their number.
class ZooInfoTest : public ::testing::Test {
protected:
    ZooInfoTest()
    {
        // Three thresholds make four levels: 0 to 9 stars, 10 to 24, 25 to 49, and 50 or more.
        settings.StarsForLevels = {10, 25, 50};
        zoo = world.CreateObject("Zoo")->AddComponent<ZooInfo>();
        zoo->_levelSettings = &settings;
        zoo->OnStarsCountChanged.Add([this] { events.push_back("stars"); });
        // The level is read inside the handler, so the entry also proves that the new count is in
        // place when the event is raised.
        zoo->OnLevelUp.Add([this] { events.push_back("level " + std::to_string(zoo->ZooLevel())); });
    }

    // Writes the store directly, past AddStars, so a test can set a starting count without raising
    // events.
    void StoreStars(int stars) { world.Prefs().SetInt("hotel_stars_count", stars); }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    LevelSettings settings;
    ZooInfo* zoo = nullptr;
    std::vector<std::string> events;
};

TEST_F(ZooInfoTest, LevelAndTarget_FollowTheThresholds)
{
    struct Case {
        int stars;
        int level;
        int target;
    };
    // With 24 stars only the threshold 10 is reached, giving level 2 and target 25; one more star
    // reaches 25 as well, giving level 3 and target 50.
    const Case cases[] = {
        {0, 1, 10}, {9, 1, 10}, {10, 2, 25}, {24, 2, 25}, {25, 3, 50}, {49, 3, 50},
        {50, 4, 50}, // the top level: no further entry, the last threshold stays the target
        {INT_MAX, 4, 50},
    };
    for (const Case& c : cases) {
        StoreStars(c.stars);
        EXPECT_EQ(zoo->Stars(), c.stars);
        EXPECT_EQ(zoo->ZooLevel(), c.level) << c.stars << " stars";
        EXPECT_EQ(zoo->TargetStars(), c.target) << c.stars << " stars";
    }
}

TEST_F(ZooInfoTest, WithoutThresholds_LevelOneAndTargetZero)
{
    settings.StarsForLevels.clear();
    StoreStars(30);
    EXPECT_EQ(zoo->ZooLevel(), 1);
    EXPECT_EQ(zoo->TargetStars(), 0);
    zoo->_levelSettings = nullptr; // never injected
    EXPECT_EQ(zoo->ZooLevel(), 1);
    EXPECT_EQ(zoo->TargetStars(), 0);
}

TEST_F(ZooInfoTest, Stars_AreStoredOnEachAward_AndReadFromTheStoreEachTime)
{
    EXPECT_EQ(zoo->Stars(), 0);
    // Reading the count must not create the key.
    EXPECT_FALSE(world.Prefs().HasKey("hotel_stars_count"));
    zoo->AddStars(3);
    EXPECT_EQ(world.Prefs().GetInt("hotel_stars_count"), 3);
    // Changed behind the zoo's back: a cached 3 would still give level 1.
    StoreStars(12);
    EXPECT_EQ(zoo->Stars(), 12);
    EXPECT_EQ(zoo->ZooLevel(), 2);
}

TEST_F(ZooInfoTest, AnAwardWithinALevel_RaisesTheStarsEventOnly)
{
    zoo->AddStars(4);
    zoo->AddStars(5);
    EXPECT_EQ(zoo->Stars(), 9);
    EXPECT_EQ(events, (std::vector<std::string>{"stars", "stars"}));
}

TEST_F(ZooInfoTest, AnAwardReachingAThreshold_RaisesLevelUpAfterTheStarsEvent)
{
    StoreStars(9);
    zoo->AddStars(1);
    EXPECT_EQ(events, (std::vector<std::string>{"stars", "level 2"}));
}

TEST_F(ZooInfoTest, AnAwardCrossingTwoThresholds_RaisesEachEventOnce)
{
    StoreStars(9);
    // 9 + 20 = 29 passes both 10 and 25, so the level goes from 1 to 3 with a single event that
    // reports the final level.
    zoo->AddStars(20);
    EXPECT_EQ(zoo->Stars(), 29);
    EXPECT_EQ(events, (std::vector<std::string>{"stars", "level 3"}));
}

TEST_F(ZooInfoTest, AnAwardBelowOne_IsIgnored)
{
    StoreStars(9);
    zoo->AddStars(0);
    zoo->AddStars(-5);
    EXPECT_EQ(zoo->Stars(), 9);
    EXPECT_TRUE(events.empty());
}

TEST_F(ZooInfoTest, AnAwardAtTheTopOfTheIntRange_HoldsThere)
{
    StoreStars(INT_MAX - 1);
    zoo->AddStars(5);
    EXPECT_EQ(zoo->Stars(), INT_MAX) << "a wrapped count would drop the zoo to level 1";
    // The count was already past 50, so the level stays 4 and no level event follows.
    EXPECT_EQ(events, (std::vector<std::string>{"stars"}));
}

} // namespace
} // namespace Game::testing
