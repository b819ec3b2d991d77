#pragma once
// The mesh build: Recast turns walkable rectangles and solid boxes into Detour mesh data.
//   NavBuildSurface  - a walkable rectangle in world space and its area type
//   NavBuildObstacle - a solid box in world space
//   NavBuildInput    - what one build takes
//   NavMeshData      - Detour tile data, owned until a Detour mesh takes it
//   NavBuildResult   - the data and its size in polygons, or what failed
//   BuildNavMeshData - runs the pipeline
//
// The surfaces' triangles are the floor; where surfaces meet (within the climb height) they join
// into one mesh. Each polygon keeps its surface's area type (as Recast area type + 1: Recast's 0
// means "not walkable"); where surfaces overlap at one height the larger type wins. Under each
// obstacle's footprint the floor, from agentHeight below its bottom up to its top, is marked
// unwalkable (null area), so no floor stays inside a box however tall, nor under one hanging
// lower than an agent. The boxes are not rasterised as geometry: their sides would merge with the
// floor round them into a raised, walkable rim. The marking comes before the erosion by the agent
// radius, so the mesh keeps that radius from edges and obstacles alike. Every polygon carries
// kNavWalkableFlag, since Detour's default filter refuses polygons with no flag.
//
// One mesh is one Detour tile: up to 2048 cells a side (410 m at the default cell size) and
// 65535 vertices; beyond that the build fails with a message saying so.

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "nav/NavSettings.h"

namespace platform {

constexpr int kNavMaxAreaType = 62;              // area types run 0 .. this
constexpr unsigned short kNavWalkableFlag = 1;   // on every polygon
constexpr int kNavMaxGridSide = 2048;            // cells a side of one mesh

struct NavBuildSurface {
    std::array<glm::vec3, 4> corners{}; // around the rectangle, world space, all at its height
    int areaType = 0;                   // 0 .. kNavMaxAreaType
};

struct NavBuildObstacle {
    // World space; corner i is at the box's +x side when (i & 1), +y when (i & 2), +z when (i & 4).
    std::array<glm::vec3, 8> corners{};
};

struct NavBuildInput {
    std::vector<NavBuildSurface> surfaces;
    std::vector<NavBuildObstacle> obstacles;
};

class NavMeshData {
public:
    NavMeshData() = default;
    NavMeshData(unsigned char* data, int size) : _data(data), _size(size) {}

    bool IsEmpty() const { return _data == nullptr; }
    int Size() const { return _size; } // bytes
    // Hands the bytes over (to a Detour mesh that frees them).
    unsigned char* Release()
    {
        _size = 0;
        return _data.release();
    }

private:
    struct Free {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, Free> _data;
    int _size = 0;
};

struct NavBuildResult {
    NavMeshData data;     // empty when the build failed or nothing walkable was left
    int polygonCount = 0;
    std::string error;    // what failed and why; empty otherwise (an empty mesh is no error)
};

NavBuildResult BuildNavMeshData(const NavBuildInput& input, const NavSettings& settings);

} // namespace platform
