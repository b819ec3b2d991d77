/*
 * Keeps Detour's tiled mesh, path query and crowd in step while tiles are swapped and the crowd is
 * enlarged. Create makes the mesh first, because the query and the crowd are both initialised with
 * a pointer to it. ReplaceTile then fills the mesh tile by tile, and Survey has to follow the
 * replacements, since Nearest relies on the polygon count and bounds that Survey stores. MakeCrowd
 * serves both Create and GrowCrowd, and GrowCrowd uses CopyAgent to carry each walking agent
 * across.
 */
#include "nav/NavDetour.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <limits>

namespace platform {

namespace {

constexpr int kQueryNodes = 2048; // search nodes of a path query
constexpr int kMaxTiles = 2048;   // more than the widest walkable area holds (NavMeshBuild.h)

// Doubles up from 1, so 100 gives 128, 64 stays 64, and zero or less gives 1.
int NextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value) power *= 2;
    return power;
}

// Keeps the truly nearest point over every polygon the search box touches: Detour's own nearest
// search ranks a point above a polygon by height less the climb, not by distance.
class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, const float* point) : _query(query), _point(point) {}

    // Detour may hand the polygons over in several batches, so the best one is kept between calls.
    // The strict comparison lets the earlier polygon win a tie.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override
    {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _point, closest, nullptr))) continue;
            const float squared = dtVdistSqr(_point, closest);
            if (squared < _bestSquared) {
                _bestSquared = squared;
                _best = refs[i];
                dtVcopy(_bestPoint, closest);
            }
        }
    }

    bool Found() const { return _best != 0; }
    // Means something only once Found() is true; until then it is the root of the largest float.
    float Distance() const { return std::sqrt(_bestSquared); }
    glm::vec3 Point() const { return ToVec(_bestPoint); }
    dtPolyRef Ref() const { return _best; }

private:
    const dtNavMeshQuery& _query;
    // Not a copy: the point must outlive the query that uses this object.
    const float* _point;
    float _bestSquared = std::numeric_limits<float>::max();
    dtPolyRef _best = 0;
    float _bestPoint[3] = {0.0f, 0.0f, 0.0f};
};

// The search box around `point`, cut to the mesh's bounds: Detour walks its tile grid over the
// whole box. False when the box misses the mesh.
bool SearchBox(glm::vec3 point, float reach, glm::vec3 low, glm::vec3 high, glm::vec3& centre, glm::vec3& extents)
{
    // With the point at x = 5, a reach of 10 and a mesh from 0 to 100, the box runs from 0 to 15:
    // centre 7.5, extent 7.5. The centre is then no longer the point itself, which is why
    // NearestPolygon is given the point separately.
    const glm::vec3 from = glm::max(point - glm::vec3(reach), low);
    const glm::vec3 to = glm::min(point + glm::vec3(reach), high);
    // Strictly greater, so a perfectly flat mesh, whose box has no height, can still be searched.
    if (from.x > to.x || from.y > to.y || from.z > to.z) return false;
    centre = (from + to) * 0.5f;
    extents = (to - from) * 0.5f;
    return true;
}

} // namespace

std::unique_ptr<NavDetour> NavDetour::Create(const NavSettings& settings, const NavBuildInput& input, int agents,
                                             std::string& problem)
{
    auto d = std::make_unique<NavDetour>();
    d->mesh.reset(dtAllocNavMesh());
    if (!d->mesh) {
        problem = "no memory for the navigation mesh";
        return nullptr;
    }
    dtNavMeshParams params{};
    // The grid's origin is two-dimensional: its y is the world's z.
    params.orig[0] = input.origin.x;
    params.orig[1] = 0.0f;
    params.orig[2] = input.origin.y;
    params.tileWidth = NavTileSide(settings);
    params.tileHeight = NavTileSide(settings);
    params.maxTiles = kMaxTiles;
    // With 32-bit references Detour packs tile, polygon and salt into one number, and init fails
    // when these two limits leave too few bits for the salt.
    params.maxPolys = kNavMaxTilePolygons;
    if (dtStatusFailed(d->mesh->init(&params))) {
        problem = "setting up the navigation mesh failed";
        return nullptr;
    }
    d->query.reset(dtAllocNavMeshQuery());
    if (!d->query || dtStatusFailed(d->query->init(d->mesh.get(), kQueryNodes))) {
        problem = "setting up the path search failed";
        return nullptr;
    }
    // 10 agents get 64 places, 40 get 128 (80 rounded up) and 300 get 1024, unless maxAgents is
    // lower: with maxAgents at 100, those 40 get 100.
    const int capacity = std::min(std::max(settings.maxAgents, 1), NextPowerOfTwo(std::max(2 * agents, 64)));
    d->crowd = d->MakeCrowd(capacity, settings);
    if (!d->crowd) {
        problem = fmt::format("setting up the crowd of {} agents failed", capacity);
        return nullptr;
    }
    d->crowdCapacity = capacity;
    d->floorLow = input.floorLow;
    d->floorHigh = input.floorHigh;
    d->origin = input.origin;
    return d;
}

std::unique_ptr<dtCrowd, NavDetourFree> NavDetour::MakeCrowd(int capacity, const NavSettings& settings) const
{
    std::unique_ptr<dtCrowd, NavDetourFree> made(dtAllocCrowd());
    // Detour sizes its neighbour grid's cells from this radius and divides by that size, so a
    // zero, negative or non-finite setting becomes 1 cm.
    const float maxRadius = std::isfinite(settings.maxAgentRadius) ? std::max(settings.maxAgentRadius, 0.01f) : 0.01f;
    if (!made || !made->init(capacity, maxRadius, mesh.get())) return nullptr;
    // Medium-quality avoidance: smooth enough for a zoo's crowd at a cost a phone carries.
    dtObstacleAvoidanceParams avoidance = *made->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    // Only set 0 is replaced; an agent whose obstacleAvoidanceType names another set keeps
    // Detour's defaults.
    made->setObstacleAvoidanceParams(0, &avoidance);
    return made;
}

int NavDetour::CopyAgent(const dtCrowdAgent& from, dtCrowd& to)
{
    // addAgent starts the agent afresh, with no target, no velocity and a corridor of one polygon,
    // so the walk has to be written over it afterwards.
    const int slot = to.addAgent(from.npos, &from.params);
    if (slot < 0) return -1;
    dtCrowdAgent& copy = *to.getEditableAgent(slot);
    copy.state = from.state;
    // Takes over the target and the polygon list; the corridor's own position stays the one
    // addAgent found. The references remain valid because both crowds walk on the same mesh.
    copy.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
    copy.partial = from.partial;
    dtVcopy(copy.vel, from.vel);
    dtVcopy(copy.dvel, from.dvel);
    dtVcopy(copy.nvel, from.nvel);
    copy.desiredSpeed = from.desiredSpeed;
    copy.targetRef = from.targetRef;
    dtVcopy(copy.targetPos, from.targetPos);
    // A search still running in the old crowd's queue is asked for again.
    const bool searching = from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                           from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    copy.targetState = searching ? static_cast<unsigned char>(DT_CROWDAGENT_TARGET_REQUESTING) : from.targetState;
    // A path queue reference means something only to the crowd that issued it.
    copy.targetPathqRef = DT_PATHQ_INVALID;
    copy.targetReplan = from.targetReplan;
    copy.targetReplanTime = from.targetReplanTime;
    return slot;
}

bool NavDetour::ReplaceTile(NavTile tile, NavMeshData& data, std::string& problem)
{
    const dtTileRef old = mesh->getTileRefAt(tile.x, tile.z, 0);
    // The old tile goes first because its place must be free for addTile. If the new data is then
    // refused, the place stays empty.
    if (old != 0) mesh->removeTile(old, nullptr, nullptr);
    if (data.IsEmpty()) return true;
    const int size = data.Size();
    // From here the buffer has no other owner: either the mesh takes it, through
    // DT_TILE_FREE_DATA, or the failure branch frees it.
    unsigned char* bytes = data.Release();
    if (dtStatusFailed(mesh->addTile(bytes, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(bytes); // a mesh that refuses the data does not take it
        problem = fmt::format("the navigation mesh refused tile ({}, {})", tile.x, tile.z);
        return false;
    }
    return true;
}

void NavDetour::Survey()
{
    polygonCount = 0;
    // The bounds start inside out so that the first tile sets them. With no tiles they stay so,
    // and Nearest stops at the zero polygon count before using them.
    low = glm::vec3(std::numeric_limits<float>::max());
    high = glm::vec3(std::numeric_limits<float>::lowest());
    const dtNavMesh& tiles = *mesh;
    for (int i = 0; i < tiles.getMaxTiles(); ++i) {
        const dtMeshTile* tile = tiles.getTile(i);
        // The loop visits every tile slot, and an unused slot has no header.
        if (!tile->header) continue;
        polygonCount += tile->header->polyCount;
        low = glm::min(low, ToVec(tile->header->bmin));
        high = glm::max(high, ToVec(tile->header->bmax));
    }
}

bool NavDetour::Nearest(glm::vec3 point, float maxDistance, glm::vec3& hit, dtPolyRef* ref) const
{
    // Written as a negation so that a NaN distance is refused as well.
    if (!(maxDistance >= 0.0f) || !Searchable(point) || polygonCount == 0) return false;
    glm::vec3 centre;
    glm::vec3 extents;
    // An infinite maxDistance is allowed: the box is capped here, while the distance check below
    // still uses the caller's value.
    if (!SearchBox(point, std::min(maxDistance, kNavFarthest), low, high, centre, extents)) return false;
    NearestPolygon nearest(*query, &point.x);
    if (dtStatusFailed(query->queryPolygons(&centre.x, &extents.x, &filter, &nearest))) return false;
    // The search is a box: a point in its corner may still be too far.
    if (!nearest.Found() || nearest.Distance() > maxDistance) return false;
    // Written only on success, so a failed search leaves the caller's values alone.
    hit = nearest.Point();
    if (ref) *ref = nearest.Ref();
    return true;
}

} // namespace platform
