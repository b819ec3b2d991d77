#include "render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <glm/geometric.hpp>
#include <numbers>

namespace platform {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr int kRoundSegments = 12;  // around cylinders, cones and capsules
constexpr int kCoarseSegments = 8; // the same, far away

// A flat face: a convex polygon given in order around its edge. It is turned to face `outward`
// (every shape here is convex, so its centroid's direction from the origin will do).
void AddFace(Mesh& mesh, const std::vector<glm::vec3>& corners, glm::vec3 outward)
{
    glm::vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const bool reversed = glm::dot(normal, outward) < 0.0f;
    normal = glm::normalize(reversed ? -normal : normal);
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& corner : corners) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back(normal);
    }
    const auto count = static_cast<uint32_t>(corners.size());
    for (uint32_t i = 1; i + 1 < count; ++i) {
        if (reversed) {
            mesh.indices.insert(mesh.indices.end(), {base, base + i + 1, base + i});
        } else {
            mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
        }
    }
}

glm::vec3 Centroid(const std::vector<glm::vec3>& points)
{
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

void AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    const std::vector<glm::vec3> corners{a, b, c};
    AddFace(mesh, corners, Centroid(corners));
}

void AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d)
{
    const std::vector<glm::vec3> corners{a, b, c, d};
    AddFace(mesh, corners, Centroid(corners));
}

// A ring of points around the y axis.
std::vector<glm::vec3> Ring(float radius, float y, int segments)
{
    std::vector<glm::vec3> ring;
    for (int i = 0; i < segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        ring.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
    }
    return ring;
}

Mesh Box()
{
    Mesh mesh;
    // Each face from its normal n and two edge directions u, v with cross(u, v) = n.
    const glm::vec3 x(0.5f, 0.0f, 0.0f), y(0.0f, 0.5f, 0.0f), z(0.0f, 0.0f, 0.5f);
    const glm::vec3 axes[3][3] = {{x, y, z}, {y, z, x}, {z, x, y}};
    for (const auto& [n, u, v] : axes) {
        for (const float side : {1.0f, -1.0f}) {
            const glm::vec3 c = side * n;
            AddFace(mesh, {c - u - v, c + u - v, c + u + v, c - u + v}, c);
        }
    }
    return mesh;
}

Mesh Plane()
{
    Mesh mesh;
    AddFace(mesh, {{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}},
            {0.0f, 1.0f, 0.0f});
    return mesh;
}

Mesh Cylinder(int segments)
{
    Mesh mesh;
    const std::vector<glm::vec3> bottom = Ring(0.5f, -0.5f, segments);
    const std::vector<glm::vec3> top = Ring(0.5f, 0.5f, segments);
    for (int i = 0; i < segments; ++i) {
        const int next = (i + 1) % segments;
        AddQuad(mesh, bottom[i], bottom[next], top[next], top[i]);
    }
    AddFace(mesh, top, {0.0f, 1.0f, 0.0f});
    AddFace(mesh, bottom, {0.0f, -1.0f, 0.0f});
    return mesh;
}

Mesh Cone(int segments)
{
    Mesh mesh;
    const std::vector<glm::vec3> base = Ring(0.5f, -0.5f, segments);
    const glm::vec3 apex(0.0f, 0.5f, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a = base[i];
        const glm::vec3 b = base[(i + 1) % segments];
        // The centroid of a side leans down; its outward direction is away from the axis.
        const glm::vec3 mid = 0.5f * (a + b);
        AddFace(mesh, {a, b, apex}, glm::vec3(mid.x, 0.25f, mid.z));
    }
    AddFace(mesh, base, {0.0f, -1.0f, 0.0f});
    return mesh;
}

// An icosahedron with a vertex at each pole, each face split in four (when subdivided), pushed out
// to r = 0.5.
Mesh Sphere(bool subdivided)
{
    const float ringY = 1.0f / std::sqrt(5.0f);
    const float ringRadius = 2.0f / std::sqrt(5.0f);
    const glm::vec3 north(0.0f, 1.0f, 0.0f), south(0.0f, -1.0f, 0.0f);
    glm::vec3 upper[5], lower[5];
    for (int i = 0; i < 5; ++i) {
        const float a = kTau * static_cast<float>(i) / 5.0f;
        const float b = a + kTau / 10.0f;
        upper[i] = {ringRadius * std::cos(a), ringY, ringRadius * std::sin(a)};
        lower[i] = {ringRadius * std::cos(b), -ringY, ringRadius * std::sin(b)};
    }
    std::vector<std::array<glm::vec3, 3>> faces;
    for (int i = 0; i < 5; ++i) {
        const int j = (i + 1) % 5;
        faces.push_back({north, upper[i], upper[j]});
        faces.push_back({upper[i], lower[i], upper[j]});
        faces.push_back({upper[j], lower[i], lower[j]});
        faces.push_back({south, lower[j], lower[i]});
    }
    Mesh mesh;
    for (const auto& [a, b, c] : faces) {
        if (!subdivided) {
            AddTriangle(mesh, 0.5f * a, 0.5f * b, 0.5f * c);
            continue;
        }
        const glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
        for (const auto& [p, q, r] : {std::array{a, ab, ca}, std::array{ab, b, bc}, std::array{ca, bc, c},
                                      std::array{ab, bc, ca}}) {
            AddTriangle(mesh, 0.5f * p, 0.5f * q, 0.5f * r);
        }
    }
    return mesh;
}

// capRings: latitude steps from a pole to the straight part.
Mesh Capsule(int segments, int capRings)
{
    constexpr float radius = 0.25f;
    constexpr float halfBody = 0.25f; // the straight part's half height
    // Rings from the south pole up to the north pole; a pole is a ring of radius 0.
    std::vector<std::vector<glm::vec3>> rings;
    for (int step = capRings; step >= 0; --step) {
        const float latitude = -0.5f * std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(capRings);
        rings.push_back(Ring(radius * std::cos(latitude), -halfBody + radius * std::sin(latitude), segments));
    }
    for (int step = 0; step <= capRings; ++step) {
        const float latitude = 0.5f * std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(capRings);
        rings.push_back(Ring(radius * std::cos(latitude), halfBody + radius * std::sin(latitude), segments));
    }
    Mesh mesh;
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& below = rings[r];
        const auto& above = rings[r + 1];
        for (int i = 0; i < segments; ++i) {
            const int next = (i + 1) % segments;
            if (r == 0) {
                AddTriangle(mesh, below[i], above[next], above[i]);
            } else if (r + 2 == rings.size()) {
                AddTriangle(mesh, below[i], below[next], above[i]);
            } else {
                AddQuad(mesh, below[i], below[next], above[next], above[i]);
            }
        }
    }
    return mesh;
}

} // namespace

std::string_view MeshKindName(MeshKind kind)
{
    switch (kind) {
    case MeshKind::Box: return "Box";
    case MeshKind::Cylinder: return "Cylinder";
    case MeshKind::Cone: return "Cone";
    case MeshKind::Sphere: return "Sphere";
    case MeshKind::Capsule: return "Capsule";
    case MeshKind::Plane: return "Plane";
    }
    return "?";
}

BoundingBox MeshBounds(const Mesh& mesh)
{
    if (mesh.positions.empty()) return {};
    BoundingBox bounds{mesh.positions.front(), mesh.positions.front()};
    for (const glm::vec3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

Mesh BuildMesh(MeshKind kind)
{
    switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Cylinder: return Cylinder(kRoundSegments);
    case MeshKind::Cone: return Cone(kRoundSegments);
    case MeshKind::Sphere: return Sphere(true);
    case MeshKind::Capsule: return Capsule(kRoundSegments, 3);
    case MeshKind::Plane: return Plane();
    }
    return {};
}

Mesh BuildCoarseMesh(MeshKind kind)
{
    switch (kind) {
    case MeshKind::Cylinder: return Cylinder(kCoarseSegments);
    case MeshKind::Cone: return Cone(kCoarseSegments);
    case MeshKind::Sphere: return Sphere(false);
    case MeshKind::Capsule: return Capsule(kCoarseSegments, 1);
    default: return BuildMesh(kind);
    }
}

Mesh ShareCorners(const Mesh& mesh)
{
    // Corners at one place, found by their position rounded to a tenth of a millimetre.
    using Place = std::tuple<long, long, long>;
    const auto placeOf = [](const glm::vec3& p) {
        return Place{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    struct Corner {
        uint32_t vertex;
        bool provoking; // its normal is some triangle's facet normal
    };
    std::map<Place, std::vector<Corner>> corners;
    Mesh shared;
    const auto addVertex = [&](const glm::vec3& position, const glm::vec3& normal, bool provoking) {
        const auto vertex = static_cast<uint32_t>(shared.positions.size());
        shared.positions.push_back(position);
        shared.normals.push_back(normal);
        corners[placeOf(position)].push_back({vertex, provoking});
        return vertex;
    };

    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t original[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const glm::vec3 facet = mesh.normals[original[2]];
        // The last corner: best one already carrying this facet's normal (the other half of a
        // quad), then one no triangle has claimed yet, else a new vertex.
        int last = -1;
        uint32_t lastVertex = 0;
        for (int pass = 0; pass < 2 && last < 0; ++pass) {
            for (int k = 0; k < 3 && last < 0; ++k) {
                for (Corner& corner : corners[placeOf(mesh.positions[original[k]])]) {
                    const bool sameFacet = corner.provoking && glm::dot(shared.normals[corner.vertex], facet) > 0.9999f;
                    if ((pass == 0 && sameFacet) || (pass == 1 && !corner.provoking)) {
                        corner.provoking = true;
                        shared.normals[corner.vertex] = facet;
                        last = k;
                        lastVertex = corner.vertex;
                        break;
                    }
                }
            }
        }
        if (last < 0) {
            // The first corner: a fan's hub, which the facet's other triangles share.
            last = 0;
            lastVertex = addVertex(mesh.positions[original[0]], facet, true);
        }
        // The other two corners in winding order before it: any vertex at their place will do.
        uint32_t triangle[3];
        for (int step = 1; step <= 2; ++step) {
            const uint32_t from = original[(last + step) % 3];
            auto& here = corners[placeOf(mesh.positions[from])];
            triangle[step - 1] = here.empty() ? addVertex(mesh.positions[from], facet, false) : here.front().vertex;
        }
        triangle[2] = lastVertex;
        shared.indices.insert(shared.indices.end(), {triangle[0], triangle[1], triangle[2]});
    }
    return shared;
}

} // namespace platform
