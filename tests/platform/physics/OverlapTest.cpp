// The exact shape tests: touching and just-apart cases for every pair of shapes, turned boxes,
// capsule ends, the margin, and the closest points against a brute-force search.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

#include "physics/Overlap.h"

namespace platform::testing {
namespace {

constexpr float kPi = 3.14159265358979f;
const float kHalfDiagonal = std::sqrt(0.5f); // a unit box turned 45 degrees reaches this far

// The third argument is half-extents, so the default 0.5 gives a box one unit wide. glm::quat
// takes w first, which makes the default rotation the identity, and an empty brace pair passed as
// the centre means the origin.
Obb UnitBox(glm::vec3 center = glm::vec3(0.0f), glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
            glm::vec3 half = glm::vec3(0.5f))
{
    // The matrix columns become the box's axes. They are unit length and perpendicular as long as
    // the quaternion is normalised, which Turn ensures by normalising its axis.
    return Obb{center, glm::mat3_cast(rotation), half};
}

// Callers may pass an axis of any length, such as {1, 2, 3}, but not a zero one, which cannot be
// normalised.
glm::quat Turn(float degrees, glm::vec3 axis)
{
    return glm::angleAxis(degrees * kPi / 180.0f, glm::normalize(axis));
}

// One row of the table. Its name becomes part of the test's name, so it must be unique in the
// table and use letters, digits or underscores, with no spaces.
struct OverlapCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool overlaps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// OverlapCase. Without it a parameter would be printed as a dump of its bytes.
void PrintTo(const OverlapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, IsExactAndSymmetric)
{
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name;
    // Asking again with the shapes exchanged covers both argument orders of a mixed pair, so the
    // table needs to list a box and sphere, say, in one order.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
}

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Exact contact counts as overlap; those rows use sizes such as 0.75 - 0.5 = 0.25 that floats hold
// exactly, while rows built on kHalfDiagonal stay slightly to either side. The crossed edges each
// reach 0.707 along y, so centres 1.40 apart meet and 1.50 apart do not, although every face
// normal still shows overlap. A sphere at (0.8, 0.8) is 0.424 from the corner at (0.5, 0.5),
// between radii 0.42 and 0.43. The capsule passing that corner runs along x + y = 1.5, which is
// 0.354 away, between 0.35 and 0.36.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlap,
    ::testing::Values(
        // Box and box: faces, turned boxes, and edges that only a cross-product axis separates.
        OverlapCase{"BoxFacesTouch", UnitBox(), UnitBox({1.0f, 0.0f, 0.0f}), true},
        OverlapCase{"BoxesJustApart", UnitBox(), UnitBox({1.001f, 0.0f, 0.0f}), false},
        OverlapCase{"BoxEdgesTouchDiagonally", UnitBox(), UnitBox({1.0f, 1.0f, 0.0f}), true},
        OverlapCase{"BoxCornerTurnedInReach", UnitBox(), UnitBox({0.5f + kHalfDiagonal - 0.001f, 0.0f, 0.0f}, Turn(45, kUp)), true},
        OverlapCase{"BoxCornerTurnedOutOfReach", UnitBox(), UnitBox({0.5f + kHalfDiagonal + 0.001f, 0.0f, 0.0f}, Turn(45, kUp)), false},
        OverlapCase{"CrossedEdgesMeet", UnitBox({}, Turn(45, {0, 0, 1})), UnitBox({0.0f, 1.40f, 0.0f}, Turn(45, {1, 0, 0})), true},
        OverlapCase{"CrossedEdgesApartOnlyAlongTheirCross", UnitBox({}, Turn(45, {0, 0, 1})),
                    UnitBox({0.0f, 1.50f, 0.0f}, Turn(45, {1, 0, 0})), false},
        OverlapCase{"BoxInsideBox", UnitBox({}, glm::quat(1, 0, 0, 0), glm::vec3(3.0f)), UnitBox({0.5f, 0.2f, 0.1f}, Turn(30, {1, 2, 3})), true},
        OverlapCase{"ThinBoxesCrossed", UnitBox({}, glm::quat(1, 0, 0, 0), {2.0f, 0.1f, 0.1f}),
                    UnitBox({0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), {0.1f, 0.1f, 2.0f}), true},
        // Sphere and box: faces, corners, turned boxes, inside.
        OverlapCase{"SphereTouchesBoxFace", UnitBox(), Sphere{{1.0f, 0.0f, 0.0f}, 0.5f}, true},
        OverlapCase{"SphereJustOffBoxFace", UnitBox(), Sphere{{1.01f, 0.0f, 0.0f}, 0.5f}, false},
        OverlapCase{"SphereReachesBoxCorner", UnitBox(), Sphere{{0.8f, 0.8f, 0.0f}, 0.43f}, true},
        OverlapCase{"SphereShortOfBoxCorner", UnitBox(), Sphere{{0.8f, 0.8f, 0.0f}, 0.42f}, false},
        OverlapCase{"SphereAtTurnedBoxCorner", UnitBox({}, Turn(45, kUp)), Sphere{{kHalfDiagonal + 0.499f, 0.0f, 0.0f}, 0.5f}, true},
        OverlapCase{"SphereBesideTurnedBoxCorner", UnitBox({}, Turn(45, kUp)), Sphere{{kHalfDiagonal + 0.501f, 0.0f, 0.0f}, 0.5f}, false},
        OverlapCase{"SphereInsideBox", UnitBox({}, glm::quat(1, 0, 0, 0), glm::vec3(2.0f)), Sphere{{0.3f, 0.0f, 0.0f}, 0.1f}, true},
        // Capsule and box: sides, round ends, a segment past a corner, through the box.
        OverlapCase{"CapsuleSideTouchesBox", UnitBox(), Capsule{{0.75f, -1.0f, 0.0f}, {0.75f, 1.0f, 0.0f}, 0.25f}, true},
        OverlapCase{"CapsuleSideOffBox", UnitBox(), Capsule{{0.76f, -1.0f, 0.0f}, {0.76f, 1.0f, 0.0f}, 0.25f}, false},
        OverlapCase{"CapsuleEndTouchesBoxTop", UnitBox(), Capsule{{0.0f, 0.75f, 0.0f}, {0.0f, 3.0f, 0.0f}, 0.25f}, true},
        OverlapCase{"CapsuleEndOffBoxTop", UnitBox(), Capsule{{0.0f, 0.76f, 0.0f}, {0.0f, 3.0f, 0.0f}, 0.25f}, false},
        OverlapCase{"CapsuleEndBeyondBoxCorner", UnitBox(), Capsule{{0.8f, 0.8f, 0.0f}, {3.0f, 3.0f, 0.0f}, 0.42f}, false},
        OverlapCase{"CapsulePassesNearBoxCorner", UnitBox(), Capsule{{-3.0f, 4.5f, 0.0f}, {3.0f, -1.5f, 0.0f}, 0.36f}, true},
        OverlapCase{"CapsulePassesBoxCorner", UnitBox(), Capsule{{-3.0f, 4.5f, 0.0f}, {3.0f, -1.5f, 0.0f}, 0.35f}, false},
        OverlapCase{"CapsuleThroughBox", UnitBox(), Capsule{{-5.0f, 0.1f, 0.2f}, {5.0f, -0.1f, 0.0f}, 0.01f}, true},
        OverlapCase{"CapsuleBesideTurnedBox", UnitBox({}, Turn(45, kUp)), Capsule{{kHalfDiagonal + 0.26f, -1, 0}, {kHalfDiagonal + 0.26f, 1, 0}, 0.25f}, false},
        OverlapCase{"CapsuleAtTurnedBox", UnitBox({}, Turn(45, kUp)), Capsule{{kHalfDiagonal + 0.24f, -1, 0}, {kHalfDiagonal + 0.24f, 1, 0}, 0.25f}, true},
        // Round shapes with each other.
        OverlapCase{"SpheresTouch", Sphere{{0, 0, 0}, 0.5f}, Sphere{{1.0f, 0, 0}, 0.5f}, true},
        OverlapCase{"SpheresApart", Sphere{{0, 0, 0}, 0.5f}, Sphere{{1.01f, 0, 0}, 0.5f}, false},
        OverlapCase{"SphereTouchesCapsuleEnd", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f}, Sphere{{0, 3.0f, 0}, 0.5f}, true},
        OverlapCase{"SphereOffCapsuleEnd", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f}, Sphere{{0, 3.01f, 0}, 0.5f}, false},
        OverlapCase{"SphereTouchesCapsuleSide", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f}, Sphere{{1.0f, 1, 0}, 0.5f}, true},
        OverlapCase{"SphereOffCapsuleSide", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f}, Sphere{{1.01f, 1, 0}, 0.5f}, false},
        OverlapCase{"ParallelCapsulesTouch", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f}, Capsule{{1.0f, -1, 0}, {1.0f, 1, 0}, 0.5f}, true},
        OverlapCase{"CrossedCapsulesTouch", Capsule{{-2, 0, 0}, {2, 0, 0}, 0.5f}, Capsule{{0, 1.0f, -2}, {0, 1.0f, 2}, 0.5f}, true},
        OverlapCase{"CrossedCapsulesApart", Capsule{{-2, 0, 0}, {2, 0, 0}, 0.5f}, Capsule{{0, 1.01f, -2}, {0, 1.01f, 2}, 0.5f}, false},
        OverlapCase{"CapsuleEndsMeet", Capsule{{0, 0, 0}, {0, 1, 0}, 0.5f}, Capsule{{0, 2.0f, 0}, {0, 3, 0}, 0.5f}, true},
        OverlapCase{"CapsuleEndsApart", Capsule{{0, 0, 0}, {0, 1, 0}, 0.5f}, Capsule{{0, 2.01f, 0}, {0, 3, 0}, 0.5f}, false},
        OverlapCase{"CapsuleEndMeetsSide", Capsule{{0, 0, 0}, {1, 0, 0}, 0.5f}, Capsule{{2.0f, 0, -1}, {2.0f, 0, 1}, 0.5f}, true},
        OverlapCase{"CapsuleEndShortOfSide", Capsule{{0, 0, 0}, {1, 0, 0}, 0.5f}, Capsule{{2.01f, 0, -1}, {2.01f, 0, 1}, 0.5f}, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// A negative margin counts only shapes sunk deeper than it: what a resting body relies on.
TEST(ShapeMargin, NegativeMarginIgnoresTouchingButNotSinking)
{
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        // The largest surface gap that still counts as overlap; below zero it becomes a depth the
        // shapes must exceed.
        float margin;
        bool overlaps;
    };
    // Touching boxes have a gap of 0, which is above -0.001, so they are not counted; sunk by 0.01
    // they are. The zero-radius spheres check that depth inside a box is measured: at y = 0.2 the
    // point lies 0.3 below the top face, yet its distance to the solid box is 0, which alone would
    // look like mere touching. The last row has a gap of 1.1 - 1.0 = 0.1, within the margin of
    // 0.2.
    const Case cases[] = {
        {"touching boxes", UnitBox(), UnitBox({0.0f, 1.0f, 0.0f}), -0.001f, false},
        {"sunk boxes", UnitBox(), UnitBox({0.0f, 0.99f, 0.0f}), -0.001f, true},
        {"touching sphere", UnitBox(), Sphere{{0.0f, 0.75f, 0.0f}, 0.25f}, -0.001f, false},
        {"sunk sphere", UnitBox(), Sphere{{0.0f, 0.74f, 0.0f}, 0.25f}, -0.001f, true},
        {"point deep inside box", UnitBox(), Sphere{{0.0f, 0.2f, 0.0f}, 0.0f}, -0.001f, true},
        {"point on the box's face", UnitBox(), Sphere{{0.0f, 0.5f, 0.0f}, 0.0f}, -0.001f, false},
        {"spheres within a positive margin", Sphere{{0, 0, 0}, 0.5f}, Sphere{{1.1f, 0, 0}, 0.5f}, 0.2f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b, c.margin), c.overlaps) << c.name;
        EXPECT_EQ(Overlaps(c.b, c.a, c.margin), c.overlaps) << c.name << " (swapped)";
    }
}

// --- Closest points against brute force -----------------------------------------------------

float DistanceToBox(const Obb& box, const glm::vec3& p)
{
    // This is the yardstick for the dense search, so that comparison takes ClosestPointOnObb to be
    // right.
    return glm::length(p - ClosestPointOnObb(box, p));
}

// The point is uniform in a cube reaching `extent` each way from the origin. The generator is
// passed by reference so that successive calls advance one sequence.
glm::vec3 RandomPoint(std::mt19937& random, float extent)
{
    std::uniform_real_distribution<float> d(-extent, extent);
    // Braces fix the order of the three draws as x, y, z; ordinary function arguments would leave
    // it open.
    return {d(random), d(random), d(random)};
}

TEST(ClosestPoints, SegmentToTurnedBoxMatchesADenseSearch)
{
    // A fixed seed repeats the same trials on each run of a build, so the trial number in a
    // failure message is enough to find the case again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> size(0.1f, 1.5f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    constexpr int kSamples = 4000;
    for (int trial = 0; trial < 200; ++trial) {
        // Adding 0.01 keeps an exactly zero draw from reaching the normalisation in Turn. The
        // sizes are half-extents of at least 0.1, so no box is flat.
        const Obb box = UnitBox(RandomPoint(random, 1.0f), Turn(angle(random), RandomPoint(random, 1.0f) + glm::vec3(0.01f)),
                                {size(random), size(random), size(random)});
        const glm::vec3 a = RandomPoint(random, 4.0f);
        // With a equal to b the segment has no length, which a solver dividing by its squared
        // length must handle separately.
        const glm::vec3 b = trial % 10 == 0 ? a : RandomPoint(random, 4.0f); // some are points
        const SegmentClosest exact = SegmentObb(a, b, box);
        float best = 1e9f;
        // The inclusive bound samples both ends of the segment, where the nearest point often
        // lies.
        for (int i = 0; i <= kSamples; ++i) {
            best = std::min(best, DistanceToBox(box, a + (b - a) * (static_cast<float>(i) / kSamples)));
        }
        const float exactDistance = std::sqrt(exact.distanceSquared);
        // The distance to the box changes no faster than the point moves, so the best sample can
        // exceed the true minimum by at most the spacing between samples. The longest possible
        // segment is 8 x sqrt(3) = 13.9, giving a gap of about 0.0035; for a point the gap is 0.
        const float sampleGap = glm::length(b - a) / kSamples;
        // No sample can be nearer than the true minimum, so a larger result means a closer point
        // was missed. The next check bounds the result from below, catching a distance that is too
        // small.
        EXPECT_LE(exactDistance, best + 1e-4f) << "trial " << trial;
        EXPECT_GE(exactDistance, best - sampleGap - 1e-4f) << "trial " << trial;
        // The points it names are where it says: on the segment at t, and on the box.
        EXPECT_LT(glm::length(exact.onSegment - (a + (b - a) * exact.t)), 1e-4f);
        // The two named points must be as far apart as the reported distance, which ties the
        // points and the number together.
        EXPECT_NEAR(glm::length(exact.onSegment - exact.onOther), exactDistance, 1e-4f);
        EXPECT_LT(DistanceToBox(box, exact.onOther), 1e-4f);
    }
}

TEST(ClosestPoints, SegmentToSegmentMatchesADenseSearch)
{
    std::mt19937 random(11);
    // Far fewer samples than for the box, so the allowed gap is wider: at most 6 x sqrt(3) / 300,
    // about 0.035.
    constexpr int kSamples = 300;
    for (int trial = 0; trial < 100; ++trial) {
        const glm::vec3 a = RandomPoint(random, 3.0f);
        // Trials divisible by both 7 and 5, such as 0 and 35, make b - a zero and therefore d
        // equal to c, so both segments are points.
        const glm::vec3 b = trial % 7 == 0 ? a : RandomPoint(random, 3.0f);
        const glm::vec3 c = RandomPoint(random, 3.0f);
        // Some parallel pairs, which have no single closest pair of points.
        const glm::vec3 d = trial % 5 == 0 ? c + (b - a) * 0.7f : RandomPoint(random, 3.0f);
        const SegmentClosest exact = SegmentSegment(a, b, c, d);
        float best = 1e9f;
        for (int i = 0; i <= kSamples; ++i) {
            const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / kSamples);
            // SegmentPoint solves the second segment exactly for each sample, so just the first
            // one has to be stepped along.
            best = std::min(best, std::sqrt(SegmentPoint(c, d, p).distanceSquared));
        }
        const float exactDistance = std::sqrt(exact.distanceSquared);
        EXPECT_LE(exactDistance, best + 1e-4f) << "trial " << trial;
        EXPECT_GE(exactDistance, best - glm::length(b - a) / kSamples - 1e-4f) << "trial " << trial;
        // The distance between the points is compared, not their positions, because parallel
        // segments can have many equally near pairs.
        EXPECT_NEAR(glm::length(exact.onSegment - exact.onOther), exactDistance, 1e-4f);
    }
}

// The push-out direction and depth a character body uses.
TEST(CapsuleContact, PointsOutOfTheShapeWithTheSurfaceDistance)
{
    struct Case {
        const char* name;
        // Ends of the capsule's inner segment. No radius is given, so the expected distance runs
        // from that segment to the shape's surface; a caller subtracts the capsule's own radius,
        // as Clearance does in the character tests.
        glm::vec3 a;
        glm::vec3 b;
        WorldShape shape;
        // Negative when the segment is inside the shape, by the depth to the surface.
        float distance;
        // Unit length, pointing from the shape towards the capsule, the way a body would be pushed
        // out.
        glm::vec3 normal;
    };
    // The ball row gives 2 - 0.5 = 1.5: the other shape's radius is taken off. For the end resting
    // on the box the nearest points coincide, so their difference gives no direction and the
    // normal has to come from the face. The sunk end at (0.2, 0.4, 0.1) is 0.1 below the top but
    // 0.3 and 0.4 from the nearest x and z faces, so up is the shortest way out.
    const Case cases[] = {
        {"beside a box face", {1.5f, 0, 0}, {1.5f, 1, 0}, UnitBox(), 1.0f, {1, 0, 0}},
        {"above a box", {0, 2, 0}, {0, 3, 0}, UnitBox(), 1.5f, {0, 1, 0}},
        {"end resting on a box top", {0.2f, 0.5f, 0.1f}, {0.2f, 2.0f, 0.1f}, UnitBox(), 0.0f, {0, 1, 0}},
        {"end sunk into a box top", {0.2f, 0.4f, 0.1f}, {0.2f, 2.0f, 0.1f}, UnitBox(), -0.1f, {0, 1, 0}},
        {"beside a turned box's corner", {kHalfDiagonal + 1.0f, 0, 0}, {kHalfDiagonal + 1.0f, 1, 0}, UnitBox({}, Turn(45, kUp)), 1.0f, {1, 0, 0}},
        {"beside a ball", {0, 0, 2}, {0, 1, 2}, Sphere{{0, 0.5f, 0}, 0.5f}, 1.5f, {0, 0, 1}},
        {"beside a pillar", {-2, 0, 0}, {-2, 1, 0}, Capsule{{0, -5, 0}, {0, 5, 0}, 0.5f}, 1.5f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Contact contact = CapsuleContact(c.a, c.b, c.shape);
        EXPECT_NEAR(contact.distance, c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(contact.normal.x, c.normal.x, 1e-5f) << c.name;
        EXPECT_NEAR(contact.normal.y, c.normal.y, 1e-5f) << c.name;
        EXPECT_NEAR(contact.normal.z, c.normal.z, 1e-5f) << c.name;
    }
}

} // namespace
} // namespace platform::testing
