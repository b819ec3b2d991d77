#pragma once
// What of a mesh the camera gets to see: frustum culling and the level of detail.
//   Frustum      - the six planes of a view-projection matrix; whether a sphere reaches inside
//   ViewPoint    - the camera's place, its frustum and how many pixels a metre covers one metre away
//   MeshDetail   - Hidden (outside the view, or a part that is hidden at that distance), Full, or
//                  Coarse (the mesh kind's coarse version, Mesh.h, when it shows small on screen)
//   BoundingRadius - a unit mesh's radius around its origin (its farthest corner)
//   WorldRadius  - that radius for a mesh drawn with a world matrix
//   ChooseDetail - the detail to draw a mesh at, from its world matrix
//
// A mesh's bounds are the sphere round its origin through its farthest corner, scaled by the
// longest axis of its world matrix: never smaller than the mesh, so nothing inside the view is
// culled. A part whose hideBeyond is set (MeshRenderer.h) is Hidden once its centre is farther
// from the camera than that. A part drawn less than kCoarsePixels across (its bounding sphere's
// diameter on screen) is Coarse.

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/Mesh.h"

namespace platform {

inline constexpr float kCoarsePixels = 8.0f;

class Frustum {
public:
    // The planes of clip space's -w <= x, y, z <= w (OpenGL's), in world space for a
    // view-projection matrix.
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one of the planes.
    bool Reaches(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes; // xyz the unit normal pointing inwards, w the offset
};

struct ViewPoint {
    Frustum frustum;
    glm::vec3 position{0.0f};
    float pixelsPerMetre = 0.0f; // at one metre's distance: half the screen height / tan(fov / 2)
};

enum class MeshDetail { Hidden, Full, Coarse };

float BoundingRadius(MeshKind kind);
// The bounding sphere's radius of a mesh of that kind drawn with that world matrix (round its
// origin, the matrix's translation).
float WorldRadius(MeshKind kind, const glm::mat4& world);
MeshDetail ChooseDetail(const ViewPoint& view, MeshKind kind, const glm::mat4& world, float hideBeyond);

} // namespace platform
