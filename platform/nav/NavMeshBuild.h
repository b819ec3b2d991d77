#pragma once
// The mesh build: Recast turns walkable rectangles and solid boxes into Detour mesh data.
//   NavBuildSurface  - a walkable rectangle in world space and its area type
//   NavBuildObstacle - a solid box in world space
//   NavBuildInput    - what one build takes
//   NavMeshData      - Detour tile data, owned until a Detour mesh takes it
//   NavBuildResult   - the data and its size in polygons, or what failed
//   NavTile          - a tile's place in the grid
//   BuildNavTile     - runs the pipeline for one tile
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
// The mesh is a grid of square Detour tiles, kNavTileCells cells a side, laid from the surfaces'
// lowest corner (x and z) at the first build, so that the cells lie as one whole-level grid would
// lay them and a tile stays where it is while surfaces come and go. Each tile is built on its own
// from what lies within it and a border round it (the agent radius and a little more), so tiles
// meet seamlessly and a change rebuilds only the tiles whose border it reaches (NavTilesTouching).
// Every tile shares one height grid, from a cell below the lowest surface (NavBuildInput::floorLow),
// so the lowest floor lies on the mesh at its own height in every tile. The walkable area spans at
// most 2048 cells a side (410 m at the default cell size) and one tile holds fewer than 65535
// vertices and 2048 polygons; beyond that the build fails with a message saying so.

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "nav/NavSettings.h"

namespace platform {

constexpr int kNavMaxAreaType = 62;              // area types run 0 .. this
constexpr unsigned short kNavWalkableFlag = 1;   // on every polygon
constexpr int kNavMaxGridSide = 2048;            // cells a side of the walkable area
constexpr int kNavTileCells = 64;                // cells a side of a tile
constexpr int kNavMaxTilePolygons = 2048;        // a tile's polygons (Detour's 32-bit references)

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
    float floorLow = 0.0f;  // the lowest surface's height
    float floorHigh = 0.0f; // the highest surface's height
    glm::vec2 origin{0.0f}; // x and z where tile (0, 0) starts: the cells' grid runs from here
};

struct NavTile {
    int x = 0;
    int z = 0;
    bool operator==(const NavTile&) const = default;
};

// The rectangle, seen from above (x and z), that holds the corners.
template <size_t N>
void NavFlatBounds(const std::array<glm::vec3, N>& corners, glm::vec2& low, glm::vec2& high)
{
    low = glm::vec2(corners[0].x, corners[0].z);
    high = low;
    for (const glm::vec3& c : corners) {
        low = glm::min(low, glm::vec2(c.x, c.z));
        high = glm::max(high, glm::vec2(c.x, c.z));
    }
}

// Metres a side of a tile.
float NavTileSide(const NavSettings& settings);
// Every tile whose build reads anything in the rectangle from `low` to `high` (x and z, world
// space) on the grid from `origin`, handed to `visit` in turn.
template <typename Visit>
void NavTilesTouching(glm::vec2 low, glm::vec2 high, glm::vec2 origin, const NavSettings& settings, Visit visit);

// What is wrong with the settings for a build; empty when nothing is.
std::string CheckNavSettings(const NavSettings& settings);
// The surfaces' height range, filled into the input.
void FindFloorRange(NavBuildInput& input);
// What keeps the input from being built as a whole (the walkable area too wide); empty when
// nothing does.
std::string CheckNavExtent(const NavBuildInput& input, const NavSettings& settings);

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

// One tile of the mesh (the settings checked first with CheckNavSettings). Empty data with no
// error when nothing in the tile is walkable.
NavBuildResult BuildNavTile(const NavBuildInput& input, const NavSettings& settings, NavTile tile);

// The border round a tile that its build reads, in metres.
float NavTileBorder(const NavSettings& settings);

template <typename Visit>
void NavTilesTouching(glm::vec2 low, glm::vec2 high, glm::vec2 origin, const NavSettings& settings, Visit visit)
{
    low -= origin;
    high -= origin;
    const float side = NavTileSide(settings);
    const float border = NavTileBorder(settings);
    const auto first = [&](float v) { return static_cast<int>(std::floor((v - border) / side)); };
    const auto last = [&](float v) { return static_cast<int>(std::floor((v + border) / side)); };
    for (int z = first(low.y); z <= last(high.y); ++z) {
        for (int x = first(low.x); x <= last(high.x); ++x) visit(NavTile{x, z});
    }
}

} // namespace platform
