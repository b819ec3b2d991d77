// The nearest walkable point: found within the distance asked, refused beyond it, measured as a
// straight line (height included) and not by the box Detour searches.
#include <cmath>
#include <limits>

#include "NavFixture.h"

namespace platform::testing {
namespace {

class SamplePositionTest : public NavLevelTest {
protected:
    // The mesh's corner nearest the floor's +x +z corner.
    glm::vec3 MeshCorner()
    {
        glm::vec3 corner;
        EXPECT_TRUE(nav.SamplePosition(glm::vec3(10.0f, 0.0f, 10.0f), 5.0f, corner));
        return corner;
    }
};

TEST_F(SamplePositionTest, APointOnTheMesh_IsItsOwnNearest)
{
    glm::vec3 hit;
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(3.0f, 0.0f, -4.0f), 0.0f, hit));
    EXPECT_NEAR(glm::distance(hit, glm::vec3(3.0f, 0.0f, -4.0f)), 0.0f, 1e-4f);
}

TEST_F(SamplePositionTest, BeyondTheDistance_IsRefused_EvenInsideTheSearchBox)
{
    const glm::vec3 corner = MeshCorner();
    // Diagonally out from a convex corner: 0.8 m off on both axes lies inside a box of half-size
    // 1, but 1.13 m from the mesh.
    const glm::vec3 point = corner + glm::vec3(0.8f, 0.0f, 0.8f);
    glm::vec3 hit(-1.0f);
    EXPECT_FALSE(nav.SamplePosition(point, 1.0f, hit));
    EXPECT_EQ(hit, glm::vec3(-1.0f));
    ASSERT_TRUE(nav.SamplePosition(point, 1.2f, hit));
    EXPECT_NEAR(glm::distance(hit, corner), 0.0f, 0.02f);
    EXPECT_LE(glm::distance(hit, point), 1.2f);
}

TEST_F(SamplePositionTest, HeightCountsInTheDistance)
{
    glm::vec3 hit;
    // 0.9 m straight above the floor: the floor below is 0.9 m off.
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(2.0f, 0.9f, 2.0f), 1.0f, hit));
    EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.x, 2.0f, 1e-4f);
    // 0.9 m up and 0.9 m out beyond an edge: 1.27 m off, though within the box on every axis.
    glm::vec3 edge;
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(10.0f, 0.0f, 0.0f), 2.0f, edge));
    EXPECT_FALSE(nav.SamplePosition(edge + glm::vec3(0.9f, 0.9f, 0.0f), 1.0f, hit));
    EXPECT_TRUE(nav.SamplePosition(edge + glm::vec3(0.9f, 0.9f, 0.0f), 1.3f, hit));
}

TEST_F(SamplePositionTest, TheNearestOfSeveralSurfaces_IsChosen_WhateverItsAreaType)
{
    MakeSurface("Pen", glm::vec3(0.0f, 0.0f, 16.0f), glm::vec2(8.0f, 8.0f), 5);
    glm::vec3 hit;
    // Between the floor (edge near z = 9.6) and the pen (edge near z = 12.4), nearer the pen.
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(0.0f, 0.0f, 11.5f), 2.0f, hit));
    EXPECT_GT(hit.z, 12.0f);
    ASSERT_TRUE(nav.SamplePosition(glm::vec3(0.0f, 0.0f, 10.5f), 2.0f, hit));
    EXPECT_LT(hit.z, 10.0f);
}

TEST_F(SamplePositionTest, ANegativeOrUnknownDistanceOrPoint_FindsNothing)
{
    glm::vec3 hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(0.0f), -1.0f, hit));
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(0.0f), nan, hit));
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(nan), 5.0f, hit));
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(1e30f), 5.0f, hit));
    // A huge distance reaches the whole mesh.
    EXPECT_TRUE(nav.SamplePosition(glm::vec3(500.0f, 0.0f, 0.0f), std::numeric_limits<float>::infinity(), hit));
    EXPECT_LT(hit.x, 10.0f);
}

} // namespace
} // namespace platform::testing
