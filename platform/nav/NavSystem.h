#pragma once
// The engine's navigation: the navigation mesh and the crowd of agents.
//   NavSystem - owned by the engine (Engine::GetNav); agents move once a frame, after Update

namespace platform {

class Log;

class NavSystem {
public:
    explicit NavSystem(Log& log) : _log(log) {}
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    // Moves the agents by `seconds` of game time (rebuilding the mesh first when it changed).
    void Update(float seconds);

private:
    [[maybe_unused]] Log& _log;
};

} // namespace platform
