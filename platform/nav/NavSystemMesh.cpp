// NavSystem: building the mesh and keeping it in step with the surfaces and obstacles (the
// agents' side is in NavSystem.cpp).
#include "nav/NavSystem.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <limits>
#include <string>

#include "core/SceneObject.h"
#include "log/Log.h"
#include "nav/NavDetour.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshSurface.h"

namespace platform {

namespace {

// One corner that fails Searchable is enough to reject the whole piece.
template <size_t N>
bool AllFinite(const std::array<glm::vec3, N>& points)
{
    return std::all_of(points.begin(), points.end(), [](glm::vec3 p) { return Searchable(p); });
}

// FootprintOf and CollectInput both ask this, so the tiles queued and the pieces built agree on
// which surfaces count. A NaN size already fails the comparison with zero; an infinite one passes
// it, hence the isfinite tests.
bool SurfaceUsable(const NavMeshSurface& surface, const std::array<glm::vec3, 4>& corners)
{
    const glm::vec2 size = surface.size;
    return size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y) && AllFinite(corners);
}

} // namespace

// Only records the settings: Rebuild checks them when the next build runs. Tiles queued under the
// old settings need no clearing here, because Rebuild empties both lists.
void NavSystem::SetSettings(const NavSettings& settings)
{
    _settings = settings;
    _fullBuild = true;
}

bool NavSystem::IsDirty() const
{
    return _fullBuild || _moved || !_queuedTiles.empty() || !_stagedTiles.empty();
}

// With an infinite budget and no tile limit the loop in BuildChanges runs until its queue is
// empty, so staged tiles are put in before this returns.
void NavSystem::EnsureBuilt()
{
    if (IsDirty()) BuildChanges(std::numeric_limits<double>::infinity(), 0);
}

// --- Registration -----------------------------------------------------------------------------

NavSystem::Footprint NavSystem::FootprintOf(const NavMeshSurface& surface) const
{
    // Starts out invalid, and an invalid footprint queues no tiles and is skipped when the floor's
    // bounds or the grid's origin are worked out.
    Footprint f;
    const auto corners = surface.WorldCorners();
    if (!SurfaceUsable(surface, corners)) return f;
    f.valid = true;
    f.areaType = surface.areaType;
    NavFlatBounds(corners, f.low, f.high);
    return f;
}

NavSystem::Footprint NavSystem::FootprintOf(const NavMeshObstacle& obstacle) const
{
    Footprint f;
    const auto corners = obstacle.WorldCorners();
    if (!AllFinite(corners)) return f;
    f.valid = true;
    NavFlatBounds(corners, f.low, f.high);
    return f;
}

void NavSystem::AddSurface(NavMeshSurface& surface)
{
    Join(surface, _surfaces, _surfaceAreas);
}

void NavSystem::RemoveSurface(NavMeshSurface& surface)
{
    Leave(surface, _surfaces, _surfaceAreas);
}

void NavSystem::AddObstacle(NavMeshObstacle& obstacle)
{
    Join(obstacle, _obstacles, _obstacleAreas);
}

void NavSystem::RemoveObstacle(NavMeshObstacle& obstacle)
{
    Leave(obstacle, _obstacles, _obstacleAreas);
}

// pieces and areas run in parallel: index i in one belongs to index i in the other. Join and Leave
// must change both together, since QueueMoved and Rebuild pair them by index.
template <typename Piece>
void NavSystem::Join(Piece& piece, std::vector<Piece*>& pieces, std::vector<Footprint>& areas)
{
    // Where it reaches is taken when the build starts: its size and place are often set just after
    // it is switched on. Until then it has no footprint, and it is looked at as if it moved.
    pieces.push_back(&piece);
    // An invalid footprint makes the first QueueMoved queue nothing for the old place and only the
    // tiles of the new one.
    areas.push_back(Footprint{});
    _moved = true;
}

template <typename Piece>
void NavSystem::Leave(Piece& piece, std::vector<Piece*>& pieces, std::vector<Footprint>& areas)
{
    const auto i = std::find(pieces.begin(), pieces.end(), &piece) - pieces.begin();
    // A piece that was never joined, or has already left, changes nothing.
    if (i == static_cast<std::ptrdiff_t>(pieces.size())) return;
    // Queue before erasing. QueueArea clips to the floor in _surfaceAreas, and a leaving surface
    // must still count there: if the only surface, spanning 0 to 10, were erased first, there
    // would be no floor left and its tiles would never be queued. The stored footprint is used
    // rather than the piece's present place, because that is where the mesh was last asked to
    // change.
    QueueArea(areas[static_cast<size_t>(i)]);
    pieces.erase(pieces.begin() + i);
    areas.erase(areas.begin() + i);
}

void NavSystem::QueueArea(const Footprint& area)
{
    if (!area.valid) return;
    // Without a mesh there is no origin to count tiles from, so the request becomes a full build.
    if (!_detour) {
        _fullBuild = true;
        return;
    }
    // Only where there is floor: elsewhere no tile has anything to change.
    glm::vec2 floorLow(std::numeric_limits<float>::max());
    // The bounds start inside out. With no valid surface they stay so, and the overlap test below
    // then returns without queuing.
    glm::vec2 floorHigh(std::numeric_limits<float>::lowest());
    for (const Footprint& f : _surfaceAreas) {
        if (!f.valid) continue;
        floorLow = glm::min(floorLow, f.low);
        floorHigh = glm::max(floorHigh, f.high);
    }
    // Clips the area to the box around the whole floor. With floor from 0 to 10 on x, an obstacle
    // from 8 to 12 is cut to 8 to 10; one from 12 to 15 gives low 12 and high 10, and nothing is
    // queued.
    const glm::vec2 low = glm::max(area.low, floorLow);
    const glm::vec2 high = glm::min(area.high, floorHigh);
    if (low.x > high.x || low.y > high.y) return;
    NavTilesTouching(low, high, _detour->origin, _settings, [&](NavTile tile) {
        // A tile built already from what has just changed is built again.
        std::erase_if(_stagedTiles, [&](const StagedTile& staged) { return staged.tile == tile; });
        // A tile already waiting keeps its place, so overlapping changes build it once.
        if (std::find(_queuedTiles.begin(), _queuedTiles.end(), tile) == _queuedTiles.end()) {
            _queuedTiles.push_back(tile);
        }
    });
}

void NavSystem::QueueMoved()
{
    _moved = false;
    if (!_detour) {
        _fullBuild = true;
        return;
    }
    // The order matters for surfaces, where `was` is the element of _surfaceAreas that QueueArea
    // clips against. The old place is queued while it still counts as floor, then the new one is
    // stored so that it counts in turn. For a lone surface going from 0..10 to 20..30, storing
    // first would clip the old place away and leave its tiles standing.
    const auto requeue = [this](Footprint& was, const Footprint& now) {
        if (now == was) return;
        QueueArea(was);
        was = now;
        QueueArea(now);
    };
    // Surfaces first: an obstacle's tiles are those with floor under it.
    for (size_t i = 0; i < _surfaces.size(); ++i) requeue(_surfaceAreas[i], FootprintOf(*_surfaces[i]));
    for (size_t i = 0; i < _obstacles.size(); ++i) requeue(_obstacleAreas[i], FootprintOf(*_obstacles[i]));
}

// --- Building ---------------------------------------------------------------------------------

NavBuildInput NavSystem::CollectInput(bool warn) const
{
    // The origin is left to the caller: Rebuild works out a new one, while BuildChanges must keep
    // that of the mesh it is patching.
    NavBuildInput input;
    for (const NavMeshSurface* surface : _surfaces) {
        const auto corners = surface->WorldCorners();
        if (!SurfaceUsable(*surface, corners)) {
            const glm::vec3 at = surface->Owner().Position();
            if (warn) {
                _log.Warning(fmt::format("navigation: surface {} is {} x {} m at ({}, {}, {}); it is left out of the "
                                         "mesh",
                                         surface->Owner().Path(), surface->size.x, surface->size.y, at.x, at.y, at.z));
            }
            // Skipped pieces make the input shorter than _surfaces, so indices into the two don't
            // correspond.
            continue;
        }
        int area = surface->areaType;
        if (area < 0 || area > kNavMaxAreaType) {
            // An area type of -3 becomes 0, and one above the maximum becomes the maximum. Only
            // the build's copy changes; the component keeps its value.
            const int used = std::clamp(area, 0, kNavMaxAreaType);
            if (warn) {
                _log.Warning(fmt::format("navigation: surface {} has area type {}, outside 0 to {}; {} is used",
                                         surface->Owner().Path(), area, kNavMaxAreaType, used));
            }
            area = used;
        }
        input.surfaces.push_back({corners, area});
    }
    for (const NavMeshObstacle* obstacle : _obstacles) {
        const auto corners = obstacle->WorldCorners();
        if (!AllFinite(corners)) {
            if (warn) {
                _log.Warning(fmt::format("navigation: obstacle {} has no finite place or size; it is left out of the "
                                         "mesh",
                                         obstacle->Owner().Path()));
            }
            continue;
        }
        input.obstacles.push_back({corners});
    }
    FindFloorRange(input);
    return input;
}

bool NavSystem::Rebuild()
{
    // Pending work is cleared before anything can fail, so a failed build is not repeated each
    // frame; it waits for another change or call.
    _fullBuild = false;
    _moved = false;
    _queuedTiles.clear();
    _stagedTiles.clear();
    // Footprints are taken afresh, so the next QueueMoved compares against the places this build
    // used.
    for (size_t i = 0; i < _surfaces.size(); ++i) _surfaceAreas[i] = FootprintOf(*_surfaces[i]);
    for (size_t i = 0; i < _obstacles.size(); ++i) _obstacleAreas[i] = FootprintOf(*_obstacles[i]);

    NavBuildInput input = CollectInput(true);
    // The grid starts at the surfaces' lowest corner, as a whole-level grid would.
    input.origin = glm::vec2(std::numeric_limits<float>::max());
    // Takes the lowest x and the lowest z separately: surfaces starting at (-5, 2) and (3, -1)
    // give an origin of (-5, -1).
    for (const Footprint& f : _surfaceAreas) {
        if (f.valid) input.origin = glm::min(input.origin, f.low);
    }
    const char* fallback = _detour ? "the previous mesh stays" : "there is no mesh";
    // Returns whether a mesh exists, not whether this build worked: with an earlier mesh still in
    // place, a failed Rebuild returns true.
    const auto failed = [&](const std::string& why) {
        _log.Error(fmt::format("navigation: building the mesh from {} surfaces and {} obstacles: {}; {}",
                               input.surfaces.size(), input.obstacles.size(), why, fallback));
        return HasMesh();
    };
    if (const std::string problem = CheckNavSettings(_settings); !problem.empty()) {
        return failed("the settings are unusable: " + problem);
    }
    if (const std::string problem = CheckNavExtent(input, _settings); !problem.empty()) return failed(problem);
    // Having no usable surface is not a failure: the old mesh is dropped rather than kept.
    if (input.surfaces.empty()) {
        DropMesh();
        return false;
    }

    std::string problem;
    // The new mesh is built beside the old one. Until it is moved into _detour, a return through a
    // failure discards `next` and leaves the old mesh and its crowd untouched.
    std::unique_ptr<NavDetour> next = NavDetour::Create(_settings, input, static_cast<int>(_agents.size()), problem);
    if (!next) {
        _log.Error(fmt::format("navigation: {}; {}", problem, fallback));
        return HasMesh();
    }
    std::vector<NavTile> tiles;
    for (const Footprint& f : _surfaceAreas) {
        if (!f.valid) continue;
        NavTilesTouching(f.low, f.high, input.origin, _settings, [&](NavTile tile) {
            // Surfaces that overlap or share a tile would otherwise have it built twice.
            if (std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) tiles.push_back(tile);
        });
    }
    for (const NavTile tile : tiles) {
        NavBuildResult built = BuildNavTile(input, _settings, tile);
        ++_tilesBuilt;
        // One bad tile abandons the whole new mesh, unlike BuildChanges, which logs it and goes on
        // with the others.
        if (!built.error.empty()) return failed(built.error);
        if (!next->ReplaceTile(tile, built.data, problem)) return failed(problem);
    }
    next->Survey();
    if (next->polygonCount == 0) {
        _log.Warning(fmt::format("navigation: nothing is walkable: obstacles cover the {} surfaces, or they are too "
                                 "small for an agent of radius {} m; there is no mesh",
                                 input.surfaces.size(), _settings.agentRadius));
        DropMesh();
        return false;
    }

    // Agents move over to the new mesh from where they stand, keeping their velocity.
    std::vector<glm::vec3> from(_agents.size());
    // Must run before _detour is replaced, as the slots belong to the old crowd. An agent in the
    // crowd starts from its own tracked position, one outside it from its object's position.
    for (size_t i = 0; i < _agents.size(); ++i) {
        NavMeshAgent::State& state = _agents[i]->_state;
        from[i] = state.crowdSlot >= 0 ? state.position : _agents[i]->Owner().Position();
        state.crowdSlot = -1;
    }
    _detour = std::move(next);
    for (size_t i = 0; i < _agents.size(); ++i) {
        NavMeshAgent& agent = *_agents[i];
        NavMeshAgent::State& state = agent._state;
        const glm::vec3 velocity = state.velocity;
        if (!Place(agent, from[i])) {
            // An agent with a trip under way is marked Blocked, not None, so the trip isn't
            // forgotten; one without a trip stays as it was.
            if (state.travel != NavMeshAgent::Travel::None) state.travel = NavMeshAgent::Travel::Blocked;
            continue;
        }
        dtCrowdAgent* crowdAgent = _detour->crowd->getEditableAgent(state.crowdSlot);
        // The velocity saved before Place goes back into both the crowd's agent and the state, so
        // the two agree before Resume plans.
        dtVcopy(crowdAgent->vel, &velocity.x);
        state.velocity = velocity;
        Resume(agent);
    }
    return true;
}

// Slots are simply forgotten, with no TakeOut for each agent, because the crowd goes together with
// the mesh. Trips end as None here, not Blocked.
void NavSystem::DropMesh()
{
    for (NavMeshAgent* agent : _agents) {
        NavMeshAgent::State& state = agent->_state;
        state.crowdSlot = -1;
        state.travel = NavMeshAgent::Travel::None;
        state.velocity = glm::vec3(0.0f);
    }
    _detour.reset();
}

void NavSystem::BuildChanges(double budget, int tileLimit)
{
    // Comes first because QueueMoved may ask for a full build, which the next test has to see.
    if (_moved) QueueMoved();
    if (_fullBuild || !_detour) {
        // With neither a mesh nor a full build asked for, there is nothing to patch, and the call
        // ends without trying again.
        if (_fullBuild) Rebuild();
        return;
    }
    if (_queuedTiles.empty() && _stagedTiles.empty()) return;

    // Warns only while nothing is staged, so a build spread over frames doesn't repeat itself:
    // five tiles at two a frame take three calls, and only the first, with no staged tiles yet,
    // logs the pieces left out.
    NavBuildInput input = CollectInput(_stagedTiles.empty());
    // Tile coordinates count from the origin of the existing mesh; another origin would put
    // rebuilt tiles out of line with their neighbours.
    input.origin = _detour->origin;
    // The tiles share one height grid: a floor lower or higher than any before moves it.
    if (input.surfaces.empty() || input.floorLow != _detour->floorLow || input.floorHigh != _detour->floorHigh) {
        Rebuild();
        return;
    }
    if (const std::string problem = CheckNavExtent(input, _settings); !problem.empty()) {
        _log.Error(fmt::format("navigation: building the mesh from {} surfaces and {} obstacles: {}; the previous "
                               "mesh stays",
                               input.surfaces.size(), input.obstacles.size(), problem));
        // Emptying the lists keeps the same error from being logged again on the next frame.
        _queuedTiles.clear();
        _stagedTiles.clear();
        return;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    size_t next = 0;
    while (next < _queuedTiles.size()) {
        const NavTile tile = _queuedTiles[next++];
        NavBuildResult built = BuildNavTile(input, _settings, tile);
        ++_tilesBuilt;
        if (built.error.empty()) {
            // A tile that fails is not staged but still leaves the queue, so it is tried again
            // only when a later change queues it.
            _stagedTiles.push_back({tile, std::move(built.data)});
        } else {
            _log.Error(fmt::format("navigation: building tile ({}, {}) of the mesh: {}; the previous tile stays",
                                   tile.x, tile.z, built.error));
        }
        // Tested after a tile is built, which guarantees one per call and lets the time run over
        // by part of a tile. With a budget of 0.002 s and tiles of 0.0015 s, the second still
        // starts and the loop stops at 0.003 s.
        const bool spent = tileLimit > 0 ? next >= static_cast<size_t>(tileLimit)
                                         : std::chrono::duration<double>(Clock::now() - start).count() >= budget;
        if (spent) break;
    }
    _queuedTiles.erase(_queuedTiles.begin(), _queuedTiles.begin() + static_cast<std::ptrdiff_t>(next));
    // While tiles are still queued, the built ones stay staged for a later call.
    if (_queuedTiles.empty()) PutStagedTiles();
}

void NavSystem::PutStagedTiles()
{
    std::string problem;
    for (StagedTile& staged : _stagedTiles) {
        if (!_detour->ReplaceTile(staged.tile, staged.data, problem)) {
            _log.Error(fmt::format("navigation: {}; that tile is left empty", problem));
        }
    }
    _stagedTiles.clear();
    _detour->Survey();
    if (_detour->polygonCount == 0) {
        if (!_surfaces.empty()) {
            _log.Warning(fmt::format("navigation: nothing is walkable: obstacles cover the {} surfaces, or they are "
                                     "too small for an agent of radius {} m; there is no mesh",
                                     _surfaces.size(), _settings.agentRadius));
        }
        // With _detour gone, the next surface or obstacle change leads to a full build through
        // QueueArea or QueueMoved.
        DropMesh();
        return;
    }
    // Needs the new tiles in place, since it finds affected agents by references that are no
    // longer valid.
    MendAgents();
}

void NavSystem::MendAgents()
{
    const dtNavMesh& mesh = *_detour->mesh;
    for (NavMeshAgent* agent : _agents) {
        NavMeshAgent::State& state = agent->_state;
        if (state.crowdSlot < 0) continue; // placed by the next Update
        dtCrowdAgent& crowdAgent = *_detour->crowd->getEditableAgent(state.crowdSlot);
        const dtPolyRef* path = crowdAgent.corridor.getPath();
        // A Detour polygon reference carries its tile's salt, which changes when the tile is
        // removed, so a path through a replaced tile shows up as invalid even where the floor
        // looks the same. The extra test of the first polygon catches an empty corridor: any_of
        // finds nothing there, but getFirstPoly gives 0, which is never valid.
        const bool touched = std::any_of(path, path + crowdAgent.corridor.getPathCount(),
                                         [&](dtPolyRef ref) { return !mesh.isValidPolyRef(ref); }) ||
                             !mesh.isValidPolyRef(crowdAgent.corridor.getFirstPoly());
        if (!touched) {
            // The way may have opened for one that fell short.
            if (state.travel == NavMeshAgent::Travel::Blocked || state.partial) Resume(*agent);
            continue;
        }
        glm::vec3 at;
        dtPolyRef ref = 0;
        if (!_detour->Nearest(ToVec(crowdAgent.npos), _settings.placementDistance, at, &ref)) {
            // No walkable point lies within placementDistance, so the agent leaves the crowd; a
            // trip under way is kept as Blocked.
            TakeOut(*agent);
            if (state.travel != NavMeshAgent::Travel::None) state.travel = NavMeshAgent::Travel::Blocked;
            continue;
        }
        // The corridor shrinks to the single polygon under the agent, and the cached boundary goes
        // too, as both may refer to removed polygons. The position is set to the same point, so
        // that corridor and agent agree. The velocity is left alone.
        crowdAgent.corridor.reset(ref, &at.x);
        crowdAgent.boundary.reset();
        crowdAgent.state = DT_CROWDAGENT_STATE_WALKING;
        dtVcopy(crowdAgent.npos, &at.x);
        if (state.travel == NavMeshAgent::Travel::Walking || state.travel == NavMeshAgent::Travel::Blocked) {
            Resume(*agent);
        } else {
            // An agent without a trip to resume drops its move target, which could still name a
            // polygon that is gone.
            _detour->crowd->resetMoveTarget(state.crowdSlot);
        }
    }
}

} // namespace platform
