#pragma once
// A character that walks on the navigation mesh by itself.
//   NavMeshAgent - walks to a destination along the mesh at its speed, keeps clear of other
//                  agents, stops within its stopping distance and turns to face where it goes
//
// Agents move in the engine's navigation phase (NavSystem::Update, right after Update). While it
// is enabled an agent owns its object's position and rotation: move it with Warp, or disable the
// agent first (a position set directly is overwritten as soon as the agent moves).
//
// On and off. The agent is on while the component is enabled and its object active. Switched off,
// it leaves the crowd, forgets its destination and its object may be moved freely (tweens).
// Switched on, it is placed at the nearest walkable point to where its object is then (within
// NavSettings::placementDistance; farther away it stays put, with one warning, and keeps trying
// each frame). Until the mesh exists it waits, and is placed when the mesh is built.
//
// Walking. SetDestination plans the whole way at once, so a path is never pending. When the
// destination can't be reached the agent walks to the nearest reachable point (IsPathPartial) and
// waits there; a rebuild of the mesh makes it try again. Arrival: in the frame its remaining
// distance along the path falls to stoppingDistance or less the agent stops dead where it is
// (HasArrived, velocity zero), and stays stopped; when that is a hair (2 cm) or less from the
// destination it steps onto the destination itself (when that keeps the frame's step within its
// speed). In its last metre it heads straight for the end of its path, without the crowd's
// avoidance, which would keep it its radius off an edge of the mesh where such ends often lie,
// and without its separation, whose push from someone standing just beyond the end (the next in
// a queue) would stop it short. On the way, separation keeps it off others but never pushes it
// at more than half its speed, so nobody standing ahead can hold it up.
// Changes of speed, acceleration, radius and height reach the crowd at the next frame.

#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/SystemMembership.h"

namespace platform {

class NavSystem;

class NavMeshAgent : public ComponentOf<NavMeshAgent> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<NavMeshAgent>& fields);

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent&) = default; // the configuration; a copy starts off the mesh

    // --- Configuration ---
    float speed = 3.5f;            // metres per second: top speed
    float acceleration = 8.0f;     // metres per second squared: how fast it speeds up and turns
    float angularSpeed = 360.0f;   // degrees per second: how fast the object turns to face its
                                   // velocity; 0 never turns it
    float stoppingDistance = 0.0f; // metres along the path: arrives this near its destination
    float radius = 0.3f;           // metres: how far other agents keep away
    float height = 2.0f;           // metres

    // --- Walking ---
    // Walks to the nearest walkable point to `target` (within NavSettings::destinationDistance).
    // False, with the agent as it was, when it is off, there is no mesh, it is not on the mesh
    // or no walkable point is near the target.
    bool SetDestination(glm::vec3 target);
    // The walkable point it was last sent to; its own position when it has none.
    glm::vec3 Destination() const;
    bool HasPath() const;                   // walking to its destination
    bool PathPending() const { return false; } // paths are planned at once by SetDestination
    bool IsPathPartial() const;             // the destination can't be reached: it goes as near as it can
    bool HasArrived() const;                // stopped within stoppingDistance of its destination
    // Metres along the path to its end (the destination, or the nearest reachable point); after
    // arriving, how far from the destination it stopped; 0 without a destination.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;             // metres per second; zero while off the mesh
    // A stopped agent keeps its path but slows to a stand (at its acceleration) until released.
    bool IsStopped() const { return _state.stopped; }
    void SetStopped(bool stopped) { _state.stopped = stopped; }
    // Forgets the destination and stands still at once.
    void ResetPath();
    // Moves the agent and its object at once to the nearest walkable point to `position` (within
    // NavSettings::placementDistance), forgetting its destination. False, with nothing moved,
    // when it is off, there is no mesh or no walkable point is that near.
    bool Warp(glm::vec3 position);
    bool IsOnNavMesh() const { return _state.crowdSlot >= 0; }

    // Its walk as the navigation system keeps it: position, velocity, destination, travel.
    void HashState(StateHasher& hasher) const override;

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    friend class NavSystem;

    enum class Travel {
        None,    // no destination
        Walking, // following its path
        Arrived, // stopped within stoppingDistance of the destination
        Blocked, // stopped at the end of a path that could not reach the destination
    };
    // What the crowd was last told.
    struct CrowdParameters {
        float speed = 0.0f;
        float acceleration = 0.0f;
        float radius = 0.0f;
        float height = 0.0f;
        unsigned char flags = 0; // steering behaviours
        friend bool operator==(const CrowdParameters&, const CrowdParameters&) = default;
    };
    // Kept by the navigation system; a copy starts afresh, off the mesh.
    struct State {
        int crowdSlot = -1; // -1 while not on the mesh
        bool registered = false;
        bool placementWarned = false;
        bool stopped = false;
        bool partial = false;
        bool finalApproach = false; // heading straight for the end of its path
        Travel travel = Travel::None;
        glm::vec3 destination{0.0f};
        glm::vec3 position{0.0f}; // as last written to the object
        glm::vec3 velocity{0.0f};
        float remaining = 0.0f;
        float crawling = 0.0f;    // seconds walking at a crawl beside someone
        float yaw = 0.0f;         // radians about +y, 0 facing +z
        CrowdParameters pushed;

        State() = default;
        State(const State&) {}
        State& operator=(const State&) = delete;
    };

    NavSystem* Nav() const { return _membership.Get(); } // its world's; nullptr without an engine

    State _state;
    SystemMembership<NavSystem, NavMeshAgent> _membership; // last: leaves before its state goes
};

} // namespace platform
