#pragma once
// Ctrl+C (SIGINT) and SIGTERM end a run the way closing the window does: the handler only sets
// a flag, the main loop reads it between two frames and ends, and the engine commits the last
// frame's preferences as it goes.
//   StopSignals - catches both signals while it lives; the previous handlers come back after

#include <csignal>

namespace app {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once either signal has come since this was made.
    bool Received() const;

private:
    struct sigaction _previousInterrupt {};
    struct sigaction _previousTerminate {};
};

} // namespace app
