// The navigation mesh: when it is built, what surfaces make walkable, what obstacles cut away,
// and how bad input and failed builds are reported.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "NavFixture.h"

namespace platform::testing {
namespace {

// --- When the mesh is built --------------------------------------------------------------------

TEST_F(NavTest, WithoutSurfaces_ThereIsNoMesh_QueriesFail_AgentsStayPut)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(1.0f, 0.0f, 2.0f));
    RunFrames(3);
    // The value marks the output, so a failed query that writes to it is noticed.
    glm::vec3 hit(7.0f);
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(0.0f), 100.0f, hit));
    EXPECT_EQ(hit, glm::vec3(7.0f)) << "a failed query leaves the hit alone";
    EXPECT_FALSE(agent->SetDestination(glm::vec3(5.0f, 0.0f, 5.0f)));
    EXPECT_FALSE(agent->IsOnNavMesh());
    RunFrames(30);
    EXPECT_EQ(At(*agent), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Logged("navigation"), 0u) << "no surface is no fault";
}

TEST_F(NavTest, SwitchingASurfaceOnOrOff_RebuildsAtTheNextUpdate)
{
    NavMeshSurface* surface = MakeSurface("Floor", glm::vec3(0.0f), glm::vec2(20.0f, 20.0f));
    // Making a surface only marks the mesh as out of date; the build waits for the frame below.
    EXPECT_TRUE(nav.IsDirty());
    EXPECT_FALSE(nav.HasMesh());
    engine.Frame();
    EXPECT_FALSE(nav.IsDirty());
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_GT(nav.PolygonCount(), 0);

    surface->SetEnabled(false);
    EXPECT_TRUE(nav.IsDirty());
    EXPECT_TRUE(nav.HasMesh()) << "the old mesh serves until the rebuild";
    engine.Frame();
    EXPECT_FALSE(nav.HasMesh());

    surface->Owner().SetActive(true);
    surface->SetEnabled(true);
    engine.Frame();
    EXPECT_TRUE(nav.HasMesh());
    surface->Owner().SetActive(false);
    engine.Frame();
    EXPECT_FALSE(nav.HasMesh()) << "an inactive object's surface counts as off";
}

TEST_F(NavTest, QueriesBuildADirtyMeshAtOnce)
{
    MakeSurface("Floor", glm::vec3(0.0f), glm::vec2(20.0f, 20.0f));
    glm::vec3 hit;
    // No frame has run since the surface was made, so the query itself has to build the mesh.
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(1.0f, 0.5f, 1.0f), 1.0f, hit));
    EXPECT_FALSE(nav.IsDirty());
    EXPECT_NEAR(hit.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 1.0f, 1e-4f);
}

TEST_F(NavTest, MovingAnEnabledSurface_ShowsAfterMarkDirty)
{
    NavMeshSurface* surface = MakeSurface("Floor", glm::vec3(0.0f), glm::vec2(10.0f, 10.0f));
    engine.Frame();
    glm::vec3 hit;
    const glm::vec3 far(30.0f, 0.0f, 0.0f);
    ASSERT_FALSE(nav.SamplePosition(far, 1.0f, hit));
    surface->Owner().SetPosition(far);
    // The query still answers from the mesh built at the old place, because moving an enabled
    // surface does not mark anything as out of date.
    EXPECT_FALSE(nav.SamplePosition(far, 1.0f, hit)) << "a move alone does not rebuild";
    nav.MarkDirty();
    // Once marked, the query rebuilds by itself and no frame is needed.
    EXPECT_TRUE(nav.SamplePosition(far, 1.0f, hit));
}

// --- Surfaces ---------------------------------------------------------------------------------

TEST_F(NavTest, ASurfaceIsWalkableAtItsHeight_InsideItsRectangle_ClearOfItsEdges)
{
    MakeSurface("Low", glm::vec3(0.0f), glm::vec2(10.0f, 10.0f));
    // The deck covers x = 17 to 23, well away from the low surface that ends at x = 5, so each
    // query can only find its own surface.
    MakeSurface("Deck", glm::vec3(20.0f, 1.5f, 0.0f), glm::vec2(6.0f, 4.0f));
    glm::vec3 hit;
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(2.0f, 0.3f, -3.0f), 1.0f, hit));
    EXPECT_NEAR(hit.y, 0.0f, 1e-3f) << "the lowest surface lies on the mesh at its own height";
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(20.0f, 1.5f, 0.0f), 1.0f, hit));
    // A raised surface may come out up to one cell height too high, but never below its own
    // height.
    EXPECT_GE(hit.y, 1.5f - 1e-3f);
    EXPECT_LE(hit.y, 1.5f + nav.Settings().cellHeight + 1e-3f) << "higher ones within a cell of theirs";

    // The edge keeps the agent radius: the nearest point to one outside is that far in.
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(6.0f, 0.0f, 0.0f), 3.0f, hit));
    // Up to two cells may be lost to rounding on top of the radius. With a radius of 0.4 and cells
    // of 0.2, x would have to lie between 4.2 and 4.6.
    EXPECT_LE(hit.x, 5.0f - nav.Settings().agentRadius + 1e-3f);
    EXPECT_GE(hit.x, 5.0f - nav.Settings().agentRadius - 2.0f * nav.Settings().cellSize);
}

TEST_F(NavTest, ASurfaceTurnsWithItsObjectAboutTheVertical)
{
    // A 20 x 2 strip turned a quarter: it runs along z, not x.
    MakeSurface("Strip", glm::vec3(0.0f), glm::vec2(20.0f, 2.0f), 0, 90.0f);
    glm::vec3 hit;
    // After the turn the strip covers z = -10 to 10 and x = -1 to 1, so z = 8 lies on it, while x
    // = 8 is about 7 m away. A surface that ignored the rotation would give the opposite answers.
    EXPECT_TRUE(nav.SamplePosition(glm::vec3(0.0f, 0.0f, 8.0f), 0.1f, hit));
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(8.0f, 0.0f, 0.0f), 0.5f, hit));
}

TEST_F(NavTest, SurfacesThatMeet_MakeOneMesh_WhateverTheirAreaTypes)
{
    // West and East share the edge x = 0 but differ in area type. The island begins at z = 9, 6 m
    // beyond their edge at z = 3.
    MakeSurface("West", glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec2(10.0f, 6.0f), 0);
    MakeSurface("East", glm::vec3(5.0f, 0.0f, 0.0f), glm::vec2(10.0f, 6.0f), 3);
    MakeSurface("Island", glm::vec3(0.0f, 0.0f, 12.0f), glm::vec2(6.0f, 6.0f), 0);
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(agent->IsPathPartial());
    EXPECT_GT(RunUntil([&] { return agent->HasArrived(); }), 0);
    EXPECT_NEAR(At(*agent).x, 8.0f, 1e-4f);

    // The island touches neither: it can be seen but not reached.
    ASSERT_TRUE(agent->SetDestination(glm::vec3(0.0f, 0.0f, 12.0f)));
    // SetDestination succeeds for a walkable point that cannot be reached, so only IsPathPartial
    // tells the caller that the way stops short.
    EXPECT_TRUE(agent->IsPathPartial());
}

// --- Obstacles --------------------------------------------------------------------------------

struct ObstacleCase {
    // One box placed on the floor or above it. The name also becomes part of the test's name.
    const char* name;
    glm::vec3 foot; // bottom centre
    glm::vec3 size;
    float yawDegrees;
    // False only where the gap under the box is high enough for an agent to walk through.
    bool blocksFloor;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ObstacleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ObstacleCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the level fixture with the parameter, so each box is tried in a new level.
class ObstacleTest : public NavLevelTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleTest, NoFloorStaysUnderASolidBox_AndTheMeshKeepsTheRadiusFromIt)
{
    const ObstacleCase& c = GetParam();
    NavMeshObstacle* obstacle = MakeObstacle("Box", c.foot, c.size, c.yawDegrees);
    glm::vec3 hit;
    const glm::vec3 centre(c.foot.x, 0.0f, c.foot.z);
    const float radius = nav.Settings().agentRadius;
    if (!c.blocksFloor) {
        EXPECT_TRUE(nav.SamplePosition(centre, 0.1f, hit)) << "an agent fits under it";
        return;
    }
    EXPECT_FALSE(nav.SamplePosition(centre, 0.5f, hit));
    // From inside, the nearest walkable point lies outside the box by about the radius.
    ASSERT_TRUE(nav.SamplePosition(centre, 6.0f, hit));
    // Measuring in the box's own frame lets the turned case use the same limits as the straight
    // ones.
    const glm::vec3 local = obstacle->Owner().InverseTransformPoint(hit) - obstacle->center;
    const glm::vec3 half = obstacle->size * 0.5f;
    // The walkable point nearest to the centre lies off a side, not a corner, so the larger
    // overhang is its distance from the box.
    const float outside = std::max(std::fabs(local.x) - half.x, std::fabs(local.z) - half.z);
    // With a radius of 0.5 and cells of 0.2 the distance would have to lie between 0.4 and 0.9.
    EXPECT_GE(outside, radius - 0.1f) << "hit " << hit.x << ", " << hit.z;
    EXPECT_LE(outside, radius + 2.0f * nav.Settings().cellSize) << "hit " << hit.x << ", " << hit.z;
}

// The lambda at the end names every test after its case, so a new name must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ObstacleTest,
    ::testing::Values(
        // Taller than an agent: the gap between its bottom and top faces would leave floor inside.
        ObstacleCase{"Tall", glm::vec3(0.0f), glm::vec3(4.0f, 5.0f, 4.0f), 0.0f, true},
        ObstacleCase{"Short", glm::vec3(0.0f), glm::vec3(4.0f, 1.0f, 4.0f), 0.0f, true},
        // Lower than a step: still not walked over.
        ObstacleCase{"Step", glm::vec3(0.0f), glm::vec3(4.0f, 0.3f, 4.0f), 0.0f, true},
        ObstacleCase{"Turned", glm::vec3(2.0f, 0.0f, -1.0f), glm::vec3(5.0f, 2.0f, 2.0f), 45.0f, true},
        // Hanging lower than an agent is tall.
        ObstacleCase{"Overhang", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(4.0f, 1.0f, 4.0f), 0.0f, true},
        ObstacleCase{"Overhead", glm::vec3(0.0f, 2.5f, 0.0f), glm::vec3(4.0f, 1.0f, 4.0f), 0.0f, false}),
    [](const ::testing::TestParamInfo<ObstacleCase>& info) { return std::string(info.param.name); });

TEST_F(NavLevelTest, SwitchingAnObstacleOnOrOff_Rebuilds)
{
    NavMeshObstacle* obstacle = MakeObstacle("Box", glm::vec3(0.0f), glm::vec3(4.0f, 2.0f, 4.0f), 0.0f, false);
    glm::vec3 hit;
    EXPECT_TRUE(nav.SamplePosition(glm::vec3(0.0f), 0.1f, hit));
    obstacle->SetEnabled(true);
    EXPECT_TRUE(nav.IsDirty());
    // No frame has run; the query carries out the rebuild that the switch asked for.
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(0.0f), 0.5f, hit));
    obstacle->SetEnabled(false);
    EXPECT_TRUE(nav.SamplePosition(glm::vec3(0.0f), 0.1f, hit));
}

TEST_F(NavLevelTest, ObstaclesCoveringEverything_LeaveNoMesh_WithAWarning)
{
    // The lid reaches 2 m past the 20 m floor on each side, so no strip stays walkable along the
    // edges.
    MakeObstacle("Lid", glm::vec3(0.0f), glm::vec3(24.0f, 1.0f, 24.0f));
    EXPECT_FALSE(nav.Rebuild());
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_EQ(Logged("nothing is walkable"), 1u);
}

TEST_F(NavLevelTest, ALargerAgentRadius_KeepsTheMeshFartherFromObstacles)
{
    MakeObstacle("Box", glm::vec3(0.0f), glm::vec3(2.0f, 2.0f, 2.0f));
    glm::vec3 nearSmall;
    // The query starts on the box's face at x = 1, so the hit shows how far the mesh keeps away
    // from it.
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(1.0f, 0.0f, 0.0f), 3.0f, nearSmall));
    NavSettings wide = nav.Settings();
    wide.agentRadius = 1.0f;
    nav.SetSettings(wide);
    EXPECT_TRUE(nav.IsDirty());
    glm::vec3 nearWide;
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(1.0f, 0.0f, 0.0f), 3.0f, nearWide));
    // The face at x = 1 plus a radius of 1 puts the mesh at about x = 2, with 0.1 m of slack.
    EXPECT_GE(nearWide.x, 2.0f - 0.1f);
    EXPECT_GT(nearWide.x, nearSmall.x + 0.5f);
}

// --- Bad input and failed builds ---------------------------------------------------------------

TEST_F(NavTest, ASurfaceWithoutArea_IsLeftOut_WithAWarningNamingIt)
{
    MakeSurface("Flat", glm::vec3(0.0f), glm::vec2(0.0f, 5.0f));
    MakeSurface("Broken", glm::vec3(std::numeric_limits<float>::quiet_NaN()), glm::vec2(5.0f, 5.0f));
    // Both surfaces are left out, so nothing remains to build from and the rebuild reports that
    // there is no mesh.
    EXPECT_FALSE(nav.Rebuild());
    EXPECT_EQ(Logged("surface Flat is 0 x 5 m at (0, 0, 0)"), 1u);
    // Only the name is matched, since the way NaN is printed differs between platforms.
    EXPECT_EQ(Logged("surface Broken"), 1u);
}

TEST_F(NavTest, AnAreaTypeOutOfRange_IsClamped_WithAWarning)
{
    MakeSurface("Odd", glm::vec3(0.0f), glm::vec2(10.0f, 10.0f), 99);
    // A wrong area type costs only a warning; the surface is still built, using type 62.
    EXPECT_TRUE(nav.Rebuild());
    EXPECT_EQ(Logged("area type 99, outside 0 to 62; 62 is used"), 1u);
}

TEST_F(NavLevelTest, AFailedBuild_IsLoggedSayingWhy_AndKeepsThePreviousMesh)
{
    errorsExpected = true;
    // This build comes first so that there is a mesh to fall back on.
    ASSERT_TRUE(nav.Rebuild());
    // A width of 1000 m exceeds 2048 cells for any cell size below about 0.49 m.
    MakeSurface("Vast", glm::vec3(0.0f), glm::vec2(1000.0f, 1000.0f));
    // The result is true although this build fails: it tells whether there is a mesh to use, not
    // whether the new build worked.
    EXPECT_TRUE(nav.Rebuild());
    EXPECT_EQ(Logged("at most 2048 cells a side"), 1u);
    EXPECT_EQ(Logged("the previous mesh stays"), 1u);
    glm::vec3 hit;
    EXPECT_TRUE(nav.SamplePosition(glm::vec3(0.0f), 0.1f, hit)) << "the old mesh still answers";
    // The point lies on the vast surface but off the old floor, so a miss proves that the old mesh
    // is the one answering.
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(100.0f, 0.0f, 0.0f), 1.0f, hit));
}

TEST_F(NavLevelTest, UnusableSettings_FailTheBuild_WithTheSettingNamed)
{
    errorsExpected = true;
    NavSettings bad = nav.Settings();
    bad.cellSize = 0.0f;
    nav.SetSettings(bad);
    // With no earlier mesh to keep, a failed build returns false here, unlike in the test above.
    EXPECT_FALSE(nav.Rebuild());
    EXPECT_EQ(Logged("cellSize is 0 m; it must be above 0"), 1u);
    EXPECT_EQ(Logged("there is no mesh"), 1u);
}

TEST_F(NavTest, AnEightyMetreLevelWithTwelveObstacles_Builds)
{
    MakeSurface("Ground", glm::vec3(0.0f), glm::vec2(80.0f, 80.0f));
    // The pens form a grid of four columns at x = -30, -10, 10 and 30 and three rows at z = -20, 0
    // and 20. Each is turned 15 degrees further than the last, from 0 to 165.
    for (int i = 0; i < 12; ++i) {
        const float x = -30.0f + 20.0f * static_cast<float>(i % 4);
        const float z = -20.0f + 20.0f * static_cast<float>(i / 4);
        MakeObstacle("Pen" + std::to_string(i), glm::vec3(x, 0.0f, z), glm::vec3(6.0f, 2.0f, 4.0f), 15.0f * i);
    }
    ASSERT_TRUE(nav.Rebuild());
    EXPECT_GT(nav.PolygonCount(), 12);
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-38.0f, 0.0f, -38.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(38.0f, 0.0f, 38.0f)));
    EXPECT_FALSE(agent->IsPathPartial());
    // The straight diagonal is already 76 times the square root of 2, about 107.5 m, and a
    // complete path cannot be shorter. A path cut off on the way would fall below the limit.
    EXPECT_GT(agent->RemainingDistance(), 105.0f);
}

} // namespace
} // namespace platform::testing
