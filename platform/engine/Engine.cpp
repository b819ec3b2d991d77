#include "engine/Engine.h"

#include <cmath>

#include "ui/Canvas.h"

namespace platform {

namespace {

// A fixed step measured in real time, for fixed-phase tweens independent of the time scale.
Ticks FixedStepInRealTime(const Time& time)
{
    const double scale = time.TimeScale();
    return scale > 0.0 ? static_cast<Ticks>(std::llround(static_cast<double>(time.FixedStepTicks()) / scale))
                       : time.FixedStepTicks();
}
} // namespace

Engine::Engine(const EngineSettings& settings)
    : _settings(settings), _stderr(settings.logLevel), _random(settings.seed), _prefs(_log), _app(_log),
      _tweens(_log), _audio(_log, settings.headless ? AudioOutput::Loopback : AudioOutput::DefaultDevice),
      _world(_time, _log, ServicesForWorld())
{
    _time.SetFixedStep(settings.frameTicks);
    _app.SetHeadless(settings.headless);
    if (settings.dataDir) {
        _prefs.OpenFile(*settings.dataDir / "prefs.sqlite");
    } else if (!settings.headless) {
        _prefs.OpenFile(DefaultPrefsFile());
    }
    // A scene change never leaves the old scene's writes behind.
    _world.SetBeforeSceneChange([this] { _prefs.Commit(); });
}

Engine::~Engine()
{
    _prefs.Commit();
}

EngineServices Engine::ServicesForWorld()
{
    return EngineServices{.tweens = &_tweens,
                          .physics = &_physics,
                          .nav = &_nav,
                          .render = &_render,
                          .audio = &_audio,
                          .random = &_random,
                          .prefs = &_prefs,
                          .input = &_input,
                          .haptics = &_haptics,
                          .ui = &_ui,
                          .resources = &_resources,
                          .app = &_app};
}

void Engine::Frame(Ticks realDelta)
{
    const Ticks gameBefore = _time.GameTicks();
    _time.Advance(realDelta);
    const Ticks gameDelta = _time.GameTicks() - gameBefore;
    _input.BeginFrame();
    _ui.ProcessPointer(_input.Pointer());
    _input.UpdateJoystick(_ui.PressOverTarget(), Canvas::ScaleFactorFor(_ui.ScreenSize()));
    _world.ProgressSceneLoads();
    _world.RunFirstFrameCalls();
    // Fixed steps follow game time: one per frame at time scale 1 headless.
    for (int steps = _time.TakeFixedSteps(); steps > 0; --steps) {
        _world.RunFixedUpdate();
        _tweens.Update(UpdateType::Fixed, _time.FixedStepTicks(), FixedStepInRealTime(_time));
        _physics.Step(_time.FixedDeltaTime());
    }
    _world.RunUpdate();
    _nav.Update(_time.DeltaTime());
    _world.RunRoutines();
    _tweens.Update(UpdateType::Normal, gameDelta, realDelta);
    _world.RunLateUpdate();
    _tweens.Update(UpdateType::Late, gameDelta, realDelta);
    _world.FlushDestroyed();
    _prefs.Commit();
    _audio.RenderFrame(realDelta);
}

} // namespace platform
