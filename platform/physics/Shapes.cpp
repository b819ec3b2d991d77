/*
 * Computes bounds, moved copies and simple measures of world shapes. Functions on a WorldShape
 * pass it to std::visit with one lambda for each kind, so a new kind in the variant fails to
 * compile until it is handled here. All of them return new values and leave their arguments
 * unchanged.
 */
#include "physics/Shapes.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform {

namespace {

// Joins several lambdas into one callable by inheriting from each and exposing all their call
// operators, so that overload resolution picks the one for the shape's type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the template arguments be deduced from the lambdas in the braces.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

Aabb Bounds(const WorldShape& shape)
{
    return std::visit(Overloaded{
                          [](const Obb& box) {
                              // Each world axis reaches as far as the box's axes lean into it.
                              const glm::vec3 reach = glm::abs(box.axes[0]) * box.halfExtents.x +
                                                      glm::abs(box.axes[1]) * box.halfExtents.y +
                                                      glm::abs(box.axes[2]) * box.halfExtents.z;
                              // A box with half extents 1, 1, 1 turned 45 degrees about y reaches
                              // about 0.707 + 0.707 = 1.414 along x and z, and 1 along y.
                              return Aabb{box.center - reach, box.center + reach};
                          },
                          [](const Sphere& sphere) {
                              return Aabb{sphere.center - glm::vec3(sphere.radius), sphere.center + glm::vec3(sphere.radius)};
                          },
                          [](const Capsule& capsule) {
                              // The ends may come in either order, so the lower and higher value
                              // is taken for each axis before the radius is added.
                              return Aabb{glm::min(capsule.a, capsule.b) - glm::vec3(capsule.radius),
                                          glm::max(capsule.a, capsule.b) + glm::vec3(capsule.radius)};
                          },
                      },
                      shape);
}

Aabb Union(const Aabb& p, const Aabb& q)
{
    return Aabb{glm::min(p.min, q.min), glm::max(p.max, q.max)};
}

// The margin goes on both sides, so a box 2 wide with margin 0.5 becomes 3 wide.
Aabb Expanded(const Aabb& box, float margin)
{
    return Aabb{box.min - glm::vec3(margin), box.max + glm::vec3(margin)};
}

Aabb Translated(const Aabb& box, const glm::vec3& offset)
{
    return Aabb{box.min + offset, box.max + offset};
}

WorldShape Translated(const WorldShape& shape, const glm::vec3& offset)
{
    return std::visit(Overloaded{
                          [&](Obb box) -> WorldShape {
                              // The lambda takes its shape by value, so this moves a copy and not
                              // the caller's shape.
                              box.center += offset;
                              return box;
                          },
                          [&](Sphere sphere) -> WorldShape {
                              sphere.center += offset;
                              return sphere;
                          },
                          [&](Capsule capsule) -> WorldShape {
                              capsule.a += offset;
                              capsule.b += offset;
                              return capsule;
                          },
                      },
                      shape);
}

float LowestPoint(const WorldShape& shape)
{
    return Bounds(shape).min.y; // exact for all three: their bounds touch them at the bottom
}

// A box with half extents 1, 0.25 and 2 gives 0.5. A capsule gives its diameter, as its length
// can't make it thinner.
float SmallestSize(const WorldShape& shape)
{
    return std::visit(Overloaded{
                          [](const Obb& box) {
                              return 2.0f * std::min({box.halfExtents.x, box.halfExtents.y, box.halfExtents.z});
                          },
                          [](const Sphere& sphere) { return 2.0f * sphere.radius; },
                          [](const Capsule& capsule) { return 2.0f * capsule.radius; },
                      },
                      shape);
}

} // namespace platform
