#pragma once
// Unit-sized procedural low-poly meshes on the CPU.
//   MeshKind     - the shapes the renderer knows, one instanced draw per kind
//   Mesh         - positions, normals and triangle indices of one shape
//   MeshBounds   - the axis-aligned box around a mesh's positions
//   BuildMesh    - the mesh of a kind
//   BuildCoarseMesh - the same shape with fewer facets, drawn where it shows small on screen:
//                  a plain icosahedron for the sphere, 8 segments round instead of 12, a capsule's
//                  ends one ring deep; a box and a plane as they are
//   ShareCorners - the same flat-shaded mesh with far fewer vertices, for drawing
//
// Every shape is centred on the origin and fits the unit cube, so an object's scale is its size
// in metres:
//   Box      - 1 x 1 x 1
//   Cylinder - radius 0.5, height 1 (along y)
//   Cone     - base radius 0.5 at y = -0.5, apex at y = +0.5
//   Sphere   - radius 0.5 (a once-subdivided icosahedron, a vertex at each pole)
//   Capsule  - radius 0.25, height 1 with its round ends (0.5 x 1 x 0.5)
//   Plane    - 1 x 1 on XZ at y = 0, facing up (+y)
// Normals are flat: each facet has its own vertices, so shapes read as low-poly. A triangle
// (a, b, c) faces where cross(b - a, c - a) points; in the left-handed world that is clockwise
// seen from the front.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"

namespace platform {

enum class MeshKind : uint8_t { Box, Cylinder, Cone, Sphere, Capsule, Plane };
inline constexpr int kMeshKindCount = 6;
inline constexpr std::array<MeshKind, kMeshKindCount> kMeshKinds{
    MeshKind::Box, MeshKind::Cylinder, MeshKind::Cone, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Plane};

std::string_view MeshKindName(MeshKind kind);
// The names of the mesh kinds, for fields that hold one.
inline std::array<EnumName<MeshKind>, kMeshKindCount> DescribeEnum(MeshKind)
{
    std::array<EnumName<MeshKind>, kMeshKindCount> names{};
    for (int i = 0; i < kMeshKindCount; ++i) names[i] = {kMeshKinds[i], MeshKindName(kMeshKinds[i])};
    return names;
}

struct Mesh {
    std::vector<glm::vec3> positions; // metres
    std::vector<glm::vec3> normals;   // unit length, one per position
    std::vector<uint32_t> indices;    // three per triangle
};

struct BoundingBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

BoundingBox MeshBounds(const Mesh& mesh);
Mesh BuildMesh(MeshKind kind);
Mesh BuildCoarseMesh(MeshKind kind);

// The same triangles (each still wound the same way), with corners shared between facets where
// they can be: only each triangle's last corner is sure to carry the facet's normal. That is the
// corner flat shading reads (OpenGL's provoking vertex), so the look is unchanged while a renderer
// shades about a third of the vertices.
Mesh ShareCorners(const Mesh& mesh);

} // namespace platform
