#pragma once
// The engine's physics: colliders, trigger notifications and bodies, stepped at each fixed step.
//   PhysicsWorld - owned by the engine (Engine::GetPhysics)

namespace platform {

class Log;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Log& log) : _log(log) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `seconds`: bodies move, then overlaps are tested and notified.
    void Step(float seconds);

private:
    [[maybe_unused]] Log& _log;
};

} // namespace platform
