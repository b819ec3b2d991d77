/*
 * Wires the services to one world and drives them through a frame. The constructor gives the world
 * pointers to its sibling services, opens the preferences and registers the component types. Frame
 * then carries one FrameTicks through RunPhase: the time phase fills in its game ticks, and the
 * tween phases read them. The fixed-step phase nests a second loop that goes through
 * RunFixedStepPhase for each step due.
 */
#include "engine/Engine.h"

#include <cmath>

#include "engine/EngineComponents.h"
#include "ui/Canvas.h"

namespace platform {

namespace {

// A fixed step measured in real time, for fixed-phase tweens independent of the time scale.
Ticks FixedStepInRealTime(const Time& time)
{
    // Dividing undoes the scale: a step of 20 ticks at scale 0.5 lasts 40 real ticks. A scale of
    // zero would divide by zero, so the step is then passed on unscaled.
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
    // Frame() without an argument advances by this same value, so frame length and fixed step
    // agree in headless runs.
    _time.SetFixedStep(settings.frameTicks);
    _app.SetHeadless(settings.headless);
    // An explicit folder wins even in a headless run.
    if (settings.dataDir) {
        _prefs.OpenFile(*settings.dataDir / "prefs.sqlite");
    } else if (!settings.headless) {
        _prefs.OpenFile(DefaultPrefsFile());
    }
    // A scene change never leaves the old scene's writes behind.
    _world.SetBeforeSceneChange([this] { _prefs.Commit(); });
    RegisterEngineComponents(_world.ComponentTypes());
}

Engine::~Engine()
{
    // The body runs before any member is destroyed, so the store and the log it was given still
    // exist here.
    _prefs.Commit();
}

EngineServices Engine::ServicesForWorld()
{
    // The pointers are to members declared before _world, so they are built before it and outlive
    // it. A service added here must be declared above _world too. Log and time are missing because
    // the world takes them directly.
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
    FrameTicks ticks{realDelta};
    for (const FramePhase phase : kFramePhases) RunPhase(phase, ticks);
    OnFrameEnd.Raise();
}

void Engine::RunPhase(FramePhase phase, FrameTicks& ticks)
{
    switch (phase) {
    case FramePhase::Time: {
        // Game ticks are measured as a difference around Advance, so the tweens get exactly what
        // the clock moved.
        const Ticks gameBefore = _time.GameTicks();
        _time.Advance(ticks.real);
        ticks.game = _time.GameTicks() - gameBefore;
        break;
    }
    case FramePhase::Input:
        _input.BeginFrame();
        // The UI takes the pointer before the joystick update asks it whether the press is over a
        // target.
        _ui.ProcessPointer(_input.Pointer());
        _input.UpdateJoystick(_ui.PressOverTarget(), Canvas::ScaleFactorFor(_ui.ScreenSize()));
        break;
    case FramePhase::SceneLoads: _world.ProgressSceneLoads(); break;
    case FramePhase::FirstFrame: _world.RunFirstFrameCalls(); break;
    case FramePhase::FixedSteps:
        // Fixed steps follow game time: one per frame at time scale 1 headless.
        for (int steps = _time.TakeFixedSteps(); steps > 0; --steps) {
            // One step finishes all its phases before the next step starts.
            for (const FixedStepPhase step : kFixedStepPhases) RunFixedStepPhase(step);
        }
        break;
    case FramePhase::Update: _world.RunUpdate(); break;
    case FramePhase::Navigation: _nav.Update(_time.DeltaTime()); break;
    case FramePhase::Routines: _world.RunRoutines(); break;
    case FramePhase::Tweens: _tweens.Update(UpdateType::Normal, ticks.game, ticks.real); break;
    case FramePhase::LateUpdate: _world.RunLateUpdate(); break;
    case FramePhase::LateTweens: _tweens.Update(UpdateType::Late, ticks.game, ticks.real); break;
    case FramePhase::Destruction: _world.FlushDestroyed(); break;
    case FramePhase::Prefs: _prefs.Commit(); break;
    case FramePhase::Audio: _audio.RenderFrame(ticks.real); break;
    }
}

void Engine::RunFixedStepPhase(FixedStepPhase phase)
{
    switch (phase) {
    case FixedStepPhase::FixedUpdate: _world.RunFixedUpdate(); break;
    case FixedStepPhase::FixedTweens:
        _tweens.Update(UpdateType::Fixed, _time.FixedStepTicks(), FixedStepInRealTime(_time));
        break;
    case FixedStepPhase::Physics: _physics.Step(_time.FixedDeltaTime()); break;
    }
}

} // namespace platform
