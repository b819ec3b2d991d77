#pragma once
// Detour's objects for one navigation mesh, kept by the navigation system (NavSystem.h).
//   NavDetour - the tiled mesh, its path search, the crowd walking on it and scratch buffers
//
// The crowd starts with room for twice the agents there are and doubles (up to
// NavSettings::maxAgents) once it is half full: the agents move over to the larger crowd as they
// were, each to a new slot. The room to spare is for speed: Detour's neighbour search hashes into
// a grid sized by the crowd's places, and runs slower in a full one.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "nav/NavMeshBuild.h"
#include "nav/NavSettings.h"

namespace platform {

constexpr int kNavMaxPathPolygons = 255; // a crowd corridor holds fewer than 256
constexpr float kNavFarthest = 1.0e5f;   // metres: no search reaches farther (Detour's grid maths)

inline glm::vec3 ToVec(const float* v)
{
    return {v[0], v[1], v[2]};
}

// A point Detour can search around: finite and within its grid maths.
inline bool Searchable(glm::vec3 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::fabs(p.x) < kNavFarthest &&
           std::fabs(p.y) < kNavFarthest && std::fabs(p.z) < kNavFarthest;
}

struct NavDetourFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

class NavDetour {
public:
    // An empty mesh for the input's tiles (its grid's origin, its floors' heights), with its
    // query and an empty crowd of `agents` places (within maxAgents); null with `problem` saying
    // what failed.
    static std::unique_ptr<NavDetour> Create(const NavSettings& settings, const NavBuildInput& input, int agents,
                                             std::string& problem);

    // Puts the tile's data in place of what the mesh had there (none when the data is empty);
    // false, with `problem` saying why, when the mesh refuses it.
    bool ReplaceTile(NavTile tile, NavMeshData& data, std::string& problem);
    // After tiles changed: counts the polygons and finds the bounds again.
    void Survey();

    // A crowd twice as large, up to maxAgents, holding every agent as it was; `moved(old, new)`
    // hears each agent's new slot. False when the crowd is as large as allowed, or no larger one
    // could be made.
    template <typename Moved>
    bool GrowCrowd(const NavSettings& settings, Moved moved);

    // The nearest walkable point (NavSystem::SamplePosition).
    bool Nearest(glm::vec3 point, float maxDistance, glm::vec3& hit, dtPolyRef* ref = nullptr) const;

    std::unique_ptr<dtNavMesh, NavDetourFree> mesh; // declared first: goes last
    std::unique_ptr<dtNavMeshQuery, NavDetourFree> query;
    std::unique_ptr<dtCrowd, NavDetourFree> crowd;
    int crowdCapacity = 0;
    int crowdAgents = 0; // placed in the crowd
    dtQueryFilter filter; // every flag, every area type
    int polygonCount = 0;
    float floorLow = 0.0f; // the floors' heights the tiles were built for
    float floorHigh = 0.0f;
    glm::vec2 origin{0.0f}; // the tiles' grid's
    glm::vec3 low{0.0f};   // the mesh's bounds
    glm::vec3 high{0.0f};
    std::array<dtPolyRef, kNavMaxPathPolygons> path{};
    std::array<float, (kNavMaxPathPolygons + 2) * 3> straight{};

private:
    // A crowd of `capacity` places with the engine's avoidance; null when it can't be made.
    std::unique_ptr<dtCrowd, NavDetourFree> MakeCrowd(int capacity, const NavSettings& settings) const;
    // Copies the agent of `from`'s slot into `to`; its new slot, or -1.
    static int CopyAgent(const dtCrowdAgent& from, dtCrowd& to);
};

template <typename Moved>
bool NavDetour::GrowCrowd(const NavSettings& settings, Moved moved)
{
    const int limit = std::max(settings.maxAgents, 1);
    if (crowdCapacity >= limit) return false;
    const int capacity = std::min(limit, crowdCapacity * 2);
    auto larger = MakeCrowd(capacity, settings);
    if (!larger) return false;
    for (int slot = 0; slot < crowd->getAgentCount(); ++slot) {
        const dtCrowdAgent* agent = crowd->getAgent(slot);
        if (agent->active) moved(slot, CopyAgent(*agent, *larger));
    }
    crowd = std::move(larger);
    crowdCapacity = capacity;
    return true;
}

} // namespace platform
