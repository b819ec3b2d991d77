// The walk a hand-steered walker plans: straight across open floor, around an obstacle by its
// corners, as near as the mesh goes to an unreachable end, and nothing without a mesh nearby.
#include <glm/geometric.hpp>
#include <vector>

#include "NavFixture.h"

namespace platform::testing {
namespace {

using FindPathTest = NavLevelTest;

float Flat(glm::vec3 a, glm::vec3 b)
{
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST_F(FindPathTest, OpenFloor_IsOneStraightLegFromStartToEnd)
{
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 2.0f}, 1.0f, corners));
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_LT(Flat(corners.front(), {-5.0f, 0.0f, 0.0f}), 0.05f);
    EXPECT_LT(Flat(corners.back(), {5.0f, 0.0f, 2.0f}), 0.05f);
}

TEST_F(FindPathTest, AWallInTheWay_IsWalkedAroundByItsEnd)
{
    // A wall across x = 0 from z = -8 to z = 4: the way from west to east goes past its +z end.
    MakeObstacle("Wall", {0.0f, 0.0f, -2.0f}, {0.5f, 2.0f, 12.0f});
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 1.0f, corners));
    ASSERT_GE(corners.size(), 3u);
    bool passesTheEnd = false;
    for (const glm::vec3& c : corners) passesTheEnd = passesTheEnd || (c.z > 4.0f && std::abs(c.x) < 1.5f);
    EXPECT_TRUE(passesTheEnd);
    EXPECT_LT(Flat(corners.back(), {5.0f, 0.0f, 0.0f}), 0.05f);
}

TEST_F(FindPathTest, AnEndWalledIn_EndsAsNearAsTheMeshGoes)
{
    // A closed box of four walls around (6, 0, 6).
    MakeObstacle("North", {6.0f, 0.0f, 8.0f}, {4.5f, 2.0f, 0.5f});
    MakeObstacle("South", {6.0f, 0.0f, 4.0f}, {4.5f, 2.0f, 0.5f});
    MakeObstacle("West", {4.0f, 0.0f, 6.0f}, {0.5f, 2.0f, 4.5f});
    MakeObstacle("East", {8.0f, 0.0f, 6.0f}, {0.5f, 2.0f, 4.5f});
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.FindPath({-5.0f, 0.0f, -5.0f}, {6.0f, 0.0f, 6.0f}, 1.0f, corners));
    // Inside the box the floor is walkable but cut off: the walk ends outside, by a wall.
    const glm::vec3 end = corners.back();
    EXPECT_TRUE(end.x < 4.0f || end.z < 4.0f || end.x > 8.0f || end.z > 8.0f) << end.x << ", " << end.z;
    EXPECT_LT(Flat(end, {6.0f, 0.0f, 6.0f}), 3.5f);
}

TEST_F(FindPathTest, EndsFarFromTheMesh_FindNoWalk_AndEmptyTheCorners)
{
    std::vector<glm::vec3> corners = {glm::vec3(1.0f)};
    EXPECT_FALSE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}, 1.0f, corners));
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(nav.FindPath({40.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, corners));
    floor->SetEnabled(false);
    EXPECT_FALSE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 1.0f, corners));
}

} // namespace
} // namespace platform::testing

namespace platform::testing {
namespace {

// A wall thinner than a cell (0.15 m to the cell's 0.2) across the whole floor, wherever it falls
// between the cells' centres, closes the way.
TEST_F(FindPathTest, AWallThinnerThanACell_ClosesTheWayWhereverItStands)
{
    for (const float x : {0.0f, 0.03f, 0.05f, 0.07f, 0.1f, 0.13f, 0.15f, 0.17f}) {
        SCOPED_TRACE(x);
        NavMeshObstacle* wall = MakeObstacle("Thin", {x, 0.0f, 0.0f}, {0.15f, 2.0f, 24.0f});
        std::vector<glm::vec3> corners;
        ASSERT_TRUE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 1.0f, corners));
        EXPECT_LT(corners.back().x, x) << "the walk ends on the wall's west side";
        world.Destroy(&wall->Owner());
        RunFrames(2);
    }
}

} // namespace
} // namespace platform::testing
