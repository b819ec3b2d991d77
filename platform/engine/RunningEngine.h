#pragma once
// The engine's static entry points, for code that has no object at hand: a static helper, a
// free function, a value record (a preference record, the settings asset loader, a log line from
// a free function). Components reach the services through their world instead.
//   EngineRunning     - whether any engine is alive
//   EngineLog .. EngineWorld - that service of the running engine; each throws NoEngineError,
//                       naming the service, when no engine is alive (never a null dereference)
//   NoEngineError     - what they throw
//
// The running engine is the one made last among those still alive: with engines made one after
// the other, a destroyed one is never reached. An engine counts as running from before its world
// is made until after its world is gone, so its objects' last calls still reach it.

#include <stdexcept>

namespace platform {

class Engine;
class Input;
class Log;
class PrefsStore;
class Random;
class Resources;
class Time;
class World;

class NoEngineError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

bool EngineRunning();
Log& EngineLog();
Time& EngineTime();
Random& EngineRandom();
PrefsStore& EnginePrefs();
Resources& EngineResources();
Input& EngineInput();
World& EngineWorld(); // where a service singleton's hot instance is made

namespace detail {
// Engine's member: its engine runs for the member's life.
class RunningEngineEntry {
public:
    explicit RunningEngineEntry(Engine& engine);
    ~RunningEngineEntry();
    RunningEngineEntry(const RunningEngineEntry&) = delete;
    RunningEngineEntry& operator=(const RunningEngineEntry&) = delete;

private:
    Engine& _engine;
};
} // namespace detail

} // namespace platform
