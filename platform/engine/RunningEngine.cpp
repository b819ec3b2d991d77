/*
 * Keeps the live engines in one list for the whole process and answers each service request from
 * the engine added last. A RunningEngineEntry puts its engine in when constructed and takes it out
 * when destroyed, and the accessors go through Running, which throws when the list is empty.
 */
#include "engine/RunningEngine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace platform {

namespace {

// The live engines, oldest first.
std::vector<Engine*> s_running;

Engine& Running(const char* service)
{
    if (s_running.empty()) {
        throw NoEngineError(std::string("No engine is running: the engine's ") + service +
                            " was asked for outside any engine's life.");
    }
    return *s_running.back();
}

} // namespace

namespace detail {

RunningEngineEntry::RunningEngineEntry(Engine& engine) : _engine(engine)
{
    s_running.push_back(&engine);
}

RunningEngineEntry::~RunningEngineEntry()
{
    // Erased by address, not popped from the back, so engines may end in any order: with A then B
    // alive, ending A leaves B running, and ending B first makes A the running one again.
    std::erase(s_running, &_engine);
}

} // namespace detail

bool EngineRunning()
{
    return !s_running.empty();
}

Log& EngineLog()
{
    return Running("log").GetLog();
}

Time& EngineTime()
{
    return Running("time").GetTime();
}

Random& EngineRandom()
{
    return Running("random source").GetRandom();
}

PrefsStore& EnginePrefs()
{
    return Running("prefs store").Prefs();
}

Resources& EngineResources()
{
    return Running("resources").GetResources();
}

Input& EngineInput()
{
    return Running("input").GetInput();
}

World& EngineWorld()
{
    return Running("world").GetWorld();
}

} // namespace platform
