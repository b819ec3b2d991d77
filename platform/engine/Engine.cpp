#include "engine/Engine.h"

namespace platform {

namespace {
Engine* s_current = nullptr;
} // namespace

Engine::Engine(const EngineSettings& settings)
    : _settings(settings), _stderr(settings.logLevel), _random(settings.seed), _prefs(_log), _app(_log),
      _world(_time, _log), _previous(s_current)
{
    _log.AddSink(&_stderr);
    _log.AddSink(&_capture);
    _time.SetFixedStep(settings.frameTicks);
    _app.SetHeadless(settings.headless);
    if (settings.dataDir) {
        _prefs.OpenFile(*settings.dataDir / "prefs.sqlite");
    } else if (!settings.headless) {
        _prefs.OpenFile(DefaultPrefsFile());
    }
    // A scene change never leaves the old scene's writes behind.
    _world.SetBeforeSceneChange([this] { _prefs.Commit(); });
    s_current = this;
}

Engine::~Engine()
{
    _prefs.Commit();
    if (s_current == this) s_current = _previous;
}

Engine* Engine::Current()
{
    return s_current;
}

void Engine::Frame(Ticks realDelta)
{
    _time.Advance(realDelta);
    _input.BeginFrame();
    _ui.ProcessPointer(_input.Pointer());
    _world.ProgressSceneLoads();
    _world.RunFirstFrameCalls();
    // Fixed steps follow game time: one per frame at time scale 1 headless.
    for (int steps = _time.TakeFixedSteps(); steps > 0; --steps) {
        _world.RunFixedUpdate();
    }
    _world.RunUpdate();
    _world.RunRoutines();
    _world.RunLateUpdate();
    _world.FlushDestroyed();
    _prefs.Commit();
}

} // namespace platform
