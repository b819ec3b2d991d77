#pragma once
// The engine: owns every engine service and runs the frame.
//   EngineSettings - how a run is set up (headless, seed, log level, data and assets folders)
//   Engine         - the services (log, time, random, prefs, world, resources, application)
//                    input, haptics, the UI, tweens, audio, and the frame loop; it hands its
//                    services to its world, where components reach them (World.h)
//
// One frame runs the phases of engine/FramePhases.h in the order listed there; after the last,
// OnFrameEnd tells the run's watchers (reports, logs), which only read.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "audio/AudioSystem.h"
#include "engine/Application.h"
#include "engine/FramePhases.h"
#include "engine/Resources.h"
#include "engine/RunningEngine.h"
#include "haptics/Haptics.h"
#include "input/Input.h"
#include "core/Event.h"
#include "core/World.h"
#include "log/Log.h"
#include "nav/NavSystem.h"
#include "physics/PhysicsWorld.h"
#include "prefs/PrefsStore.h"
#include "random/Random.h"
#include "render/RenderSystem.h"
#include "time/Time.h"
#include "tween/Tween.h"
#include "ui/UiSystem.h"

namespace platform {

struct EngineSettings {
    bool headless = true;
    uint64_t seed = 1;
    LogLevel logLevel = LogLevel::Info;           // for standard error; the capture keeps all
    std::optional<std::filesystem::path> dataDir; // prefs file folder; none: in memory headless,
                                                  // the user's data folder in a window
    std::filesystem::path assetsDir;              // the game's data files
    Ticks frameTicks = kDefaultFrameTicks;        // the fixed frame of headless runs
};

class Engine {
public:
    explicit Engine(const EngineSettings& settings);
    ~Engine(); // commits the preferences
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineSettings& Settings() const { return _settings; }
    Log& GetLog() { return _log; }
    const CapturingSink& Captured() const { return _capture; }
    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    PrefsStore& Prefs() { return _prefs; }
    World& GetWorld() { return _world; }
    Resources& GetResources() { return _resources; }
    Application& App() { return _app; }
    Input& GetInput() { return _input; }
    Haptics& GetHaptics() { return _haptics; }
    UiSystem& GetUi() { return _ui; }
    Tweens& GetTweens() { return _tweens; }
    AudioSystem& GetAudio() { return _audio; }
    RenderSystem& GetRender() { return _render; }
    PhysicsWorld& GetPhysics() { return _physics; }
    NavSystem& GetNav() { return _nav; }

    // Runs one frame of `realDelta` ticks through kFramePhases.
    void Frame(Ticks realDelta);
    // One headless frame of the fixed frame length.
    void Frame() { Frame(_settings.frameTicks); }
    // Raised after every frame's last phase, so the frame's preferences are committed by then.
    Event<> OnFrameEnd;

private:
    struct FrameTicks {
        Ticks real = 0;
        Ticks game = 0; // known once the time phase has run
    };
    void RunPhase(FramePhase phase, FrameTicks& ticks);
    void RunFixedStepPhase(FixedStepPhase phase);

    EngineSettings _settings;
    Log _log;
    StderrSink _stderr;
    CapturingSink _capture;
    // Attaches both sinks before any later member is made, so nothing they log is lost.
    struct SinkAttachment {
        SinkAttachment(Log& log, LogSink& first, LogSink& second)
        {
            log.AddSink(&first);
            log.AddSink(&second);
        }
    } _sinks{_log, _stderr, _capture};
    Time _time;
    Random _random;
    PrefsStore _prefs;
    Resources _resources;
    Application _app;
    Input _input;
    Haptics _haptics;
    UiSystem _ui; // before the world: canvases leave it as the world goes
    Tweens _tweens; // before the world: components still reach their tweens as they go
    AudioSystem _audio; // before the world: sources give their device sources back as it goes
    RenderSystem _render{_ui}; // before the world, as the UI: cameras leave it as the world goes
    PhysicsWorld _physics{_log}; // before the world: colliders leave it as the world goes
    NavSystem _nav{_log};        // before the world: agents leave it as the world goes
    // Before the world: static helpers still reach this engine as the world goes (RunningEngine.h).
    detail::RunningEngineEntry _running{*this};
    World _world;

    EngineServices ServicesForWorld();
};

} // namespace platform
