#pragma once
// Shapes in world space, as the physics tests them.
//   Aabb       - an axis-aligned box: the broad phase's bound of any shape
//   Obb        - an oriented box: centre, three unit axes, half extents
//   Sphere     - centre and radius
//   Capsule    - the points within `radius` of the segment from `a` to `b`
//   WorldShape - one of the three, as a collider stands in the world
//   Bounds, Translated, LowestPoint, SmallestSize - helpers on any shape

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <variant>

namespace platform {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

struct Obb {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};        // unit axes as columns
    glm::vec3 halfExtents{0.5f}; // metres along each axis
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;
};

using WorldShape = std::variant<Obb, Sphere, Capsule>;

// Touching counts: two bounds sharing a face overlap.
inline bool Overlaps(const Aabb& p, const Aabb& q)
{
    return p.min.x <= q.max.x && q.min.x <= p.max.x && p.min.y <= q.max.y && q.min.y <= p.max.y &&
           p.min.z <= q.max.z && q.min.z <= p.max.z;
}

Aabb Bounds(const WorldShape& shape);
Aabb Union(const Aabb& p, const Aabb& q);
Aabb Expanded(const Aabb& box, float margin);
Aabb Translated(const Aabb& box, const glm::vec3& offset);
WorldShape Translated(const WorldShape& shape, const glm::vec3& offset);
// The height of the shape's lowest point.
float LowestPoint(const WorldShape& shape);
// The thinnest measure across the shape (a box's smallest side, a sphere's diameter).
float SmallestSize(const WorldShape& shape);

} // namespace platform
