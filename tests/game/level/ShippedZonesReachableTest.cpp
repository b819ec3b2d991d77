// Every buying and upgrade zone of the shipped zoo can be walked to on the navigation mesh, from
// where the visitors appear and from where the keeper starts: on a new game, the zones on show
// then; with everything bought (the zoo's every fence, room and fitting in place), every zone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/TackingMoneyZone.h"
#include "game/level/ShippedLevelFixture.h"
#include "game/player/Player.h"
#include "game/zoo/CustomersManager.h"
#include "nav/NavSystem.h"

namespace Game::testing {
namespace {

constexpr float kSearch = 3.0f; // metres around either end to find the mesh, as the bot's
constexpr float kReach = 1.0f;  // a walk ending this near a zone's middle stands in it

struct Place {
    std::string name;
    glm::vec3 at;
};

std::vector<Place> Zones(const std::vector<TackingMoneyZone*>& zones)
{
    std::vector<Place> places;
    for (const TackingMoneyZone* zone : zones) places.push_back({zone->Owner().Path(), zone->Owner().Position()});
    return places;
}

std::vector<Place> Starts(const platform::World& world)
{
    std::vector<Place> starts;
    for (const CustomersManager* spawner : AllInScene<CustomersManager>(world, false)) {
        if (const platform::SceneObject* point = spawner->_spawnPoint.Get()) starts.push_back({"the visitors' spawn", point->Position()});
    }
    for (const Player* keeper : AllInScene<Player>(world, false)) starts.push_back({"the keeper's start", keeper->Owner().Position()});
    return starts;
}

// The places no walk from a start reaches, with how near it got.
std::vector<std::string> Unreached(platform::NavSystem& nav, const std::vector<Place>& starts, const std::vector<Place>& places)
{
    std::vector<std::string> unreached;
    std::vector<glm::vec3> corners;
    for (const Place& start : starts) {
        for (const Place& place : places) {
            const bool found = nav.FindPath(start.at, place.at, kSearch, corners);
            const float gap = found ? std::hypot(corners.back().x - place.at.x, corners.back().z - place.at.z) : INFINITY;
            if (gap > kReach) unreached.push_back(place.name + " from " + start.name + " (" + std::to_string(gap) + " m short)");
        }
    }
    return unreached;
}

std::string Listed(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(ShippedZonesReachableTest, OnANewGame_EveryZoneOnShowIsReachedFromBothStarts)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    const std::vector<Place> starts = Starts(zoo.world);
    ASSERT_EQ(starts.size(), 2u);
    const std::vector<TackingMoneyZone*> shown = AllInScene<TackingMoneyZone>(zoo.world, false);
    ASSERT_FALSE(shown.empty());
    const std::vector<std::string> unreached = Unreached(zoo.engine.GetNav(), starts, Zones(shown));
    EXPECT_TRUE(unreached.empty()) << Listed(unreached);
}

TEST(ShippedZonesReachableTest, WithEverythingBought_EveryZoneIsReachedFromBothStarts)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    for (TackingMoneyZone* zone : AllInScene<TackingMoneyZone>(zoo.world, true)) zone->Buy();
    ASSERT_TRUE(zoo.Load()); // the zoo as a player finds it once all is bought
    const std::vector<Place> starts = Starts(zoo.world);
    ASSERT_EQ(starts.size(), 2u);
    const std::vector<TackingMoneyZone*> every = AllInScene<TackingMoneyZone>(zoo.world, true);
    ASSERT_GE(every.size(), AllInScene<TackingMoneyZone>(zoo.world, false).size());
    const std::vector<std::string> unreached = Unreached(zoo.engine.GetNav(), starts, Zones(every));
    EXPECT_TRUE(unreached.empty()) << Listed(unreached);
}

TEST(ShippedZonesReachableTest, PlacesOffTheWalks_AreReportedUnreached)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    const std::vector<Place> starts = Starts(zoo.world);
    const glm::vec3 spawn = starts.front().at;
    // A walk there ends at the mesh's edge, far short of it: the check sees the gap.
    const std::vector<Place> off{{"far away", spawn + glm::vec3(500.0f, 0.0f, 0.0f)}};
    EXPECT_EQ(Unreached(zoo.engine.GetNav(), starts, off).size(), starts.size());
}

} // namespace
} // namespace Game::testing
