#include "physics/Overlap.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace platform {

namespace {

// Parallel edges give near-zero cross products; this keeps rounding from reporting a gap there.
constexpr float kParallelSlack = 1e-6f;
// Below this a direction has no length worth normalising.
constexpr float kTinySquared = 1e-12f;
// The way out when two centres coincide: sideways, as the game's bodies stand upright.
constexpr glm::vec3 kFallbackNormal{1.0f, 0.0f, 0.0f};

glm::vec3 ToLocal(const Obb& box, const glm::vec3& world)
{
    return glm::transpose(box.axes) * (world - box.center);
}

glm::vec3 LocalDirection(const Obb& box, const glm::vec3& world)
{
    return glm::transpose(box.axes) * world;
}

// Squared distance from a local point to the box [-h, h].
float DistanceSquaredLocal(const glm::vec3& p, const glm::vec3& h)
{
    const glm::vec3 outside = p - glm::clamp(p, -h, h);
    return glm::dot(outside, outside);
}

// The face of the box nearest to a local point inside it: its axis and how deep the point lies.
struct InnerFace {
    int axis = 0;
    float depth = 0.0f;
};

InnerFace NearestFace(const glm::vec3& p, const glm::vec3& h)
{
    InnerFace face{0, h.x - std::abs(p.x)};
    for (int i = 1; i < 3; ++i) {
        const float depth = h[i] - std::abs(p[i]);
        if (depth < face.depth) face = InnerFace{i, depth};
    }
    return face;
}

// From the box's surface to the point; below 0 inside (minus the depth to the nearest face).
float SignedDistance(const Obb& box, const glm::vec3& point)
{
    const glm::vec3 p = ToLocal(box, point);
    const float outside = DistanceSquaredLocal(p, box.halfExtents);
    if (outside > 0.0f) return std::sqrt(outside);
    return -NearestFace(p, box.halfExtents).depth;
}

// Closed balls of radius `reach` around points this far apart (squared) meet.
bool WithinReach(float distanceSquared, float reach)
{
    return reach >= 0.0f && distanceSquared <= reach * reach;
}

// Separating axes: the 3 face normals of each box and the 9 cross products of their edges.
bool BoxesOverlap(const Obb& a, const Obb& b, float margin)
{
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
        }
    }
    const glm::vec3 t = LocalDirection(a, b.center - a.center);
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb + margin) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        const float projected = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(projected) > ra + rb + margin) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // Axis a_i x b_j, whose length is the sine of their angle.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float projected = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            const float length = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (std::abs(projected) > ra + rb + margin * length) return false;
        }
    }
    return true;
}

// The segment's distance to the box surface; below 0 when it reaches inside.
float SegmentBoxDistance(const glm::vec3& a, const glm::vec3& b, const Obb& box, SegmentClosest& closest)
{
    closest = SegmentObb(a, b, box);
    if (closest.distanceSquared > 0.0f) return std::sqrt(closest.distanceSquared);
    return SignedDistance(box, closest.onSegment);
}

bool BoxOverlapsSphere(const Obb& box, const Sphere& sphere, float margin)
{
    return SignedDistance(box, sphere.center) <= sphere.radius + margin;
}

bool BoxOverlapsCapsule(const Obb& box, const Capsule& capsule, float margin)
{
    SegmentClosest closest;
    return SegmentBoxDistance(capsule.a, capsule.b, box, closest) <= capsule.radius + margin;
}

bool SpheresOverlap(const Sphere& p, const Sphere& q, float margin)
{
    const glm::vec3 d = p.center - q.center;
    return WithinReach(glm::dot(d, d), p.radius + q.radius + margin);
}

bool SphereOverlapsCapsule(const Sphere& sphere, const Capsule& capsule, float margin)
{
    const SegmentClosest closest = SegmentPoint(capsule.a, capsule.b, sphere.center);
    return WithinReach(closest.distanceSquared, sphere.radius + capsule.radius + margin);
}

bool CapsulesOverlap(const Capsule& p, const Capsule& q, float margin)
{
    const SegmentClosest closest = SegmentSegment(p.a, p.b, q.a, q.b);
    return WithinReach(closest.distanceSquared, p.radius + q.radius + margin);
}

struct OverlapVisitor {
    float margin;
    bool operator()(const Obb& p, const Obb& q) const { return BoxesOverlap(p, q, margin); }
    bool operator()(const Obb& p, const Sphere& q) const { return BoxOverlapsSphere(p, q, margin); }
    bool operator()(const Sphere& p, const Obb& q) const { return BoxOverlapsSphere(q, p, margin); }
    bool operator()(const Obb& p, const Capsule& q) const { return BoxOverlapsCapsule(p, q, margin); }
    bool operator()(const Capsule& p, const Obb& q) const { return BoxOverlapsCapsule(q, p, margin); }
    bool operator()(const Sphere& p, const Sphere& q) const { return SpheresOverlap(p, q, margin); }
    bool operator()(const Sphere& p, const Capsule& q) const { return SphereOverlapsCapsule(p, q, margin); }
    bool operator()(const Capsule& p, const Sphere& q) const { return SphereOverlapsCapsule(q, p, margin); }
    bool operator()(const Capsule& p, const Capsule& q) const { return CapsulesOverlap(p, q, margin); }
};

// From a point on the segment to a round shape's centre point: the way out and the distance.
Contact RoundContact(const glm::vec3& onSegment, const glm::vec3& onShape, float shapeRadius)
{
    const glm::vec3 out = onSegment - onShape;
    const float lengthSquared = glm::dot(out, out);
    if (lengthSquared <= kTinySquared) return Contact{-shapeRadius, kFallbackNormal};
    const float length = std::sqrt(lengthSquared);
    return Contact{length - shapeRadius, out / length};
}

struct ContactVisitor {
    const glm::vec3& a;
    const glm::vec3& b;

    Contact operator()(const Obb& box) const
    {
        const SegmentClosest closest = SegmentObb(a, b, box);
        if (closest.distanceSquared > kTinySquared) {
            const float length = std::sqrt(closest.distanceSquared);
            return Contact{length, (closest.onSegment - closest.onOther) / length};
        }
        // Touching or inside: out through the nearest face.
        const glm::vec3 p = ToLocal(box, closest.onSegment);
        const InnerFace face = NearestFace(p, box.halfExtents);
        const float side = p[face.axis] >= 0.0f ? 1.0f : -1.0f;
        return Contact{-face.depth, box.axes[face.axis] * side};
    }
    Contact operator()(const Sphere& sphere) const
    {
        const SegmentClosest closest = SegmentPoint(a, b, sphere.center);
        return RoundContact(closest.onSegment, sphere.center, sphere.radius);
    }
    Contact operator()(const Capsule& capsule) const
    {
        const SegmentClosest closest = SegmentSegment(a, b, capsule.a, capsule.b);
        return RoundContact(closest.onSegment, closest.onOther, capsule.radius);
    }
};

} // namespace

bool Overlaps(const WorldShape& a, const WorldShape& b, float margin)
{
    return std::visit(OverlapVisitor{margin}, a, b);
}

glm::vec3 ClosestPointOnObb(const Obb& box, const glm::vec3& point)
{
    const glm::vec3 p = glm::clamp(ToLocal(box, point), -box.halfExtents, box.halfExtents);
    return box.center + box.axes * p;
}

SegmentClosest SegmentPoint(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point)
{
    const glm::vec3 d = b - a;
    const float lengthSquared = glm::dot(d, d);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, d) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 on = a + d * t;
    const glm::vec3 gap = point - on;
    return SegmentClosest{t, on, point, glm::dot(gap, gap)};
}

SegmentClosest SegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2)
{
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTinySquared && e <= kTinySquared) {
        // Both are points.
    } else if (a <= kTinySquared) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTinySquared) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b; // 0 for parallel segments: any s serves
            s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 c1 = p1 + d1 * s;
    const glm::vec3 c2 = p2 + d2 * t;
    const glm::vec3 gap = c1 - c2;
    return SegmentClosest{s, c1, c2, glm::dot(gap, gap)};
}

SegmentClosest SegmentObb(const glm::vec3& a, const glm::vec3& b, const Obb& box)
{
    const glm::vec3 p0 = ToLocal(box, a);
    const glm::vec3 d = LocalDirection(box, b - a);
    const glm::vec3& h = box.halfExtents;

    // The pieces' ends: the segment's own ends and its crossings of the six face planes.
    float ends[8];
    int count = 0;
    ends[count++] = 0.0f;
    ends[count++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (const float plane : {-h[i], h[i]}) {
            const float t = (plane - p0[i]) / d[i];
            if (t > 0.0f && t < 1.0f) ends[count++] = t;
        }
    }
    std::sort(ends, ends + count);

    float bestT = 0.0f;
    float best = DistanceSquaredLocal(p0, h);
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = ends[k];
        const float t1 = ends[k + 1];
        const float middle = 0.5f * (t0 + t1);
        // On this piece each axis is either within its slab (no part) or beyond one face:
        // (c + t d)^2, whose sum is least where its derivative vanishes.
        float numerator = 0.0f;
        float denominator = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float x = p0[i] + middle * d[i];
            float c;
            if (x < -h[i]) c = p0[i] + h[i];
            else if (x > h[i]) c = p0[i] - h[i];
            else continue;
            numerator += c * d[i];
            denominator += d[i] * d[i];
        }
        const float t = denominator > 0.0f ? std::clamp(-numerator / denominator, t0, t1) : t0;
        const float value = DistanceSquaredLocal(p0 + d * t, h);
        if (value < best) {
            best = value;
            bestT = t;
        }
    }
    const glm::vec3 on = a + (b - a) * bestT;
    return SegmentClosest{bestT, on, ClosestPointOnObb(box, on), best};
}

Contact CapsuleContact(const glm::vec3& a, const glm::vec3& b, const WorldShape& shape)
{
    return std::visit(ContactVisitor{a, b}, shape);
}

} // namespace platform
