#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "render/Mesh.h"
#include "render/Visibility.h"

namespace platform {
namespace {

// Both builds of every kind: the full one and the coarse one drawn far away.
struct Built {
    const char* detail;
    Mesh (*build)(MeshKind);
};
const Built kBuilds[] = {{"full", BuildMesh}, {"coarse", BuildCoarseMesh}};

struct ExpectedBounds {
    MeshKind kind;
    glm::vec3 min;
    glm::vec3 max;
};

const ExpectedBounds kBounds[] = {
    {MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Capsule, {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}},
    {MeshKind::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
};

TEST(Mesh, EveryKindIsWellFormed_UnitNormalsIndicesInRangeWholeTriangles)
{
    for (const auto& [detail, build] : kBuilds) for (MeshKind kind : kMeshKinds) {
        SCOPED_TRACE(std::string(MeshKindName(kind)) + " " + detail);
        const Mesh mesh = build(kind);
        ASSERT_FALSE(mesh.positions.empty());
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
        for (const glm::vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

// Round shapes come out a little inside their stated box where no vertex sits on it (a 12-gon's
// extent across z), so the bounds may fall short by that much and never stick out.
TEST(Mesh, BoundsAreAsStated)
{
    for (const ExpectedBounds& expected : kBounds) {
        SCOPED_TRACE(std::string(MeshKindName(expected.kind)));
        const BoundingBox bounds = MeshBounds(BuildMesh(expected.kind));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(bounds.min[axis], expected.min[axis] - 1e-5f) << "axis " << axis;
            EXPECT_LE(bounds.max[axis], expected.max[axis] + 1e-5f) << "axis " << axis;
            EXPECT_NEAR(bounds.min[axis], expected.min[axis], 0.05f) << "axis " << axis;
            EXPECT_NEAR(bounds.max[axis], expected.max[axis], 0.05f) << "axis " << axis;
        }
        // Centred: as much on either side of the origin on y (the shapes stand as stated).
        EXPECT_NEAR(bounds.min.y, -bounds.max.y, 1e-5f);
    }
}

TEST(Mesh, SphereVerticesLieOnItsRadius)
{
    const Mesh sphere = BuildMesh(MeshKind::Sphere);
    for (const glm::vec3& p : sphere.positions) EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
}

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape. Every shape
// is convex around the origin: each triangle must face away from it, and its stored normals
// must agree with its winding (flat: the same normal for all three corners).
TEST(Mesh, TrianglesFaceOutwardAndNormalsAgreeWithTheWinding)
{
    for (const auto& [detail, build] : kBuilds) for (MeshKind kind : kMeshKinds) {
        SCOPED_TRACE(std::string(MeshKindName(kind)) + " " + detail);
        const Mesh mesh = build(kind);
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[t]];
            const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
            const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
            const glm::vec3 facing = glm::cross(b - a, c - a);
            ASSERT_GT(glm::length(facing), 1e-7f) << "a degenerate triangle at " << t;
            const glm::vec3 outward = kind == MeshKind::Plane ? glm::vec3(0.0f, 1.0f, 0.0f) : (a + b + c) / 3.0f;
            EXPECT_GT(glm::dot(facing, outward), 0.0f) << "triangle " << t / 3 << " faces inward";
            for (size_t corner = 0; corner < 3; ++corner) {
                const glm::vec3 n = mesh.normals[mesh.indices[t + corner]];
                EXPECT_GT(glm::dot(glm::normalize(facing), n), 0.99f) << "triangle " << t / 3;
            }
        }
    }
}

// Culling trusts the bounding radius: no corner of either build may lie outside it, and it is
// tight (a corner on it). The coarse build has fewer triangles where it can and keeps the shape's box.
TEST(Mesh, CoarseBuildsFitTheBoundingRadiusAndTheBoxWithFewerTriangles)
{
    for (const ExpectedBounds& expected : kBounds) {
        const MeshKind kind = expected.kind;
        SCOPED_TRACE(std::string(MeshKindName(kind)));
        for (const auto& [detail, build] : kBuilds) {
            float farthest = 0.0f;
            for (const glm::vec3& p : build(kind).positions) farthest = std::max(farthest, glm::length(p));
            EXPECT_LE(farthest, BoundingRadius(kind)) << detail;
            EXPECT_NEAR(farthest, BoundingRadius(kind), 1e-3f) << detail;
        }
        const Mesh full = BuildMesh(kind);
        const Mesh coarse = BuildCoarseMesh(kind);
        if (kind == MeshKind::Box || kind == MeshKind::Plane) {
            EXPECT_EQ(coarse.indices.size(), full.indices.size());
        } else {
            EXPECT_LT(coarse.indices.size(), full.indices.size());
        }
        const BoundingBox bounds = MeshBounds(coarse);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(bounds.min[axis], expected.min[axis] - 1e-5f) << "axis " << axis;
            EXPECT_LE(bounds.max[axis], expected.max[axis] + 1e-5f) << "axis " << axis;
        }
        EXPECT_NEAR(bounds.max.y - bounds.min.y, expected.max.y - expected.min.y, 1e-4f) << "as tall";
    }
}

// Drawing reads a triangle's normal from its last corner only, so sharing corners must keep every
// triangle where it was, wound the same way, with its facet's normal on that corner.
TEST(Mesh, SharedCornersKeepEveryTriangleAndItsFacetNormal_WithFarFewerVertices)
{
    for (MeshKind kind : kMeshKinds) {
        SCOPED_TRACE(std::string(MeshKindName(kind)));
        const Mesh flat = BuildMesh(kind);
        const Mesh shared = ShareCorners(flat);
        ASSERT_EQ(shared.indices.size(), flat.indices.size());
        ASSERT_EQ(shared.normals.size(), shared.positions.size());
        for (uint32_t index : shared.indices) ASSERT_LT(index, shared.positions.size());
        for (size_t t = 0; t < flat.indices.size(); t += 3) {
            const glm::vec3 last = shared.positions[shared.indices[t + 2]];
            // The same corners, turned round so that one of them comes last.
            int turn = -1;
            for (int k = 0; k < 3; ++k) {
                if (glm::distance(flat.positions[flat.indices[t + (k + 2) % 3]], last) < 1e-4f) turn = k;
            }
            ASSERT_GE(turn, 0) << "triangle " << t / 3;
            for (int k = 0; k < 3; ++k) {
                EXPECT_LT(glm::distance(shared.positions[shared.indices[t + k]], flat.positions[flat.indices[t + (k + turn) % 3]]),
                          1e-4f) << "triangle " << t / 3 << " corner " << k;
            }
            EXPECT_GT(glm::dot(shared.normals[shared.indices[t + 2]], flat.normals[flat.indices[t]]), 0.9999f)
                << "triangle " << t / 3;
        }
        if (kind != MeshKind::Plane) {
            EXPECT_LT(shared.positions.size() * 2, flat.positions.size());
        }
    }
}

} // namespace
} // namespace platform
