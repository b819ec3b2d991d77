#include "nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numbers>
#include <string>

#include "core/SceneObject.h"
#include "log/Log.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshBuild.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshSurface.h"

namespace platform {

namespace {

constexpr int kMaxPathPolygons = 255;   // a crowd corridor holds fewer than 256
constexpr int kQueryNodes = 2048;       // search nodes of a path query
constexpr float kArrivalSnap = 0.02f;   // metres: this near its end, an agent steps onto it
constexpr float kTurnMinSpeed = 0.05f;  // metres per second: slower, an agent keeps its heading
constexpr float kSeparationPush = 2.0f;  // metres per second: the most a neighbour pushes an agent
constexpr float kSeparationShare = 0.5f; // of the agent's speed: and no more than this
constexpr float kFarthest = 1.0e5f;     // metres: no search reaches farther (Detour's grid maths)
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

glm::vec3 ToVec(const float* v)
{
    return {v[0], v[1], v[2]};
}

// `value` when it is a number at least `low`; otherwise `low`.
float AtLeast(float value, float low)
{
    return std::isfinite(value) && value >= low ? value : low;
}

// A point Detour can search around: finite and within its grid maths.
bool Searchable(glm::vec3 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::fabs(p.x) < kFarthest &&
           std::fabs(p.y) < kFarthest && std::fabs(p.z) < kFarthest;
}

template <size_t N>
bool AllFinite(const std::array<glm::vec3, N>& points)
{
    return std::all_of(points.begin(), points.end(), [](glm::vec3 p) { return Searchable(p); });
}

float YawOf(const glm::quat& rotation)
{
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f) return std::atan2(forward.x, forward.z);
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(-right.z, right.x);
}

// The crowd's parameters for the agent.
//
// Separation adds to the agent's wanted velocity a push away from each neighbour within the
// query range, of up to separationWeight metres per second whatever the agent's own speed, and
// whether the neighbour moves or not. Two limits keep that push from holding a walk up for ever:
// - on the way it is at most half the agent's speed, so a neighbour standing ahead slows the
//   agent but never stops it;
// - on its final approach it is off: there the crowd slows the agent to nothing at the end of its
//   path, so any push at all, from someone standing a little beyond the end (the next in a
//   queue), would stop it short, at rest.
// The crowd's collision handling still keeps agents from walking into each other there.
//
// Avoidance is off on the final approach as well, so the agent steers straight for the end of its
// path: avoidance keeps an agent its radius off the mesh's edges, so an end on an edge (a target
// off the mesh, a way that stops short) would never be reached.
dtCrowdAgentParams CrowdParamsOf(const NavMeshAgent& agent, bool finalApproach)
{
    dtCrowdAgentParams p{};
    p.radius = AtLeast(agent.radius, 0.0f);
    p.height = AtLeast(agent.height, 0.01f);
    p.maxAcceleration = AtLeast(agent.acceleration, 0.0f);
    p.maxSpeed = agent.IsStopped() ? 0.0f : AtLeast(agent.speed, 0.0f);
    const float reach = std::max(p.radius, 0.1f);
    p.collisionQueryRange = reach * 12.0f;
    p.pathOptimizationRange = reach * 30.0f;
    p.separationWeight = std::min(kSeparationPush, kSeparationShare * p.maxSpeed);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (!finalApproach) p.updateFlags |= DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Keeps the truly nearest point over every polygon the search box touches: Detour's own nearest
// search ranks a point above a polygon by height less the climb, not by distance.
class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, const float* point) : _query(query), _point(point) {}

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
    float Distance() const { return std::sqrt(_bestSquared); }
    glm::vec3 Point() const { return ToVec(_bestPoint); }
    dtPolyRef Ref() const { return _best; }

private:
    const dtNavMeshQuery& _query;
    const float* _point;
    float _bestSquared = std::numeric_limits<float>::max();
    dtPolyRef _best = 0;
    float _bestPoint[3] = {0.0f, 0.0f, 0.0f};
};

// The search box around `point`, cut to the mesh's bounds: Detour walks its tile grid over the
// whole box. False when the box misses the mesh.
bool SearchBox(glm::vec3 point, float reach, glm::vec3 low, glm::vec3 high, glm::vec3& centre, glm::vec3& extents)
{
    const glm::vec3 from = glm::max(point - glm::vec3(reach), low);
    const glm::vec3 to = glm::min(point + glm::vec3(reach), high);
    if (from.x > to.x || from.y > to.y || from.z > to.z) return false;
    centre = (from + to) * 0.5f;
    extents = (to - from) * 0.5f;
    return true;
}

bool NearestWalkable(const dtNavMeshQuery& query, const dtQueryFilter& filter, glm::vec3 low, glm::vec3 high,
                     glm::vec3 point, float maxDistance, glm::vec3& hit, dtPolyRef* ref = nullptr)
{
    if (!(maxDistance >= 0.0f) || !Searchable(point)) return false;
    glm::vec3 centre;
    glm::vec3 extents;
    if (!SearchBox(point, std::min(maxDistance, kFarthest), low, high, centre, extents)) return false;
    NearestPolygon nearest(query, &point.x);
    if (dtStatusFailed(query.queryPolygons(&centre.x, &extents.x, &filter, &nearest))) return false;
    // The search is a box: a point in its corner may still be too far.
    if (!nearest.Found() || nearest.Distance() > maxDistance) return false;
    hit = nearest.Point();
    if (ref) *ref = nearest.Ref();
    return true;
}

bool EndsAtNextCorners(const dtCrowdAgent& agent)
{
    return agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

// Metres from the path's end where an agent heads straight for it: about where the crowd starts
// slowing it for the end, and no nearer than a metre, where an edge ahead would slow it.
float FinalApproach(const NavMeshAgent& agent)
{
    return std::max(2.0f * AtLeast(agent.radius, 0.0f), 1.0f);
}

// Metres from `from` through `count` points (x, y, z each) in turn; `from` ends at the last.
float LengthThrough(glm::vec3& from, const float* points, int count)
{
    float length = 0.0f;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 point = ToVec(&points[static_cast<size_t>(i) * 3]);
        length += glm::distance(from, point);
        from = point;
    }
    return length;
}

// Along the crowd's next corners, then straight on to the path's end.
float RemainingAlongCorners(const dtCrowdAgent& agent)
{
    glm::vec3 from = ToVec(agent.npos);
    float distance = LengthThrough(from, agent.cornerVerts, agent.ncorners);
    const bool endsThere = agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!endsThere) distance += glm::distance(from, ToVec(agent.corridor.getTarget()));
    return distance;
}

struct MeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

} // namespace

// --- Detour objects ---------------------------------------------------------------------------

struct NavSystem::Detour {
    // Declared so that they go crowd first, then query, then mesh.
    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, MeshFree> query;
    std::unique_ptr<dtCrowd, MeshFree> crowd;
    dtQueryFilter filter; // every flag, every area type
    int polygonCount = 0;
    glm::vec3 low{0.0f};  // the mesh's bounds
    glm::vec3 high{0.0f};
    std::array<dtPolyRef, kMaxPathPolygons> path{};
    std::array<float, (kMaxPathPolygons + 2) * 3> straight{};

    // The mesh of `built`, its query and an empty crowd; null with `problem` saying what failed.
    static std::unique_ptr<Detour> Create(NavBuildResult& built, const NavSettings& settings, std::string& problem)
    {
        auto d = std::make_unique<Detour>();
        d->mesh.reset(dtAllocNavMesh());
        if (!d->mesh) {
            problem = "no memory for the navigation mesh";
            return nullptr;
        }
        const int size = built.data.Size();
        unsigned char* data = built.data.Release();
        if (dtStatusFailed(d->mesh->init(data, size, DT_TILE_FREE_DATA))) {
            dtFree(data); // a mesh that refuses the data does not take it
            problem = "the navigation mesh refused the built data";
            return nullptr;
        }
        d->query.reset(dtAllocNavMeshQuery());
        if (!d->query || dtStatusFailed(d->query->init(d->mesh.get(), kQueryNodes))) {
            problem = "setting up the path search failed";
            return nullptr;
        }
        d->crowd.reset(dtAllocCrowd());
        const int maxAgents = std::max(settings.maxAgents, 1);
        const float maxRadius = AtLeast(settings.maxAgentRadius, 0.01f);
        if (!d->crowd || !d->crowd->init(maxAgents, maxRadius, d->mesh.get())) {
            problem = fmt::format("setting up the crowd of {} agents failed", maxAgents);
            return nullptr;
        }
        // Medium-quality avoidance: smooth enough for a zoo's crowd at a cost a phone carries.
        dtObstacleAvoidanceParams avoidance = *d->crowd->getObstacleAvoidanceParams(0);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 2;
        d->crowd->setObstacleAvoidanceParams(0, &avoidance);
        d->polygonCount = built.polygonCount;
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(*d->mesh).getTile(0);
        d->low = ToVec(tile->header->bmin);
        d->high = ToVec(tile->header->bmax);
        return d;
    }

    bool Nearest(glm::vec3 point, float maxDistance, glm::vec3& hit, dtPolyRef* ref = nullptr) const
    {
        return NearestWalkable(*query, filter, low, high, point, maxDistance, hit, ref);
    }
};

NavSystem::NavSystem(Log& log) : _log(log) {}

NavSystem::~NavSystem() = default;

void NavSystem::SetSettings(const NavSettings& settings)
{
    _settings = settings;
    _dirty = true;
}

bool NavSystem::HasMesh() const
{
    return _detour != nullptr;
}

int NavSystem::PolygonCount() const
{
    return _detour ? _detour->polygonCount : 0;
}

dtNavMesh* NavSystem::DetourMesh() const
{
    return _detour ? _detour->mesh.get() : nullptr;
}

dtCrowd* NavSystem::DetourCrowd() const
{
    return _detour ? _detour->crowd.get() : nullptr;
}

int NavSystem::CrowdSlot(const NavMeshAgent& agent) const
{
    return agent._state.crowdSlot;
}

// --- Building ---------------------------------------------------------------------------------

bool NavSystem::Rebuild()
{
    _dirty = false;
    NavBuildInput input;
    for (const NavMeshSurface* surface : _surfaces) {
        const auto corners = surface->WorldCorners();
        const glm::vec2 size = surface->size;
        if (!(size.x > 0.0f && size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
            !AllFinite(corners)) {
            const glm::vec3 at = surface->Owner().Position();
            _log.Warning(fmt::format("navigation: surface {} is {} x {} m at ({}, {}, {}); it is left out of the mesh",
                                     surface->Owner().Path(), size.x, size.y, at.x, at.y, at.z));
            continue;
        }
        int area = surface->areaType;
        if (area < 0 || area > kNavMaxAreaType) {
            const int used = std::clamp(area, 0, kNavMaxAreaType);
            _log.Warning(fmt::format("navigation: surface {} has area type {}, outside 0 to {}; {} is used",
                                     surface->Owner().Path(), area, kNavMaxAreaType, used));
            area = used;
        }
        input.surfaces.push_back({corners, area});
    }
    for (const NavMeshObstacle* obstacle : _obstacles) {
        const auto corners = obstacle->WorldCorners();
        if (!AllFinite(corners)) {
            _log.Warning(fmt::format("navigation: obstacle {} has no finite place or size; it is left out of the mesh",
                                     obstacle->Owner().Path()));
            continue;
        }
        input.obstacles.push_back({corners});
    }

    NavBuildResult built = BuildNavMeshData(input, _settings);
    const char* fallback = _detour ? "the previous mesh stays" : "there is no mesh";
    if (!built.error.empty()) {
        _log.Error(fmt::format("navigation: building the mesh from {} surfaces and {} obstacles: {}; {}",
                               input.surfaces.size(), input.obstacles.size(), built.error, fallback));
        return HasMesh();
    }
    if (built.data.IsEmpty()) {
        if (!input.surfaces.empty()) {
            _log.Warning(fmt::format("navigation: nothing is walkable: obstacles cover the {} surfaces, or they are "
                                     "too small for an agent of radius {} m; there is no mesh",
                                     input.surfaces.size(), _settings.agentRadius));
        }
        for (NavMeshAgent* agent : _agents) {
            NavMeshAgent::State& state = agent->_state;
            state.crowdSlot = -1;
            state.travel = NavMeshAgent::Travel::None;
            state.velocity = glm::vec3(0.0f);
        }
        _detour.reset();
        return false;
    }
    std::string problem;
    std::unique_ptr<Detour> next = Detour::Create(built, _settings, problem);
    if (!next) {
        _log.Error(fmt::format("navigation: {}; {}", problem, fallback));
        return HasMesh();
    }

    // Agents move over to the new mesh from where they stand, keeping their velocity.
    std::vector<glm::vec3> from(_agents.size());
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
            if (state.travel != NavMeshAgent::Travel::None) state.travel = NavMeshAgent::Travel::Blocked;
            continue;
        }
        dtCrowdAgent* crowdAgent = _detour->crowd->getEditableAgent(state.crowdSlot);
        dtVcopy(crowdAgent->vel, &velocity.x);
        state.velocity = velocity;
        Resume(agent);
    }
    return true;
}

void NavSystem::Resume(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    if (state.travel != NavMeshAgent::Travel::Walking && state.travel != NavMeshAgent::Travel::Blocked) return;
    // The way may have closed or opened: plan again, or wait for the next rebuild.
    if (PlanPath(agent, state.destination)) SettleArrival(agent, 0.0f);
    else state.travel = NavMeshAgent::Travel::Blocked;
}

void NavSystem::EnsureBuilt()
{
    if (_dirty) Rebuild();
}

// --- Queries ----------------------------------------------------------------------------------

bool NavSystem::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit)
{
    EnsureBuilt();
    return _detour && _detour->Nearest(point, maxDistance, hit);
}

// --- Registration -----------------------------------------------------------------------------

void NavSystem::AddSurface(NavMeshSurface& surface)
{
    _surfaces.push_back(&surface);
    _dirty = true;
}

void NavSystem::RemoveSurface(NavMeshSurface& surface)
{
    std::erase(_surfaces, &surface);
    _dirty = true;
}

void NavSystem::AddObstacle(NavMeshObstacle& obstacle)
{
    _obstacles.push_back(&obstacle);
    _dirty = true;
}

void NavSystem::RemoveObstacle(NavMeshObstacle& obstacle)
{
    std::erase(_obstacles, &obstacle);
    _dirty = true;
}

void NavSystem::AddAgent(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    state.registered = true;
    ForgetDestination(agent);
    _agents.push_back(&agent);
    // A dirty mesh is about to change: the agent is placed when it is rebuilt.
    if (!_dirty && _detour) Place(agent, agent.Owner().Position());
}

void NavSystem::RemoveAgent(NavMeshAgent& agent)
{
    TakeOut(agent);
    NavMeshAgent::State& state = agent._state;
    state.registered = false;
    state.placementWarned = false;
    ForgetDestination(agent);
    std::erase(_agents, &agent);
}

// --- Agents -----------------------------------------------------------------------------------

bool NavSystem::Place(NavMeshAgent& agent, glm::vec3 near)
{
    NavMeshAgent::State& state = agent._state;
    glm::vec3 at;
    if (!_detour->Nearest(near, _settings.placementDistance, at)) {
        if (!state.placementWarned) {
            _log.Warning(fmt::format("navigation: agent {} at ({:.2f}, {:.2f}, {:.2f}) is more than {} m from the "
                                     "walkable area; it stays put until it is nearer",
                                     agent.Owner().Path(), near.x, near.y, near.z, _settings.placementDistance));
        }
        state.placementWarned = true;
        return false;
    }
    state.finalApproach = false;
    const dtCrowdAgentParams params = CrowdParamsOf(agent, false);
    const int slot = _detour->crowd->addAgent(&at.x, &params);
    if (slot < 0) {
        if (!state.placementWarned) {
            _log.Warning(fmt::format("navigation: the crowd is full ({} agents, NavSettings::maxAgents); agent {} "
                                     "stays put",
                                     _detour->crowd->getAgentCount(), agent.Owner().Path()));
        }
        state.placementWarned = true;
        return false;
    }
    state.crowdSlot = slot;
    state.placementWarned = false;
    state.pushed = {params.maxSpeed, params.maxAcceleration, params.radius, params.height, params.updateFlags};
    state.velocity = glm::vec3(0.0f);
    state.position = ToVec(_detour->crowd->getAgent(slot)->npos);
    state.yaw = YawOf(agent.Owner().Rotation());
    agent.Owner().SetPosition(state.position);
    return true;
}

void NavSystem::TakeOut(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    if (state.crowdSlot >= 0 && _detour) _detour->crowd->removeAgent(state.crowdSlot);
    state.crowdSlot = -1;
    state.velocity = glm::vec3(0.0f);
}

bool NavSystem::SetDestination(NavMeshAgent& agent, glm::vec3 target)
{
    NavMeshAgent::State& state = agent._state;
    if (!state.registered) return false;
    EnsureBuilt();
    if (!_detour) return false;
    if (state.crowdSlot < 0 && !Place(agent, agent.Owner().Position())) return false;
    glm::vec3 destination;
    if (!_detour->Nearest(target, _settings.destinationDistance, destination)) {
        return false;
    }
    if (!PlanPath(agent, destination)) return false;
    SettleArrival(agent, 0.0f);
    return true;
}

bool NavSystem::PlanPath(NavMeshAgent& agent, glm::vec3 destination)
{
    Detour& d = *_detour;
    NavMeshAgent::State& state = agent._state;
    glm::vec3 goal;
    dtPolyRef goalRef = 0;
    if (!d.Nearest(destination, _settings.destinationDistance, goal, &goalRef)) return false;
    dtCrowdAgent* crowdAgent = d.crowd->getEditableAgent(state.crowdSlot);
    const dtPolyRef start = crowdAgent->corridor.getFirstPoly();
    if (start == 0) return false;
    int count = 0;
    const dtStatus found = d.query->findPath(start, goalRef, crowdAgent->npos, &goal.x, &d.filter, d.path.data(),
                                             &count, kMaxPathPolygons);
    if (dtStatusFailed(found) || count == 0) return false;
    glm::vec3 end = goal;
    const bool reachesGoal = d.path[static_cast<size_t>(count - 1)] == goalRef;
    if (!reachesGoal &&
        dtStatusFailed(d.query->closestPointOnPoly(d.path[static_cast<size_t>(count - 1)], &goal.x, &end.x, nullptr))) {
        return false;
    }

    // Hand the whole way to the crowd, as its own path search would on finishing.
    crowdAgent->corridor.setCorridor(&end.x, d.path.data(), count);
    crowdAgent->boundary.reset();
    crowdAgent->partial = !reachesGoal;
    crowdAgent->targetRef = goalRef;
    dtVcopy(crowdAgent->targetPos, &goal.x);
    crowdAgent->targetPathqRef = DT_PATHQ_INVALID;
    crowdAgent->targetReplan = false;
    crowdAgent->targetReplanTime = 0.0f;
    crowdAgent->targetState = DT_CROWDAGENT_TARGET_VALID;

    state.travel = NavMeshAgent::Travel::Walking;
    state.destination = destination;
    state.partial = !reachesGoal || glm::distance(goal, destination) > kArrivalSnap;
    int points = 0;
    d.query->findStraightPath(crowdAgent->npos, &end.x, d.path.data(), count, d.straight.data(), nullptr, nullptr,
                              &points, kMaxPathPolygons + 2);
    glm::vec3 from = ToVec(crowdAgent->npos);
    const float length = LengthThrough(from, d.straight.data(), points);
    state.remaining = length + glm::distance(from, end); // the rest, should the corners not all fit
    state.finalApproach = state.remaining <= FinalApproach(agent);
    return true;
}

void NavSystem::SettleArrival(NavMeshAgent& agent, float seconds)
{
    NavMeshAgent::State& state = agent._state;
    if (state.travel != NavMeshAgent::Travel::Walking) return;
    const float stopping = AtLeast(agent.stoppingDistance, 0.0f);
    if (state.remaining > stopping && state.remaining > kArrivalSnap) return;
    dtCrowd& crowd = *_detour->crowd;
    dtCrowdAgent* crowdAgent = crowd.getEditableAgent(state.crowdSlot);
    if (state.remaining > stopping) {
        // A hair from the end: step onto it rather than creep up on it for a second, when that
        // keeps this frame's step within the agent's speed.
        const glm::vec3 end = ToVec(crowdAgent->corridor.getTarget());
        if (glm::distance(state.position, end) > AtLeast(agent.speed, 0.0f) * seconds) return;
        crowdAgent->corridor.reset(crowdAgent->corridor.getLastPoly(), &end.x);
        dtVcopy(crowdAgent->npos, &end.x);
        state.remaining = 0.0f;
    }
    if (state.partial) {
        // The nearest reachable point, as far as this path went: plan again from here, and walk
        // on only when that gets farther (a way too long for one path goes on in pieces).
        const glm::vec3 end = ToVec(crowdAgent->corridor.getTarget());
        const float remaining = state.remaining;
        if (PlanPath(agent, state.destination) &&
            glm::distance(ToVec(crowdAgent->corridor.getTarget()), end) > kArrivalSnap) {
            return;
        }
        state.remaining = remaining;
        state.partial = true;
    }
    HaltInCrowd(agent);
    state.travel = state.partial ? NavMeshAgent::Travel::Blocked : NavMeshAgent::Travel::Arrived;
}

void NavSystem::ResetPath(NavMeshAgent& agent)
{
    HaltInCrowd(agent);
    ForgetDestination(agent);
}

void NavSystem::HaltInCrowd(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    if (state.crowdSlot >= 0 && _detour) {
        dtCrowdAgent* crowdAgent = _detour->crowd->getEditableAgent(state.crowdSlot);
        _detour->crowd->resetMoveTarget(state.crowdSlot);
        dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
        dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
        dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
        crowdAgent->desiredSpeed = 0.0f;
    }
    state.velocity = glm::vec3(0.0f);
}

void NavSystem::ForgetDestination(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    state.travel = NavMeshAgent::Travel::None;
    state.partial = false;
    state.remaining = 0.0f;
}

bool NavSystem::Warp(NavMeshAgent& agent, glm::vec3 position)
{
    NavMeshAgent::State& state = agent._state;
    if (!state.registered) return false;
    EnsureBuilt();
    if (!_detour) return false;
    glm::vec3 at;
    if (!_detour->Nearest(position, _settings.placementDistance, at)) return false;
    TakeOut(agent);
    ForgetDestination(agent);
    return Place(agent, at);
}

// --- The frame --------------------------------------------------------------------------------

void NavSystem::Update(float seconds)
{
    if (_dirty) Rebuild();
    if (!_detour) return;
    for (NavMeshAgent* agent : _agents) {
        if (agent->_state.crowdSlot < 0 && Place(*agent, agent->Owner().Position())) Resume(*agent);
    }
    if (!(seconds > 0.0f)) return;
    for (NavMeshAgent* agent : _agents) {
        if (agent->_state.crowdSlot >= 0) PushParameters(*agent);
    }
    _detour->crowd->update(seconds, nullptr);
    for (NavMeshAgent* agent : _agents) {
        if (agent->_state.crowdSlot >= 0) Follow(*agent, seconds);
    }
}

void NavSystem::PushParameters(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    const dtCrowdAgentParams params = CrowdParamsOf(agent, state.finalApproach);
    const NavMeshAgent::CrowdParameters wanted{params.maxSpeed, params.maxAcceleration, params.radius, params.height,
                                               params.updateFlags};
    if (wanted == state.pushed) return;
    _detour->crowd->updateAgentParameters(state.crowdSlot, &params);
    state.pushed = wanted;
}

void NavSystem::Follow(NavMeshAgent& agent, float seconds)
{
    NavMeshAgent::State& state = agent._state;
    const dtCrowdAgent& crowdAgent = *_detour->crowd->getAgent(state.crowdSlot);
    if (state.travel == NavMeshAgent::Travel::Walking) {
        if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID) {
            state.remaining = RemainingAlongCorners(crowdAgent);
            state.finalApproach = EndsAtNextCorners(crowdAgent) && state.remaining <= FinalApproach(agent);
            SettleArrival(agent, seconds);
        } else if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            // The crowd's own re-plan found no way: wait for the next rebuild.
            state.partial = true;
            state.travel = NavMeshAgent::Travel::Blocked;
            _detour->crowd->resetMoveTarget(state.crowdSlot);
        }
    }
    state.velocity = ToVec(crowdAgent.vel);
    WriteBack(agent, seconds);
}

void NavSystem::WriteBack(NavMeshAgent& agent, float seconds)
{
    NavMeshAgent::State& state = agent._state;
    SceneObject& owner = agent.Owner();
    const glm::vec3 position = ToVec(_detour->crowd->getAgent(state.crowdSlot)->npos);
    if (position != state.position) {
        owner.SetPosition(position);
        state.position = position;
    }
    const float turnRate = AtLeast(agent.angularSpeed, 0.0f);
    const glm::vec2 heading(state.velocity.x, state.velocity.z);
    if (turnRate <= 0.0f || glm::dot(heading, heading) <= kTurnMinSpeed * kTurnMinSpeed) return;
    const float turn = std::remainder(std::atan2(heading.x, heading.y) - state.yaw, kTwoPi);
    if (turn == 0.0f) return;
    const float step = glm::radians(turnRate) * seconds;
    state.yaw = std::remainder(state.yaw + std::clamp(turn, -step, step), kTwoPi);
    owner.SetRotation(glm::angleAxis(state.yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace platform
