// Changes to a built mesh: switching an obstacle or a surface on or off rebuilds only the tiles it
// reaches, possibly over several frames, and agents walking there plan again and arrive.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "NavFixture.h"

namespace platform::testing {
namespace {

// An 80 m square floor, built: sixty-odd tiles, so a rebuild of all of them shows.
class NavTileTest : public NavTest {
protected:
    void SetUp() override
    {
        MakeSurface("Ground", glm::vec3(0.0f), glm::vec2(80.0f, 80.0f));
        ASSERT_TRUE(nav.Rebuild());
        tilesOfFullBuild = nav.TilesBuilt();
        ASSERT_GT(tilesOfFullBuild, 40);
    }

    // Frames until the mesh has caught up with the changes; the tiles they built.
    long long CatchUp()
    {
        const long long before = nav.TilesBuilt();
        EXPECT_GT(RunUntil([&] { return !nav.IsDirty(); }, 200), 0);
        return nav.TilesBuilt() - before;
    }

    bool Walkable(glm::vec3 p) { return nav.SamplePosition(p, 0.1f, hit); }

    // Metres of the way an agent at `from` would walk to `to`, or -1 when it can't plan one.
    float WayLength(glm::vec3 from, glm::vec3 to)
    {
        NavMeshAgent* probe = MakeAgent("Probe" + std::to_string(probes++), from);
        const bool planned = probe->SetDestination(to);
        const float length = planned ? probe->RemainingDistance() : -1.0f;
        probe->Owner().SetActive(false);
        return length;
    }

    long long tilesOfFullBuild = 0;
    int probes = 0;
    glm::vec3 hit{0.0f};
};

TEST_F(NavTileTest, AnObstacleSwitchedOn_RebuildsOnlyTheTilesItReaches_AndIsWalkedAround_OffOpensTheWay)
{
    const glm::vec3 west(-8.0f, 0.0f, 1.0f);
    const glm::vec3 east(8.0f, 0.0f, 1.0f);
    const float open = WayLength(west, east);
    ASSERT_NEAR(open, 16.0f, 0.5f);

    NavMeshObstacle* wall = MakeObstacle("Wall", glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f, 2.0f, 20.0f));
    EXPECT_TRUE(nav.IsDirty());
    const long long rebuilt = CatchUp();
    EXPECT_GT(rebuilt, 0);
    EXPECT_LE(rebuilt, 6) << "only the tiles round the wall, of " << tilesOfFullBuild;
    EXPECT_FALSE(Walkable(glm::vec3(0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(Walkable(glm::vec3(-30.0f, 0.0f, -30.0f))) << "the rest of the mesh is still there";
    const float around = WayLength(west, east);
    EXPECT_GT(around, open + 8.0f) << "round one end of the wall";

    wall->SetEnabled(false);
    EXPECT_LE(CatchUp(), 6);
    EXPECT_TRUE(Walkable(glm::vec3(0.0f, 0.0f, 1.0f)));
    EXPECT_NEAR(WayLength(west, east), open, 0.05f);
}

TEST_F(NavTileTest, AnObstacleSizedAfterItIsSwitchedOn_IsCutWholeFromEveryTileItCovers)
{
    // The fixture sets the size after adding the component (switched on at its default 1 m box):
    // 40 m along z, across four rows of tiles.
    MakeObstacle("LongWall", glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(1.0f, 2.0f, 40.0f));
    CatchUp();
    for (const float z : {-19.0f, -10.0f, 0.0f, 10.0f, 19.0f}) {
        EXPECT_FALSE(Walkable(glm::vec3(5.0f, 0.0f, z))) << "z " << z;
    }
    EXPECT_TRUE(Walkable(glm::vec3(5.0f, 0.0f, 25.0f)));
}

TEST_F(NavTileTest, ASurfaceSwitchedOnBesideTheFloor_JoinsIt_RebuildingOnlyItsTiles)
{
    const glm::vec3 onDeck(44.0f, 0.0f, 0.0f);
    EXPECT_FALSE(Walkable(onDeck));
    NavMeshSurface* deck = MakeSurface("Deck", glm::vec3(45.0f, 0.0f, 0.0f), glm::vec2(10.0f, 6.0f));
    EXPECT_LE(CatchUp(), 9);
    EXPECT_TRUE(Walkable(onDeck));
    EXPECT_GT(WayLength(glm::vec3(30.0f, 0.0f, 0.0f), onDeck), 13.0f);

    deck->SetEnabled(false);
    CatchUp();
    EXPECT_FALSE(Walkable(onDeck));
}

TEST_F(NavTileTest, AMovedObstacle_ShowsAfterMarkDirty_WhereItWasAndWhereItIs)
{
    NavMeshObstacle* box = MakeObstacle("Box", glm::vec3(-20.0f, 0.0f, 0.0f), glm::vec3(3.0f, 2.0f, 3.0f));
    CatchUp();
    box->Owner().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Walkable(glm::vec3(-20.0f, 0.0f, 0.0f))) << "a move alone changes nothing";
    nav.MarkDirty();
    EXPECT_LE(CatchUp(), 12);
    EXPECT_TRUE(Walkable(glm::vec3(-20.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(Walkable(glm::vec3(20.0f, 0.0f, 0.0f)));
    nav.MarkDirty();
    EXPECT_EQ(CatchUp(), 0) << "nothing moved since";
}

TEST_F(NavTileTest, ANewAreaType_ShowsAfterMarkDirty_InTheSurfacesTiles)
{
    NavMeshSurface* deck = MakeSurface("Deck", glm::vec3(45.0f, 0.0f, 0.0f), glm::vec2(10.0f, 6.0f), 2);
    CatchUp();
    const auto areaAt = [&](glm::vec3 p) {
        const dtNavMeshQuery* query = nav.DetourCrowd()->getNavMeshQuery();
        const float extents[3] = {0.5f, 1.0f, 0.5f};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&p.x, extents, nav.DetourCrowd()->getFilter(0), &ref, nearest);
        unsigned char area = 0;
        nav.DetourMesh()->getPolyArea(ref, &area);
        return static_cast<int>(area);
    };
    const glm::vec3 onDeck(46.0f, 0.0f, 0.0f);
    EXPECT_EQ(areaAt(onDeck), 3) << "area type 2 is Recast's 3";
    deck->areaType = 5;
    nav.MarkDirty();
    EXPECT_GT(CatchUp(), 0);
    EXPECT_EQ(areaAt(onDeck), 6);
    EXPECT_EQ(areaAt(glm::vec3(0.0f)), 1) << "the ground keeps its own";
}

TEST_F(NavTileTest, WithNoBudget_ATileAFrame_AndTheChangeShowsAllAtOnceWhenTheLastIsBuilt)
{
    NavSettings settings = nav.Settings();
    settings.rebuildBudget = 0.0f;
    settings.rebuildTilesPerFrame = 0; // by the time budget, as a window plays
    nav.SetSettings(settings);
    ASSERT_TRUE(nav.Rebuild());
    // Across a tile corner (tiles are 12.8 m from the floor's corner at -40): four tiles and their
    // neighbours within the border.
    const float corner = -40.0f + 4.0f * 12.8f;
    MakeObstacle("Pen", glm::vec3(corner, 0.0f, corner), glm::vec3(4.0f, 2.0f, 4.0f));
    const int polygons = nav.PolygonCount();
    const long long before = nav.TilesBuilt();
    int frames = 0;
    while (nav.IsDirty() && frames < 50) {
        engine.Frame();
        ++frames;
        EXPECT_EQ(nav.TilesBuilt() - before, frames) << "one tile a frame";
        if (nav.IsDirty()) {
            EXPECT_EQ(nav.PolygonCount(), polygons) << "the old tiles serve meanwhile";
        }
    }
    EXPECT_GE(frames, 4);
    EXPECT_NE(nav.PolygonCount(), polygons);
    EXPECT_FALSE(Walkable(glm::vec3(corner, 0.0f, corner)));
}

TEST_F(NavTileTest, AtAFixedPace_ThatManyTilesAFrameHoweverLongTheyTake_AQueryStillFinishesAtOnce)
{
    NavSettings settings = nav.Settings();
    settings.rebuildBudget = 1000.0f; // time is no limit: the count is
    settings.rebuildTilesPerFrame = 3;
    nav.SetSettings(settings);
    ASSERT_TRUE(nav.Rebuild());
    // Across a tile corner: four tiles to build again (the test above).
    const float corner = -40.0f + 4.0f * 12.8f;
    MakeObstacle("Pen", glm::vec3(corner, 0.0f, corner), glm::vec3(4.0f, 2.0f, 4.0f));
    const int polygons = nav.PolygonCount();
    const long long before = nav.TilesBuilt();
    engine.Frame();
    EXPECT_EQ(nav.TilesBuilt() - before, 3);
    ASSERT_TRUE(nav.IsDirty());
    EXPECT_EQ(nav.PolygonCount(), polygons) << "the old tiles serve meanwhile";
    nav.SamplePosition(glm::vec3(0.0f), 1.0f, hit);
    EXPECT_EQ(nav.TilesBuilt() - before, 4);
    EXPECT_FALSE(nav.IsDirty()) << "a query that needs the mesh builds the rest at once";
    EXPECT_FALSE(Walkable(glm::vec3(corner, 0.0f, corner)));
}

// An agent walking through where a gate goes up, while the mesh catches up over several frames.
struct CrossingCase {
    const char* name;
    glm::vec3 gateAt;   // its foot
    glm::vec3 gateSize;
};

class NavCrossingTest : public NavTileTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(NavCrossingTest, AnAgentWalkingThroughWhenTheGateGoesUp_GetsANewWay_AndArrives)
{
    NavSettings settings = nav.Settings();
    settings.rebuildBudget = 0.0f; // as slow as it gets: a tile a frame
    nav.SetSettings(settings);
    ASSERT_TRUE(nav.Rebuild());
    NavMeshObstacle* gate = MakeObstacle("Gate", GetParam().gateAt, GetParam().gateSize, 0.0f, false);
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-10.0f, 0.0f, 2.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(14.0f, 0.0f, 2.0f)));
    const glm::vec3 destination = agent->Destination();
    RunFrames(60);
    gate->SetEnabled(true);
    const float before = agent->RemainingDistance();
    RunUntil([&] { return !nav.IsDirty(); }, 100);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(agent->RemainingDistance(), before + 1.0f) << "the new way goes round the gate";
    const int frames = RunUntil([&] {
        if (!nav.IsDirty()) {
            const glm::vec3 local = gate->Owner().InverseTransformPoint(At(*agent)) - gate->center;
            const glm::vec3 half = gate->size * 0.5f;
            EXPECT_FALSE(std::fabs(local.x) < half.x && std::fabs(local.z) < half.z)
                << "inside the gate at " << At(*agent).x << ", " << At(*agent).z;
        }
        return agent->HasArrived();
    });
    EXPECT_GT(frames, 0);
    EXPECT_EQ(At(*agent), destination);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, NavCrossingTest,
    ::testing::Values(
        // Ahead of it, in tiles of its way it has not reached.
        CrossingCase{"Ahead", glm::vec3(6.0f, 0.0f, 2.0f), glm::vec3(1.0f, 2.0f, 10.0f)},
        // Going up where it stands: it steps off to the nearest walkable point and walks on.
        CrossingCase{"UnderFoot", glm::vec3(-7.0f, 0.0f, 2.0f), glm::vec3(1.0f, 2.0f, 10.0f)},
        // Across a tile edge (x = 11.2: tiles are 12.8 m from the floor's corner at -40) its way crosses.
        CrossingCase{"OnATileEdge", glm::vec3(11.2f, 0.0f, 0.0f), glm::vec3(1.0f, 2.0f, 14.0f)}),
    [](const ::testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

TEST_F(NavTileTest, FiveHundredAgents_AllWalk_AndThoseUnderWayKeepTheirWaysAsTheCrowdGrows)
{
    constexpr int kAgents = 520;
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> starts;
    for (int i = 0; i < kAgents; ++i) {
        // A grid of 26 x 20 a metre and a half apart, each walking 20 m along x.
        const glm::vec3 start(-30.0f + 1.5f * static_cast<float>(i % 20), 0.0f, -19.0f + 1.5f * static_cast<float>(i / 20));
        agents.push_back(MakeAgent("Walker" + std::to_string(i), start));
        starts.push_back(start);
        ASSERT_TRUE(agents.back()->SetDestination(start + glm::vec3(40.0f, 0.0f, 0.0f))) << i;
        if (i == 10) RunFrames(5); // the first few under way before the crowd has to grow
    }
    RunFrames(90);
    int still = 0;
    for (int i = 0; i < kAgents; ++i) {
        if (glm::distance(At(*agents[static_cast<size_t>(i)]), starts[static_cast<size_t>(i)]) < 1.0f) ++still;
    }
    EXPECT_EQ(still, 0) << "every agent walked a metre or more in a second and a half";
    EXPECT_EQ(Logged("the crowd is full"), 0u);
    EXPECT_GT(RunUntil([&] {
        return std::all_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->HasArrived(); });
    }, 3000), 0);
}

} // namespace
} // namespace platform::testing
