#include "render/Visibility.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace platform {

Frustum::Frustum(const glm::mat4& viewProjection)
{
    // Gribb and Hartmann: each plane is the fourth row plus or minus one of the others.
    const auto row = [&](int r) {
        return glm::vec4(viewProjection[0][r], viewProjection[1][r], viewProjection[2][r], viewProjection[3][r]);
    };
    const glm::vec4 w = row(3);
    int i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            glm::vec4 plane = w + side * row(axis);
            const float length = glm::length(glm::vec3(plane));
            _planes[static_cast<size_t>(i++)] = length > 0.0f ? plane / length : plane;
        }
    }
}

bool Frustum::Reaches(const glm::vec3& centre, float radius) const
{
    return std::all_of(_planes.begin(), _planes.end(),
                       [&](const glm::vec4& plane) { return glm::dot(glm::vec3(plane), centre) + plane.w >= -radius; });
}

float BoundingRadius(MeshKind kind)
{
    // The farthest corners (Mesh.h): a box's, a rim of radius 0.5 half a unit off the middle, a
    // sphere's or a capsule's pole, a plane's corner; a little over, for rounding.
    switch (kind) {
    case MeshKind::Box: return 0.8661f;
    case MeshKind::Cylinder:
    case MeshKind::Cone:
    case MeshKind::Plane: return 0.7072f;
    case MeshKind::Sphere:
    case MeshKind::Capsule: return 0.5001f;
    }
    return 0.8661f; // an unknown kind: the unit cube's
}

float WorldRadius(MeshKind kind, const glm::mat4& world)
{
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))});
    return BoundingRadius(kind) * scale;
}

MeshDetail ChooseDetail(const ViewPoint& view, MeshKind kind, const glm::mat4& world, float hideBeyond)
{
    const glm::vec3 centre(world[3]);
    const float radius = WorldRadius(kind, world);
    if (!view.frustum.Reaches(centre, radius)) return MeshDetail::Hidden;
    const float distance = glm::distance(centre, view.position);
    if (hideBeyond > 0.0f && distance > hideBeyond) return MeshDetail::Hidden;
    // Seen from inside its bounds it is as big as the screen.
    if (distance > radius && 2.0f * radius * view.pixelsPerMetre < kCoarsePixels * distance) return MeshDetail::Coarse;
    return MeshDetail::Full;
}

} // namespace platform
