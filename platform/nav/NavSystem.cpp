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
#include "nav/NavDetour.h"
#include "nav/NavMeshBuild.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshSurface.h"

namespace platform {

namespace {

constexpr float kArrivalSnap = 0.02f;   // metres: this near its end, an agent steps onto it
constexpr float kTurnMinSpeed = 0.05f;  // metres per second: slower, an agent keeps its heading
constexpr float kSeparationPush = 2.0f;  // metres per second: the most a neighbour pushes an agent
constexpr float kSeparationShare = 0.5f; // of the agent's speed: and no more than this
constexpr float kStuckAfter = 1.0f;     // seconds crawling beside someone before an agent pushes through
constexpr float kCrawlShare = 0.1f;     // of its speed: slower, an agent crawls
constexpr float kFreeShare = 0.5f;      // of its speed: faster again, it is free
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// `value` when it is a number at least `low`; otherwise `low`.
float AtLeast(float value, float low)
{
    // NaN and infinity both give `low`, so an infinite speed counts as 0.
    return std::isfinite(value) && value >= low ? value : low;
}

// Heading about +y, 0 facing +z: a quarter turn that takes +z to +x gives pi / 2. When the object
// faces straight up or down, its right side gives the heading instead.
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
//
// Both are off too for an agent stuck crawling beside another (two meeting head-on at a corner
// each steer aside into the other for ever): it steers straight on, and the crowd's collision
// handling slides the two past each other.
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

// The crowd holds only the next few corners. The last one carries the end flag once the path's end
// is among them; no corners at all counts as being there.
bool EndsAtNextCorners(const dtCrowdAgent& agent)
{
    return agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

// Metres from the path's end where an agent heads straight for it: about where the crowd starts
// slowing it for the end, and no nearer than a metre, where an edge ahead would slow it.
float FinalApproach(const NavMeshAgent& agent)
{
    // A radius of 0.3 m gives 0.6 and so 1 m; a radius of 0.8 m gives 1.6 m.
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
    // On a straight line with corners 3 and 5 m ahead and the end at 9 m, this adds 3 + 2 + 4 = 9.
    // When the way bends beyond the known corners the result is shorter than the walk, until the
    // end is among them.
    glm::vec3 from = ToVec(agent.npos);
    float distance = LengthThrough(from, agent.cornerVerts, agent.ncorners);
    const bool endsThere = agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!endsThere) distance += glm::distance(from, ToVec(agent.corridor.getTarget()));
    return distance;
}

} // namespace

NavSystem::NavSystem(Log& log, const NavSettings& settings) : _log(log), _settings(settings) {}

// Stands here because Detour is a complete type only in this file, and destroying it needs that.
NavSystem::~NavSystem() = default;

// Tells what exists now and builds nothing, so it can be false while a first build is still due.
bool NavSystem::HasMesh() const
{
    return _detour != nullptr;
}

int NavSystem::PolygonCount() const
{
    return _detour ? _detour->polygonCount : 0;
}

// Good until the next rebuild, which replaces mesh and crowd together.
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

// --- Agents after the mesh changed ---------------------------------------------------------

void NavSystem::Resume(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    // Agents that have arrived or have no destination stay where they are.
    if (state.travel != NavMeshAgent::Travel::Walking && state.travel != NavMeshAgent::Travel::Blocked) return;
    // The way may have closed or opened: plan again, or wait for the next rebuild.
    if (PlanPath(agent, state.destination)) SettleArrival(agent, 0.0f);
    else state.travel = NavMeshAgent::Travel::Blocked;
}

// --- Queries ----------------------------------------------------------------------------------

bool NavSystem::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit)
{
    // May run a whole rebuild, and so move agents, before it answers. `hit` is written only on
    // success.
    EnsureBuilt();
    return _detour && _detour->Nearest(point, maxDistance, hit);
}

bool NavSystem::FindPath(glm::vec3 from, glm::vec3 to, float maxDistance, std::vector<glm::vec3>& corners)
{
    corners.clear();
    EnsureBuilt();
    if (!_detour) return false;
    NavDetour& d = *_detour;
    glm::vec3 start, goal;
    dtPolyRef startRef = 0, goalRef = 0;
    if (!d.Nearest(from, maxDistance, start, &startRef) || !d.Nearest(to, maxDistance, goal, &goalRef)) return false;
    int count = 0;
    const dtStatus found =
        d.query->findPath(startRef, goalRef, &start.x, &goal.x, &d.filter, d.path.data(), &count, kNavMaxPathPolygons);
    if (dtStatusFailed(found) || count == 0) return false;
    glm::vec3 end = goal;
    if (d.path[static_cast<size_t>(count - 1)] != goalRef &&
        dtStatusFailed(d.query->closestPointOnPoly(d.path[static_cast<size_t>(count - 1)], &goal.x, &end.x, nullptr))) {
        return false;
    }
    int points = 0;
    if (dtStatusFailed(d.query->findStraightPath(&start.x, &end.x, d.path.data(), count, d.straight.data(), nullptr,
                                                 nullptr, &points, kNavMaxPathPolygons + 2))) {
        return false;
    }
    for (int i = 0; i < points; ++i) corners.push_back(ToVec(&d.straight[static_cast<size_t>(i) * 3]));
    return !corners.empty();
}

// --- Registration -----------------------------------------------------------------------------

void NavSystem::AddAgent(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    state.registered = true;
    ForgetDestination(agent);
    _agents.push_back(&agent);
    // A dirty mesh is about to change: the agent is placed when it is rebuilt.
    if (!_fullBuild && _detour) Place(agent, agent.Owner().Position());
}

void NavSystem::RemoveAgent(NavMeshAgent& agent)
{
    // The slot must go back to the crowd while its number is still known.
    TakeOut(agent);
    NavMeshAgent::State& state = agent._state;
    state.registered = false;
    // Switched on again in a bad place, the agent warns once more.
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
    state.crawling = 0.0f;
    const dtCrowdAgentParams params = CrowdParamsOf(agent, false);
    if (2 * (_detour->crowdAgents + 1) > _detour->crowdCapacity) GrowCrowd();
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
    ++_detour->crowdAgents;
    state.crowdSlot = slot;
    state.placementWarned = false;
    state.pushed = {params.maxSpeed, params.maxAcceleration, params.radius, params.height, params.updateFlags};
    state.velocity = glm::vec3(0.0f);
    state.position = ToVec(_detour->crowd->getAgent(slot)->npos);
    state.yaw = YawOf(agent.Owner().Rotation());
    agent.Owner().SetPosition(state.position);
    return true;
}

bool NavSystem::GrowCrowd()
{
    // Slots are handed out again in the larger crowd: each agent hears its new one.
    std::vector<NavMeshAgent*> bySlot(static_cast<size_t>(_detour->crowd->getAgentCount()), nullptr);
    for (NavMeshAgent* agent : _agents) {
        if (agent->_state.crowdSlot >= 0) bySlot[static_cast<size_t>(agent->_state.crowdSlot)] = agent;
    }
    return _detour->GrowCrowd(_settings, [&](int from, int to) {
        if (NavMeshAgent* agent = bySlot[static_cast<size_t>(from)]) agent->_state.crowdSlot = to;
    });
}

void NavSystem::TakeOut(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    if (state.crowdSlot >= 0 && _detour) {
        _detour->crowd->removeAgent(state.crowdSlot);
        --_detour->crowdAgents;
    }
    state.crowdSlot = -1;
    state.velocity = glm::vec3(0.0f);
}

bool NavSystem::SetDestination(NavMeshAgent& agent, glm::vec3 target)
{
    NavMeshAgent::State& state = agent._state;
    if (!state.registered) return false;
    EnsureBuilt();
    if (!_detour) return false;
    // An agent still waiting for a place gets its try now and not at the next Update.
    if (state.crowdSlot < 0 && !Place(agent, agent.Owner().Position())) return false;
    glm::vec3 destination;
    if (!_detour->Nearest(target, _settings.destinationDistance, destination)) {
        return false;
    }
    // PlanPath changes nothing when it fails, so the old path goes on.
    if (!PlanPath(agent, destination)) return false;
    // An agent already within its stopping distance arrives in this very call. With 0 seconds it
    // can't be moved onto the end.
    SettleArrival(agent, 0.0f);
    return true;
}

bool NavSystem::PlanPath(NavMeshAgent& agent, glm::vec3 destination)
{
    NavDetour& d = *_detour;
    NavMeshAgent::State& state = agent._state;
    glm::vec3 goal;
    dtPolyRef goalRef = 0;
    if (!d.Nearest(destination, _settings.destinationDistance, goal, &goalRef)) return false;
    dtCrowdAgent* crowdAgent = d.crowd->getEditableAgent(state.crowdSlot);
    const dtPolyRef start = crowdAgent->corridor.getFirstPoly();
    if (start == 0) return false;
    int count = 0;
    const dtStatus found = d.query->findPath(start, goalRef, crowdAgent->npos, &goal.x, &d.filter, d.path.data(),
                                             &count, kNavMaxPathPolygons);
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
                              &points, kNavMaxPathPolygons + 2);
    glm::vec3 from = ToVec(crowdAgent->npos);
    const float length = LengthThrough(from, d.straight.data(), points);
    state.remaining = length + glm::distance(from, end); // the rest, should the corners not all fit
    state.finalApproach = state.remaining <= FinalApproach(agent);
    return true;
}

void NavSystem::SettleArrival(NavMeshAgent& agent, float seconds)
{
    // Does nothing unless the agent is walking. `seconds` is the frame's length, or 0 outside the
    // frame's step.
    NavMeshAgent::State& state = agent._state;
    if (state.travel != NavMeshAgent::Travel::Walking) return;
    const float stopping = AtLeast(agent.stoppingDistance, 0.0f);
    // With a stopping distance of 0 and 0.015 m left the agent goes on to the step below; with 0.5
    // and 0.4 it stops where it is.
    if (state.remaining > stopping && state.remaining > kArrivalSnap) return;
    dtCrowd& crowd = *_detour->crowd;
    dtCrowdAgent* crowdAgent = crowd.getEditableAgent(state.crowdSlot);
    if (state.remaining > stopping) {
        // A hair from the end: step onto it rather than creep up on it for a second, when that
        // keeps this frame's step within the agent's speed.
        const glm::vec3 end = ToVec(crowdAgent->corridor.getTarget());
        // state.position is still where the object was last put, so this measures the whole move
        // of the frame. At 3.5 m/s and 1/60 s the limit is about 0.058 m.
        if (glm::distance(state.position, end) > AtLeast(agent.speed, 0.0f) * seconds) return;
        // Corridor and position must move together, or the crowd would carry on from the old
        // place.
        crowdAgent->corridor.reset(crowdAgent->corridor.getLastPoly(), &end.x);
        dtVcopy(crowdAgent->npos, &end.x);
        state.remaining = 0.0f;
    }
    if (state.partial) {
        // The nearest reachable point, as far as this path went: plan again from here, and walk
        // on only when that gets farther (a way too long for one path goes on in pieces).
        const glm::vec3 end = ToVec(crowdAgent->corridor.getTarget());
        // PlanPath overwrites this and `partial`. Both are put back when the new path gains
        // nothing, and the agent then reports the distance at which it stopped.
        const float remaining = state.remaining;
        // A new end more than 2 cm from the old one is progress, and PlanPath has already set the
        // agent walking. It does not call back here, so there is no loop.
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
    // The agent keeps its slot, so others still walk around it.
    HaltInCrowd(agent);
    ForgetDestination(agent);
}

void NavSystem::HaltInCrowd(NavMeshAgent& agent)
{
    NavMeshAgent::State& state = agent._state;
    if (state.crowdSlot >= 0 && _detour) {
        dtCrowdAgent* crowdAgent = _detour->crowd->getEditableAgent(state.crowdSlot);
        // Dropping the target alone would let the agent glide while it brakes. Clearing the
        // velocities stops it within this frame.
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
    // Changes only the records kept here; the crowd's side is left to HaltInCrowd or TakeOut.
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
    // Tested before anything is touched, so a refused warp leaves the agent walking.
    if (!_detour->Nearest(position, _settings.placementDistance, at)) return false;
    // Leaving and joining again is how an agent is moved; it drops the old path and velocity with
    // the slot.
    TakeOut(agent);
    ForgetDestination(agent);
    return Place(agent, at);
}

// --- The frame --------------------------------------------------------------------------------

void NavSystem::Update(float seconds)
{
    if (IsDirty()) BuildChanges(_settings.rebuildBudget, _settings.rebuildTilesPerFrame);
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
    const dtCrowdAgentParams params = CrowdParamsOf(agent, state.finalApproach || state.crawling > kStuckAfter);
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
    const float speed = glm::length(state.velocity);
    const float top = AtLeast(agent.speed, 0.0f);
    if (state.travel != NavMeshAgent::Travel::Walking || speed >= kFreeShare * top) {
        state.crawling = 0.0f;
    } else if (speed < kCrawlShare * top && crowdAgent.nneis > 0) {
        state.crawling += seconds;
    }
    WriteBack(agent, seconds);
}

void NavSystem::WriteBack(NavMeshAgent& agent, float seconds)
{
    NavMeshAgent::State& state = agent._state;
    SceneObject& owner = agent.Owner();
    const glm::vec3 position = ToVec(_detour->crowd->getAgent(state.crowdSlot)->npos);
    // An agent that stands still does not touch its object.
    if (position != state.position) {
        owner.SetPosition(position);
        state.position = position;
    }
    const float turnRate = AtLeast(agent.angularSpeed, 0.0f);
    const glm::vec2 heading(state.velocity.x, state.velocity.z);
    // A very slow velocity has no steady direction, and following it would make the object twitch.
    // `heading.y` holds the world's z.
    if (turnRate <= 0.0f || glm::dot(heading, heading) <= kTurnMinSpeed * kTurnMinSpeed) return;
    // Brings the difference to the shorter way round: from 170 to -170 degrees is -340, which
    // becomes 20.
    const float turn = std::remainder(std::atan2(heading.x, heading.y) - state.yaw, kTwoPi);
    if (turn == 0.0f) return;
    // 360 degrees per second over 1/60 s allows 6 degrees.
    const float step = glm::radians(turnRate) * seconds;
    state.yaw = std::remainder(state.yaw + std::clamp(turn, -step, step), kTwoPi);
    // Sets a turn about y alone, so a tilt the object had is gone after its first turn.
    owner.SetRotation(glm::angleAxis(state.yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace platform
