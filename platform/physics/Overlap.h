#pragma once
// Exact tests between world shapes (Shapes.h).
//   Overlaps          - whether two shapes overlap (box-box by separating axes, sphere and
//                       capsule against a box by the box's closest point, capsule-capsule by the
//                       segments' closest points)
//   ClosestPointOnObb, SegmentPoint, SegmentSegment, SegmentObb - closest points
//   Contact, CapsuleContact - how far a capsule's segment lies from a shape's surface and which
//                       way is out: the character body's push-out

#include <glm/vec3.hpp>

#include "physics/Shapes.h"

namespace platform {

// Touching counts as overlapping. A positive margin also counts shapes up to that far apart; a
// negative one counts only shapes that sink deeper than it into each other (for two boxes, the
// depth along their separating axes).
bool Overlaps(const WorldShape& a, const WorldShape& b, float margin = 0.0f);

glm::vec3 ClosestPointOnObb(const Obb& box, const glm::vec3& point);

// Closest points of a segment and something else: `t` along the segment (0 at a, 1 at b).
struct SegmentClosest {
    float t = 0.0f;
    glm::vec3 onSegment{0.0f};
    glm::vec3 onOther{0.0f};
    float distanceSquared = 0.0f;
};

SegmentClosest SegmentPoint(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);
SegmentClosest SegmentSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
// Exact: the squared distance along the segment is convex and quadratic between the points
// where the segment crosses the box's face planes, so each piece is minimised in closed form.
SegmentClosest SegmentObb(const glm::vec3& a, const glm::vec3& b, const Obb& box);

struct Contact {
    float distance = 0.0f;   // metres from the segment to the shape's surface; below 0 inside it
    glm::vec3 normal{0.0f};  // unit, from the shape out towards the segment
};

// The segment from a to b against a shape (a sphere's or capsule's own radius counted in).
Contact CapsuleContact(const glm::vec3& a, const glm::vec3& b, const WorldShape& shape);

} // namespace platform
