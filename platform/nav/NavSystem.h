#pragma once
// The engine's navigation: the navigation mesh and the crowd of agents walking on it.
//   NavSystem - owned by the engine (Engine::GetNav): builds the mesh from the enabled surfaces
//               and obstacles, finds nearest walkable points, and moves the agents once a frame,
//               right after Update
//
// The mesh. Recast builds it (NavMeshBuild.h) from every enabled NavMeshSurface, cut around every
// enabled NavMeshObstacle. Switching one of them on or off, or new settings, marks the mesh dirty;
// it is rebuilt at the start of the next Update, by Rebuild(), or by the first query that needs it
// (SamplePosition, an agent's SetDestination or Warp). Moving or resizing an enabled surface or
// obstacle shows after MarkDirty(). With no surface there is no mesh: queries fail and agents stay
// put. A build that fails logs an error saying what failed and keeps the mesh it had.
//
// Rebuilds and agents. After a rebuild every agent is placed again at the nearest walkable point
// to where it stood, keeping its velocity; one that was walking, or waiting at the end of a path
// that could not reach its destination, plans again to that destination. So a newly switched-on
// obstacle is walked around (or, when it closes the way, the agent goes as near as it can), and
// a removed one opens the way again.
//
// The frame (Update): rebuild when dirty; place agents still waiting for the mesh; push agents'
// changed parameters to the crowd; step the crowd; then settle each agent's arrival and write its
// object's position (height from the mesh) and rotation. Only a rebuild allocates. A frame of no
// game time (paused) moves nothing.

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "nav/NavSettings.h"

class dtCrowd;
class dtNavMesh;

namespace platform {

class Log;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavSystem {
public:
    explicit NavSystem(Log& log);
    ~NavSystem();
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    // --- Settings ---
    const NavSettings& Settings() const { return _settings; }
    // Used from the next build on (marks the mesh dirty).
    void SetSettings(const NavSettings& settings);

    // --- The mesh ---
    bool HasMesh() const;      // as last built: a dirty mesh is the old one until rebuilt
    int PolygonCount() const;  // of the mesh as last built; 0 without one
    bool IsDirty() const { return _dirty; }
    // After moving or resizing an enabled surface or obstacle.
    void MarkDirty() { _dirty = true; }
    // Builds now, dirty or not; true when there is a mesh afterwards.
    bool Rebuild();

    // --- Queries ---
    // The nearest walkable point to `point` of any area type, no farther than maxDistance
    // (metres, straight-line distance, height included). False, with `hit` left alone, when
    // there is none or no mesh. Builds first when the mesh is dirty.
    bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit);

    // --- Frame (the engine calls it right after Update) ---
    void Update(float seconds);

    // --- Underneath, for benchmarks and debugging: null without a mesh ---
    dtNavMesh* DetourMesh() const;
    dtCrowd* DetourCrowd() const;
    // The agent's slot in DetourCrowd(); -1 while it is not on the mesh.
    int CrowdSlot(const NavMeshAgent& agent) const;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavMeshSurface;
    struct Detour; // the mesh, its query, the crowd and scratch buffers

    // --- For the components, as they are switched on and off ---
    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    // --- For the agents' operations ---
    bool SetDestination(NavMeshAgent& agent, glm::vec3 target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, glm::vec3 position);

    void EnsureBuilt();
    // Puts the agent into the crowd at the nearest walkable point to `near`; warns once when it can't.
    bool Place(NavMeshAgent& agent, glm::vec3 near);
    void TakeOut(NavMeshAgent& agent);
    // After placing again: an agent that was walking plans again to its destination.
    void Resume(NavMeshAgent& agent);
    // Plans the way to `target` (a walkable point) and hands it to the crowd; false leaves the
    // agent as it was.
    bool PlanPath(NavMeshAgent& agent, glm::vec3 target);
    // Stops the agent once its path's end is within stoppingDistance; `seconds` of this frame.
    void SettleArrival(NavMeshAgent& agent, float seconds);
    // Stops the agent dead: its crowd slot, when it has one, drops its target and every speed.
    void HaltInCrowd(NavMeshAgent& agent);
    // No destination any more: nothing to walk to, nothing remaining.
    static void ForgetDestination(NavMeshAgent& agent);
    void PushParameters(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, float seconds);
    void WriteBack(NavMeshAgent& agent, float seconds);

    Log& _log;
    NavSettings _settings;
    bool _dirty = false;
    std::vector<NavMeshSurface*> _surfaces;   // enabled, in the order they were switched on
    std::vector<NavMeshObstacle*> _obstacles; // enabled, likewise
    std::vector<NavMeshAgent*> _agents;       // enabled, likewise
    std::unique_ptr<Detour> _detour;          // null without a mesh
};

} // namespace platform
