/*
 * Turns floor quads and obstacle boxes into Detour data, one square tile at a time, using Recast.
 * BuildNavTile takes a tile through a voxel heightfield, a compact one where obstacles are cut and
 * edges eroded, then regions, outlines and polygons, each step feeding the next. Tiles are built
 * apart from each other, and their edges meet because they share one origin, one floor range and a
 * border that reads past the edge. The input's floor range must therefore be set first, which
 * FindFloorRange does, and the settings should have passed CheckNavSettings, since sizes are
 * divided by the cell size and height. A result with neither data nor an error means that the tile
 * has nothing walkable.
 */
#include "nav/NavMeshBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace platform {

void NavMeshData::Free::operator()(unsigned char* data) const
{
    // The buffer comes from Detour's allocator, so it has to go back through dtFree and not
    // delete.
    dtFree(data);
}

namespace {

// Recast's messages, kept to explain a failed step.
class BuildContext final : public rcContext {
public:
    // The argument switches logging on; without it Recast would not call doLog.
    BuildContext() : rcContext(true) {}
    const std::string& Messages() const { return _messages; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override
    {
        // Progress messages are dropped, so what remains is warnings and errors that can explain a
        // failure.
        if (category == RC_LOG_PROGRESS) return;
        if (!_messages.empty()) _messages += "; ";
        _messages.append(msg, static_cast<size_t>(std::max(len, 0)));
    }

private:
    std::string _messages;
};

// Makes a deleter type out of one of Recast's free functions, so that each early return in
// BuildNavTile releases what was made up to then.
template <typename T, void (*FreeFn)(T*)>
struct Freer {
    void operator()(T* p) const { FreeFn(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

NavBuildResult Failure(const BuildContext& context, std::string_view step)
{
    NavBuildResult result;
    result.error = context.Messages().empty() ? fmt::format("{} failed", step)
                                              : fmt::format("{} failed ({})", step, context.Messages());
    return result;
}

} // namespace

std::string CheckNavSettings(const NavSettings& s)
{
    // isfinite turns away infinity as well as NaN. The first bad setting is the one reported, and
    // an empty string means that all of the checked ones will do.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!positive(s.cellSize)) return fmt::format("cellSize is {} m; it must be above 0", s.cellSize);
    if (!positive(s.cellHeight)) return fmt::format("cellHeight is {} m; it must be above 0", s.cellHeight);
    if (!nonNegative(s.agentRadius)) return fmt::format("agentRadius is {} m; it must be 0 or more", s.agentRadius);
    if (!positive(s.agentHeight)) return fmt::format("agentHeight is {} m; it must be above 0", s.agentHeight);
    if (!nonNegative(s.agentMaxClimb)) {
        return fmt::format("agentMaxClimb is {} m; it must be 0 or more", s.agentMaxClimb);
    }
    return {};
}

namespace {

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b)
{
    // Positive when o, a, b turn counter-clockwise (x then z), zero when they lie on a line:
    // (0,0), (1,0), (0,1) gives 1. Its size is also the length of o-a times b's distance from that
    // line, which Thinnest uses.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex outline, seen from above, of a box's corners (monotone chain): up to 8 points.
int Footprint(const NavBuildObstacle& box, std::array<glm::vec2, 16>& hull)
{
    std::array<glm::vec2, 8> points;
    for (size_t i = 0; i < 8; ++i) points[i] = {box.corners[i].x, box.corners[i].z};
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The lower chain. Popping on zero as well drops repeated and in-line points: an upright box
    // has each top corner over a bottom one, and its 8 points come out as 4.
    int k = 0;
    for (size_t i = 0; i < 8; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The way back, along the upper side. It starts at 6 because point 7 already ends the lower
    // chain, and `lower` keeps it from popping that chain. A box with no area from above ends with
    // fewer than 3 points.
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    return k - 1; // the last point repeats the first
}

// The convex outline pushed `distance` outwards along each edge's normal (the outline runs
// counter-clockwise, x then z).
void Widen(std::array<glm::vec2, 16>& hull, int count, float distance)
{
    std::array<glm::vec2, 16> normals;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 edge = hull[static_cast<size_t>((i + 1) % count)] - hull[static_cast<size_t>(i)];
        const float length = std::hypot(edge.x, edge.y);
        // The right-hand side of an edge is the outside of a counter-clockwise outline: edge (1,
        // 0) gives normal (0, -1). An edge without length gets no normal, which avoids dividing by
        // zero.
        normals[static_cast<size_t>(i)] = length > 0.0f ? glm::vec2(edge.y, -edge.x) / length : glm::vec2(0.0f);
    }
    std::array<glm::vec2, 16> widened;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 before = normals[static_cast<size_t>((i + count - 1) % count)];
        const glm::vec2 after = normals[static_cast<size_t>(i)];
        // One plus the cosine of the angle between the two normals. At a square corner with
        // normals (0, -1) and (1, 0) it is 1, so the corner moves by (distance, -distance) and
        // both edges move out by exactly `distance`.
        const float along = 1.0f + before.x * after.x + before.y * after.y;
        // Where the two pushed edges meet; a hairpin corner (never in a box's outline) is left.
        widened[static_cast<size_t>(i)] =
            hull[static_cast<size_t>(i)] + (along > 1e-3f ? (before + after) * (distance / along) : glm::vec2(0.0f));
    }
    std::copy(widened.begin(), widened.begin() + count, hull.begin());
}

// The outline's narrowest width: over its edges, the farthest point from the edge's line.
float Thinnest(const std::array<glm::vec2, 16>& hull, int count)
{
    // A convex outline is at its narrowest square to one of its edges, so trying each edge is
    // enough: a 2 m by 0.1 m wall gives 0.1 and 2, and the answer is 0.1.
    float thinnest = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = hull[static_cast<size_t>(i)], b = hull[static_cast<size_t>((i + 1) % count)];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0.0f) continue;
        float farthest = 0.0f;
        for (int j = 0; j < count; ++j) farthest = std::max(farthest, std::fabs(Cross(a, b, hull[static_cast<size_t>(j)])) / length);
        thinnest = std::min(thinnest, farthest);
    }
    return thinnest;
}

// The cells of the agent radius, which the erosion reads beyond a tile's edge, and three more for
// the outlines' sake.
int BorderCells(const NavSettings& settings)
{
    // A radius of 0.5 m with 0.25 m cells gives 2 + 3 = 5 cells.
    return static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
}

bool Overlaps(glm::vec2 lowA, glm::vec2 highA, const float* lowB, const float* highB)
{
    // The B corners are three floats each, so their index 2 is z and goes with the y of the flat
    // bounds. Boxes that merely touch count as overlapping.
    return lowA.x <= highB[0] && highA.x >= lowB[0] && lowA.y <= highB[2] && highA.y >= lowB[2];
}

} // namespace

float NavTileSide(const NavSettings& settings)
{
    // NavDetour::Create gives the mesh this same side; the two must agree for tiles to land in
    // their places.
    return settings.cellSize * static_cast<float>(kNavTileCells);
}

float NavTileBorder(const NavSettings& settings)
{
    // A floor or obstacle this near outside a tile still takes part in building it, so a change
    // there affects that tile too.
    return settings.cellSize * static_cast<float>(BorderCells(settings));
}

void FindFloorRange(NavBuildInput& input)
{
    // Without surfaces the range stays inside out; BuildNavTile returns before reading it in that
    // case.
    input.floorLow = std::numeric_limits<float>::max();
    input.floorHigh = std::numeric_limits<float>::lowest();
    for (const NavBuildSurface& s : input.surfaces) {
        for (const glm::vec3& c : s.corners) {
            input.floorLow = std::min(input.floorLow, c.y);
            input.floorHigh = std::max(input.floorHigh, c.y);
        }
    }
}

std::string CheckNavExtent(const NavBuildInput& input, const NavSettings& settings)
{
    if (input.surfaces.empty()) return {};
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const NavBuildSurface& s : input.surfaces) {
        glm::vec2 from;
        glm::vec2 to;
        NavFlatBounds(s.corners, from, to);
        low = glm::min(low, from);
        high = glm::max(high, to);
    }
    const float cs = settings.cellSize;
    // Rounded to the nearest cell: 100.3 m at 0.25 m a cell is 401.2, so 401. A side of exactly
    // kNavMaxGridSide cells still passes.
    const int width = static_cast<int>((high.x - low.x) / cs + 0.5f);
    const int height = static_cast<int>((high.y - low.y) / cs + 0.5f);
    if (width <= kNavMaxGridSide && height <= kNavMaxGridSide) return {};
    return fmt::format("the walkable area is {:.0f} x {:.0f} m, {} x {} cells of {} m: a mesh holds at most {} cells a "
                       "side (raise cellSize)",
                       high.x - low.x, high.y - low.y, width, height, cs, kNavMaxGridSide);
}

NavBuildResult BuildNavTile(const NavBuildInput& input, const NavSettings& settings, NavTile tile)
{
    BuildContext context;
    // No floors is not an error: the result is simply empty.
    if (input.surfaces.empty()) return {};

    // --- Bounds: the tile and its border; heights shared by every tile ---
    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    const int border = BorderCells(settings);
    const float side = NavTileSide(settings);
    const float margin = static_cast<float>(border) * cs;
    // The lowest floor lands exactly on its own height: one cell above the bounds' bottom.
    const glm::vec2 o = input.origin;
    // With a side of 16 m and a margin of 1 m, tile 1 covers 15 m to 33 m from the origin.
    const glm::vec3 low(o.x + static_cast<float>(tile.x) * side - margin, input.floorLow - ch,
                        o.y + static_cast<float>(tile.z) * side - margin);
    const glm::vec3 high(o.x + static_cast<float>(tile.x + 1) * side + margin,
                         input.floorHigh + settings.agentHeight + ch, o.y + static_cast<float>(tile.z + 1) * side + margin);

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = 45.0f;
    // Height and radius round up and climb rounds down, so the mesh never promises more than the
    // agent can do. With 0.25 m cells both ways, a height of 1.9 m takes 8 cells, a radius of 0.3
    // m takes 2 and a climb of 0.4 m takes 1. Recast needs at least 3 cells of height.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells. At 0.25 m a cell, 64 cells are 4 square metres: a smaller island
    // is dropped unless it touches the tile's border. Regions under 400 cells are merged into a
    // neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    cfg.tileSize = kNavTileCells;
    cfg.borderSize = border;
    // The grid holds the border on both sides of the tile, hence twice.
    cfg.width = kNavTileCells + 2 * border;
    cfg.height = kNavTileCells + 2 * border;
    rcVcopy(cfg.bmin, &low.x);
    rcVcopy(cfg.bmax, &high.x);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) {
        return Failure(context, "making the heightfield");
    }

    // --- Rasterise the floors ---
    {
        std::vector<float> verts;
        std::vector<int> tris;
        std::vector<unsigned char> areas;
        // A hair below its height, so a floor snaps to the cell at its height, not the one above.
        const float sink = ch * 0.01f;
        for (const NavBuildSurface& s : input.surfaces) {
            glm::vec2 from;
            glm::vec2 to;
            NavFlatBounds(s.corners, from, to);
            if (!Overlaps(from, to, &low.x, &high.x)) continue;
            // Vertices already stored: the second floor starts at 4, and its triangles are 4-5-6
            // and 4-6-7. This splits the quad along its first diagonal, so the corners must run in
            // order around it.
            const int base = static_cast<int>(verts.size() / 3);
            for (const glm::vec3& c : s.corners) verts.insert(verts.end(), {c.x, c.y - sink, c.z});
            tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            // Shifted up by one because Recast's 0, RC_NULL_AREA, means not walkable: area type 0
            // is stored as 1.
            const auto area = static_cast<unsigned char>(std::clamp(s.areaType, 0, kNavMaxAreaType) + 1);
            areas.insert(areas.end(), {area, area});
        }
        // There are floors, but none reaches this tile or its border.
        if (tris.empty()) return {};
        if (!rcRasterizeTriangles(&context, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                                  static_cast<int>(tris.size() / 3), *solid, cfg.walkableClimb)) {
            return Failure(context, "rasterising the surfaces");
        }
    }
    // Takes away cells beside a drop larger than the climb, then those without headroom. The
    // grid's outermost cells have no neighbours and count as ledges too; the border keeps that
    // loss outside the tile.
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return Failure(context, "compacting the heightfield");
    }
    // The compact heightfield stands on its own, so the larger one is released before the
    // remaining steps need memory.
    solid.reset();

    // --- Cut the obstacles out, then keep the agent radius from every edge ---
    for (const NavBuildObstacle& o : input.obstacles) {
        glm::vec2 from;
        glm::vec2 to;
        NavFlatBounds(o.corners, from, to);
        if (!Overlaps(from, to, &low.x, &high.x)) continue;
        std::array<glm::vec2, 16> hull;
        const int count = Footprint(o, hull);
        if (count < 3) continue; // no area seen from above
        // A cell is cut when its centre lies inside: an obstacle thinner than a cell could fall
        // between the centres and leave the floor through it, so it is cut a cell wide.
        const float thinnest = Thinnest(hull, count);
        // With 0.25 m cells a 0.05 m fence is pushed out 0.11 m on each side and becomes 0.27 m
        // wide, just over a cell.
        if (thinnest < settings.cellSize) Widen(hull, count, 0.5f * (settings.cellSize - thinnest) + 0.01f);
        float bottom = std::numeric_limits<float>::max();
        float top = std::numeric_limits<float>::lowest();
        for (const glm::vec3& c : o.corners) {
            bottom = std::min(bottom, c.y);
            top = std::max(top, c.y);
        }
        // Stored as x, 0, z: Recast reads the outline flat and takes the heights as separate
        // arguments.
        std::array<float, 16 * 3> outline{};
        for (int i = 0; i < count; ++i) {
            outline[static_cast<size_t>(i) * 3] = hull[static_cast<size_t>(i)].x;
            outline[static_cast<size_t>(i) * 3 + 2] = hull[static_cast<size_t>(i)].y;
        }
        // The cut starts an agent's height below the box, so floor without headroom beneath it
        // goes too. For a 2 m agent, a beam 1.5 m above a floor blocks that floor, while one at
        // 2.5 m leaves it walkable.
        rcMarkConvexPolyArea(&context, outline.data(), count, bottom - settings.agentHeight, top, RC_NULL_AREA,
                             *compact);
    }
    // Has to follow the cuts: the outlines were not widened by the agent's radius, so it is this
    // step that keeps agents clear of obstacles as well as of the floors' edges.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) {
        return Failure(context, "keeping the agent radius from the edges");
    }

    // --- Regions, outlines, polygons ---
    if (!rcBuildDistanceField(&context, *compact)) return Failure(context, "building the distance field");
    // Grows the regions from the distance field, which must therefore exist already. The border
    // cells are set apart here, so polygons cover the tile alone.
    if (!rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Failure(context, "building the regions");
    }
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Failure(context, "tracing the outlines");
    }
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) {
        return Failure(context, "building the polygons");
    }
    if (polys->npolys == 0) return {}; // nothing walkable is left
    // NavDetour::Create sets the mesh up for this same number of polygons a tile, so a tile with
    // more could not be addressed.
    if (polys->npolys > kNavMaxTilePolygons) {
        NavBuildResult result;
        result.error = fmt::format("tile ({}, {}) has {} polygons; a tile holds at most {}", tile.x, tile.z,
                                   polys->npolys, kNavMaxTilePolygons);
        return result;
    }
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        return Failure(context, "building the height detail");
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Detour's query filter passes only polygons with a flag it includes; one left at 0 would
        // never be found.
        polys->flags[i] = polys->areas[i] != RC_NULL_AREA ? kNavWalkableFlag : 0;
    }

    // --- Detour data ---
    dtNavMeshCreateParams params{};
    // The parameters only point into `polys` and `detail`, so both must live until
    // dtCreateNavMeshData has copied from them.
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // In metres here, whereas Recast's configuration above counts the same sizes in cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // The polygon mesh's own bounds, which Recast has already drawn in by the border; `low` and
    // `high` still include it.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cs;
    params.ch = ch;
    params.tileX = tile.x;
    params.tileY = tile.z;
    // NavDetour::ReplaceTile looks for the old tile on layer 0, so the new one must be there too.
    params.tileLayer = 0;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        NavBuildResult result;
        result.error = fmt::format("making the navigation data of tile ({}, {}) from {} polygons and {} vertices failed "
                                   "(one tile holds fewer than 65535 vertices)",
                                   tile.x, tile.z, polys->npolys, polys->nverts);
        return result;
    }
    NavBuildResult result;
    // The result now owns the buffer, until ReplaceTile releases it to the mesh.
    result.data = NavMeshData(data, size);
    result.polygonCount = polys->npolys;
    return result;
}

} // namespace platform
