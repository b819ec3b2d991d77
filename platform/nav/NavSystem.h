#pragma once
// The engine's navigation: the navigation mesh and the crowd of agents walking on it.
//   NavSystem - owned by the engine (Engine::GetNav): builds the mesh from the enabled surfaces
//               and obstacles, finds nearest walkable points, and moves the agents once a frame,
//               right after Update
//
// The mesh. Recast builds it (NavMeshBuild.h), tile by tile, from every enabled NavMeshSurface,
// cut around every enabled NavMeshObstacle. The first build, and one after new settings, builds
// every tile at once: at the start of the next Update, by Rebuild(), or by the first query that
// needs it (SamplePosition, an agent's SetDestination or Warp). After that, switching a surface or
// an obstacle on or off rebuilds only the tiles it reaches: Update builds them within
// NavSettings::rebuildBudget a frame (at least one tile a frame; or rebuildTilesPerFrame tiles), keeping the old tiles meanwhile,
// and puts them in all together once all are built, so a change never shows half done; a query
// that needs the mesh first finishes them at once. Moving or resizing an enabled surface or
// obstacle shows after MarkDirty(), which rebuilds the tiles of whatever moved (where it was and
// where it is). The tiles share one height grid, from the lowest surface to the highest: a change
// that moves either rebuilds every tile at once. With no surface there is no mesh: queries fail and agents stay put. A build that
// fails logs an error saying what failed and keeps the mesh (or the tile) it had.
//
// Agents when the mesh changes. After building every tile, each agent is placed again at the
// nearest walkable point to where it stood, keeping its velocity; one that was walking, or
// waiting at the end of a path that could not reach its destination, plans again to that
// destination. After rebuilding some tiles, the same happens to each agent standing on them or
// whose path crosses them, and every agent waiting at the end of a path that fell short plans
// again; the others walk on undisturbed. So a newly switched-on obstacle is walked around (or,
// when it closes the way, the agent goes as near as it can), and a removed one opens the way.
//
// The crowd holds up to NavSettings::maxAgents; it starts with room for those there are and
// doubles when full.
//
// The frame (Update): build changed tiles; place agents still waiting for the mesh; push agents'
// changed parameters to the crowd; step the crowd; then settle each agent's arrival and write its
// object's position (height from the mesh) and rotation. Only building and a growing crowd
// allocate. A frame of no game time (paused) moves nothing.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "nav/NavSettings.h"

#include "nav/NavMeshBuild.h"

class dtCrowd;
class dtNavMesh;

namespace platform {

class Log;
class NavDetour;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavSystem {
public:
    explicit NavSystem(Log& log, const NavSettings& settings = {});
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
    bool IsDirty() const; // changes wait to be built
    // After moving or resizing an enabled surface or obstacle.
    void MarkDirty() { _moved = true; }
    // Builds every tile now, dirty or not; true when there is a mesh afterwards.
    bool Rebuild();
    // Tiles built since the engine started: shows how much a change rebuilt.
    long long TilesBuilt() const { return _tilesBuilt; }

    // --- Queries ---
    // The nearest walkable point to `point` of any area type, no farther than maxDistance
    // (metres, straight-line distance, height included). False, with `hit` left alone, when
    // there is none or no mesh. Builds first when the mesh is dirty.
    bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit);
    // The corners of the shortest walk from `from` to `to` (each first taken to its nearest
    // walkable point within maxDistance), `from`'s walkable point first and the end last; when
    // `to` can't be reached, the walk ends as near to it as the mesh goes. False, with `corners`
    // emptied, when either end has no walkable point near it or there is no mesh. Builds first
    // when the mesh is dirty. For a walker steered by hand rather than by an agent.
    bool FindPath(glm::vec3 from, glm::vec3 to, float maxDistance, std::vector<glm::vec3>& corners);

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
    // Where a surface or an obstacle reaches, seen from above, when last queued for a build.
    struct Footprint {
        bool valid = false; // false: it is left out (no finite place or size)
        glm::vec2 low{0.0f};
        glm::vec2 high{0.0f};
        int areaType = 0;   // a surface's: a new one rebuilds its tiles as well
        bool operator==(const Footprint&) const = default;
    };
    struct StagedTile {
        NavTile tile;
        NavMeshData data; // empty: nothing walkable left there
    };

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
    // A surface or an obstacle switched on or off: the tiles it reaches (reached) are queued.
    template <typename Piece>
    void Join(Piece& piece, std::vector<Piece*>& pieces, std::vector<Footprint>& areas);
    template <typename Piece>
    void Leave(Piece& piece, std::vector<Piece*>& pieces, std::vector<Footprint>& areas);
    // Builds queued tiles for up to `budget` seconds, or `tileLimit` tiles when that is above 0
    // (at least one tile either way), putting them all in once the last is built.
    void BuildChanges(double budget, int tileLimit);
    // The surfaces and obstacles as a build takes them; `warn` logs those left out.
    NavBuildInput CollectInput(bool warn) const;
    // The tiles a change within `area` reaches, queued for a build (every tile, without a mesh).
    void QueueArea(const Footprint& area);
    // Queues where each moved surface or obstacle was and is.
    void QueueMoved();
    void PutStagedTiles();
    // After tiles changed: agents on them or crossing them, and those that fell short, plan again.
    void MendAgents();
    // No mesh any more: every agent is off it.
    void DropMesh();
    Footprint FootprintOf(const NavMeshSurface& surface) const;
    Footprint FootprintOf(const NavMeshObstacle& obstacle) const;
    // Makes room for one more agent; false when the crowd may not grow.
    bool GrowCrowd();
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
    bool _fullBuild = false; // every tile, into a new mesh
    bool _moved = false;     // MarkDirty: look for what moved
    std::vector<NavMeshSurface*> _surfaces;   // enabled, in the order they were switched on
    std::vector<Footprint> _surfaceAreas;     // each one's, likewise
    std::vector<NavMeshObstacle*> _obstacles; // enabled, likewise
    std::vector<Footprint> _obstacleAreas;
    std::vector<NavMeshAgent*> _agents;       // enabled, likewise
    std::vector<NavTile> _queuedTiles;        // to build, oldest first
    std::vector<StagedTile> _stagedTiles;     // built, waiting for the rest
    long long _tilesBuilt = 0;
    std::unique_ptr<NavDetour> _detour;       // null without a mesh
};

} // namespace platform
