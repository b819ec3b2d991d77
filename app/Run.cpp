#include "Run.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "Composition.h"
#include "ErrorBoundary.h"
#include "LoadingScreen.h"
#include "Presenter.h"
#include "Options.h"
#include "PlotCommand.h"
#include "RunWatch.h"
#include "Recording.h"
#include "Replay.h"
#include "ResetProgress.h"
#include "StopSignals.h"
#include "WindowOverlays.h"
#include "engine/Engine.h"
#include "engine/StateHash.h"
#include "files/ReadFile.h"
#include "prefs/PrefsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplayRun.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/level/LevelTools.h"
#include "input/KeyboardAxes.h"
#include "render/Window.h"
#include "render/gl/OffscreenContext.h"
#include "render/gl/Picture.h"
#include "scenario/Scenario.h"

namespace app {

namespace {

constexpr int kUsageError = 2; // also bad input or data: a script, a data file, an error at the top
// The run went on, but its progress is not on disk (the store said once why: a read-only or
// full disk, a file it may not write); a script can tell that from a run that kept it.
constexpr int kProgressNotSaved = 3;
// A script is lines of text; anything larger is no script and is not read into memory.
constexpr size_t kMaxScenarioBytes = 4u << 20;

// Follows the Linux link to the running binary, so assets are found beside it whatever the working
// directory; if the link can't be read, the working directory stands in.
std::filesystem::path ExecutableDir()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// Whether the game's data folder can be read at all; false after one error saying why, before
// anything starts (rather than an error for each file the game looks for in it).
bool AssetsReadable(const std::filesystem::path& assets, std::ostream& err)
{
    std::error_code error;
    std::filesystem::directory_iterator(assets, error);
    if (!error) return true;
    err << "zoo: can't read the game's data folder " << assets.string() << ": " << error.message()
        << " (--assets-dir DIR names another)\n";
    return false;
}

platform::EngineSettings SettingsFor(const Options& options)
{
    platform::EngineSettings settings;
    settings.headless = options.headless;
    // A player's console shows what went wrong; a headless run, a tool's, shows everything.
    settings.logLevel = options.logLevel.value_or(options.headless ? platform::LogLevel::Info : platform::LogLevel::Warning);
    settings.dataDir = options.dataDir;
    settings.assetsDir = options.assetsDir.value_or(ExecutableDir() / "assets");
    // A recording is replayed headless: its window run must go by frames as a headless run does.
    settings.deterministic = options.headless || options.record.has_value();
    if (options.seed) {
        settings.seed = *options.seed;
    } else if (!options.headless) {
        settings.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    return settings;
}

// Registers the scenes and reads the game's level; false after printing the level's one error
// (a bad level never runs, not even in part).
bool GameReady(platform::Engine& engine, std::ostream& err)
{
    const std::string error = RegisterScenes(engine);
    if (!error.empty()) err << "zoo: " << error << "\n";
    return error.empty();
}

// The watch the report, commit log and progress flags ask for; nothing after telling why a file
// of theirs cannot be written.
std::unique_ptr<RunWatch> StartWatch(platform::Engine& engine, const Options& options, std::ostream& err)
{
    std::string error;
    std::unique_ptr<RunWatch> watch = RunWatch::Start(engine, options, err, error);
    if (!watch) err << "zoo: " << error << "\n";
    return watch;
}

// The run's status, or 1 when its report could not be written (RunWatch told why).
int Finished(RunWatch& watch, int status)
{
    return watch.Finish() ? status : std::max(status, 1);
}

// A run that went well, once its last changes are committed: kProgressNotSaved when it was to
// keep its progress on disk (a data folder, or a window's) and did not.
int WithProgressKept(platform::Engine& engine, int status)
{
    const platform::EngineSettings& settings = engine.Settings();
    if (status != 0 || (!settings.dataDir && settings.headless)) return status;
    const bool saved = engine.Prefs().Commit() && engine.Prefs().IsPersistent();
    return saved ? status : kProgressNotSaved;
}

int RunScenarioFile(const Options& options, std::ostream& out, std::ostream& err)
{
    const platform::FileRead file = platform::ReadFile(*options.scenario, kMaxScenarioBytes);
    if (!file.ok) {
        err << "zoo: can't read the scenario " << options.scenario->string() << ": it " << file.error << "\n";
        return kUsageError;
    }

    platform::ScenarioCommands commands;
    RegisterScenarioCommands(commands);
    platform::ScenarioScript script;
    try {
        script = platform::ParseScenario(file.text, commands);
    } catch (const platform::ScenarioParseError& e) {
        err << "zoo: " << options.scenario->string() << ": " << e.what() << "\n";
        return kUsageError;
    }

    try {
        platform::Engine engine(SettingsFor(options));
        if (!GameReady(engine, err)) return kUsageError;
        const std::unique_ptr<RunWatch> watch = StartWatch(engine, options, err);
        if (!watch) return kUsageError;
        // `screenshot` draws at this size, as --screenshot does.
        engine.GetUi().SetScreenSize(glm::vec2(options.width, options.height));
        platform::ScenarioContext context(engine, out);
        const StopSignals signals;
        context.SetStopRequested([&signals] { return signals.Received(); });
        const int status = platform::RunScenario(script, context, err);
        if (options.hash) out << HashLine(platform::HashEngineState(engine)) << "\n";
        return Finished(*watch, WithProgressKept(engine, status));
    } catch (...) {
        // The error boundary tells it; the script's name is the first place a reader looks.
        std::throw_with_nested(std::runtime_error(options.scenario->string()));
    }
}

// The writer --record asks for, started right before the first scene loads, from what the run
// begins with; nullptr without --record.
std::unique_ptr<RecordingWriter> StartRecording(platform::Engine& engine, const Options& options, bool window)
{
    if (!options.record) return nullptr;
    RecordingStart start;
    start.seed = engine.Settings().seed;
    start.scene = options.scene;
    start.size = glm::ivec2(engine.GetUi().ScreenSize());
    start.window = window;
    start.prefs = engine.Prefs().Snapshot();
    return std::make_unique<RecordingWriter>(*options.record, start, engine);
}

// Loads the scene the options ask for (the boot scene by default); false after telling why.
bool LoadFirstScene(platform::Engine& engine, const Options& options, std::ostream& err)
{
    platform::World& world = engine.GetWorld();
    const std::string scene = options.scene.value_or("Boot");
    if (!options.scene && !world.HasScene(scene)) return true;
    try {
        world.LoadScene(scene);
    } catch (const platform::SceneLoadError& e) {
        err << "zoo: " << e.what() << "\n" << Usage(world.SceneNames());
        return false;
    }
    return true;
}

void PrintFrameTimes(const FrameTimes& times, double wallSeconds, std::ostream& out)
{
    // Wall time covers the game's own frame work as well as the drawing, so this rate is lower
    // than the render times alone suggest. A zero duration gives 0 instead of a division by zero.
    const double fps = wallSeconds > 0 ? static_cast<double>(times.milliseconds.size()) / wallSeconds : 0.0;
    out << fmt::format("render pass over {} frames: median {:.2f} ms, 99th percentile {:.2f} ms; {:.1f} frames a second overall\n",
                       times.milliseconds.size(), times.Median(), times.Percentile(0.99), fps);
}

// Draws the frame and writes it as a PNG file; false after telling why it couldn't.
bool DrawAndSaveScreenshot(Presenter& presenter, glm::ivec2 size, const std::filesystem::path& file, std::ostream& err)
{
    // The pixels are read from the framebuffer just drawn, so nothing may draw or swap between
    // these two steps.
    presenter.Draw(size);
    std::string error;
    if (platform::WritePng(file, platform::ReadFramebuffer(size.x, size.y), error)) return true;
    err << "zoo: no screenshot: " << error << "\n";
    return false;
}

// Whether the loop goes on to another frame: not once the game has quit or a stop signal came.
bool KeepRunning(platform::Engine& engine, const StopSignals& signals)
{
    return !engine.App().QuitRequested() && !signals.Received();
}

// The bot's stuck minutes into the run's report, when there is one.
void ReportStuck(const Game::AutoplayBot& bot, RunWatch& watch)
{
    Game::PlayReport* report = watch.Report();
    if (!report) return;
    for (const Game::AutoplayStuck& stuck : bot.StuckEvents()) {
        report->AddStuck(stuck.gameSeconds,
                         fmt::format("keeper at ({:.1f}, {:.1f}, {:.1f}), after '{}'", stuck.keeper.x, stuck.keeper.y,
                                     stuck.keeper.z, stuck.target),
                         stuck.why);
    }
}

// The bot plays until every zone is bought (180 game minutes at most), or for --minutes.
int RunAutoplayHeadless(platform::Engine& engine, const Options& options, std::ostream& out, const StopSignals& signals,
                        RunWatch& watch, RecordingWriter* recorder)
{
    Game::AutoplayBot bot(engine);
    Game::AutoplayRunSettings settings;
    settings.minutes = options.autoplayMinutes.value_or(settings.minutes);
    settings.untilAllBought = !options.autoplayMinutes;
    const auto start = std::chrono::steady_clock::now();
    const double minutes = Game::RunAutoplay(
        engine, bot, settings, out, [&] { return KeepRunning(engine, signals); },
        [&] {
            if (recorder) recorder->EndFrame(engine);
        });
    Game::PrintAutoplaySummary(bot, minutes, out);
    out << fmt::format("autoplay wall time {:.1f} s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ReportStuck(bot, watch);
    if (options.hash) out << HashLine(platform::HashEngineState(engine)) << "\n";
    return Finished(watch, WithProgressKept(engine, 0));
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err)
{
    platform::Engine engine(SettingsFor(options));
    if (!GameReady(engine, err)) return kUsageError;
    const std::unique_ptr<RunWatch> watch = StartWatch(engine, options, err);
    if (!watch) return kUsageError;
    const glm::ivec2 size(options.width, options.height);
    engine.GetUi().SetScreenSize(glm::vec2(size));
    const std::unique_ptr<RecordingWriter> recorder = StartRecording(engine, options, false);
    if (!LoadFirstScene(engine, options, err)) return kUsageError;

    // Headless runs draw only for a picture or a frame benchmark.
    const bool draws = options.screenshot || options.benchFrames;
    std::unique_ptr<platform::OffscreenContext> context;
    std::unique_ptr<Presenter> presenter;
    if (draws) {
        try {
            context = std::make_unique<platform::OffscreenContext>(size.x, size.y);
            presenter = std::make_unique<Presenter>(engine);
        } catch (const std::exception& e) {
            err << "zoo: " << e.what() << "\n";
            return 1;
        }
        AddLoadingScreen(engine);
    }

    const StopSignals signals;
    if (options.autoplay) return RunAutoplayHeadless(engine, options, out, signals, *watch, recorder.get());
    if (options.benchFrames) {
        FrameTimes times;
        const auto start = std::chrono::steady_clock::now();
        for (int64_t i = 0; i < *options.benchFrames && KeepRunning(engine, signals); ++i) {
            engine.Frame();
            presenter->DrawTimed(size, times);
        }
        PrintFrameTimes(times, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), out);
        return Finished(*watch, WithProgressKept(engine, 0));
    }
    // Options refused --seconds whose frames do not fit; the same count is run here.
    const int64_t frames = options.frames ? *options.frames
                                          : platform::FramesInSeconds(options.seconds.value_or(0), engine.Settings().frameTicks).value();
    for (int64_t i = 0; i < frames && KeepRunning(engine, signals); ++i) {
        engine.Frame();
        if (recorder) recorder->EndFrame(engine);
    }
    if (options.screenshot) {
        if (!DrawAndSaveScreenshot(*presenter, size, *options.screenshot, err)) return 1;
    }
    if (options.hash) out << HashLine(platform::HashEngineState(engine)) << "\n";
    return Finished(*watch, WithProgressKept(engine, 0));
}

// The game in a window at its target frame rate, until the window closes, the game quits (the
// pause menu's Quit), --frames / --seconds run out, or Ctrl+C or SIGTERM comes; every way ends
// after a whole frame, which the engine commits as it goes.
int RunWindowed(const Options& options, std::ostream& out, std::ostream& err)
{
    const auto noWindow = [&err](const std::exception& e) {
        err << "zoo: " << e.what() << "\n(run with --headless for the game without a window)\n";
        return 1;
    };
    // The display first: without one the run ends before the sound device has said anything.
    try {
        platform::Window::StartWindowSystem();
    } catch (const std::exception& e) {
        return noWindow(e);
    }
    platform::Engine engine(SettingsFor(options));
    if (!GameReady(engine, err)) return kUsageError;
    const std::unique_ptr<RunWatch> watch = StartWatch(engine, options, err);
    if (!watch) return kUsageError;
    const bool bench = options.benchFrames.has_value();
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<Presenter> presenter;
    try {
        platform::WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.fullscreen = options.fullscreen;
        settings.vsync = !bench;
        window = std::make_unique<platform::Window>(settings, engine.GetInput());
        presenter = std::make_unique<Presenter>(engine);
    } catch (const std::exception& e) {
        return noWindow(e);
    }
    engine.GetUi().SetScreenSize(glm::vec2(window->FramebufferSize()));
    const WindowOverlays overlays = AddWindowOverlays(engine);
    const std::unique_ptr<RecordingWriter> recorder = StartRecording(engine, options, true);
    if (!LoadFirstScene(engine, options, err)) return kUsageError;
    // Each toggle and frame goes into the recording as well, when there is one.
    const auto toggle = [&](WindowToggle what) {
        overlays.Apply(what);
        if (recorder) recorder->NoteToggle(what);
    };
    const auto runFrame = [&](platform::Ticks ticks) {
        engine.Frame(ticks);
        if (recorder) recorder->EndFrame(engine);
    };

    const StopSignals signals;
    // For watching: the bot plays in the window, its progress on the terminal.
    std::unique_ptr<Game::AutoplayBot> bot = options.autoplay ? std::make_unique<Game::AutoplayBot>(engine) : nullptr;
    const double autoplayLimit = options.autoplayMinutes.value_or(180.0) * 60.0;
    double nextProgressLine = 60.0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    FrameTimes times;
    int64_t frame = 0;
    for (; KeepRunning(engine, signals); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (bench && frame >= *options.benchFrames) break;
        if (options.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *options.seconds) break;
        window->PollEvents();
        if (window->CloseRequested()) break;
        if (window->TakeEscapePress()) toggle(WindowToggle::PauseMenu);
        if (window->TakeInspectorPress()) toggle(WindowToggle::Inspector);
        if (!bench) {
            // The frame cap: vsync alone would run a 144 Hz screen at 144.
            const int rate = std::max(1, engine.App().TargetFrameRate());
            std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
        }
        const auto now = Clock::now();
        // A long stall counts as a quarter second at most, so the game never leaps.
        const double delta = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        const glm::ivec2 size = window->FramebufferSize();
        if (size.x <= 0 || size.y <= 0) { // minimised: keep time going, draw nothing
            runFrame(platform::SecondsToTicks(delta));
            continue;
        }
        engine.GetUi().SetScreenSize(glm::vec2(size));
        const platform::KeyboardState keys = window->Keys();
        engine.GetInput().SetKeyboardAxes(platform::KeyboardAxes(keys.left, keys.right, keys.down, keys.up));
        if (bot && engine.GetTime().GameTime() < autoplayLimit) bot->BeforeFrame();
        runFrame(platform::SecondsToTicks(delta));
        if (bot && engine.GetTime().GameTime() >= nextProgressLine) {
            nextProgressLine += 60.0;
            Game::PrintAutoplayProgress(*bot, out);
        }
        if (bench) {
            presenter->DrawTimed(size, times);
        } else {
            presenter->Draw(size);
        }
        window->SwapBuffers();
    }
    if (bench) PrintFrameTimes(times, std::chrono::duration<double>(Clock::now() - start).count(), out);
    if (bot) {
        bot->Observe();
        Game::PrintAutoplaySummary(*bot, engine.GetTime().GameTime() / 60.0, out);
        ReportStuck(*bot, *watch);
    }
    if (options.screenshot) {
        // The frame after --frames: drawn again into the back buffer, which is read before any swap.
        const glm::ivec2 size = window->FramebufferSize();
        if (!DrawAndSaveScreenshot(*presenter, size, *options.screenshot, err)) return 1;
    }
    return Finished(*watch, WithProgressKept(engine, 0));
}

int RunReplayFile(const Options& options, std::ostream& out, std::ostream& err)
{
    Recording recording;
    try {
        recording = ReadRecording(*options.replay);
    } catch (const RecordingError& e) {
        err << "zoo: " << e.what() << "\n";
        return kUsageError;
    }
    return ReplayRecording(recording, SettingsFor(options), options.hash, out, err);
}

int RunOptions(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // The level author's commands (`zoo level rename FILE`, ...).
    if (!arguments.empty() && arguments[0] == "level") {
        return Game::RunLevelCommand({arguments.begin() + 1, arguments.end()}, Game::GameLevelCatalogue(), out, err);
    }
    if (!arguments.empty() && arguments[0] == "plot") return RunPlotCommand({arguments.begin() + 1, arguments.end()}, out, err);
    const ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.error.empty()) {
        err << "zoo: " << parsed.error << "\n" << Usage(SceneNames());
        return kUsageError;
    }
    const Options& options = parsed.options;
    if (options.help) {
        out << Usage(SceneNames());
        return 0;
    }
    if (options.version) {
        out << "zoo " << ZOO_VERSION << "\n";
        return 0;
    }
    if (options.resetProgress) {
        // The same file a run keeps its progress in (the engine's choice).
        const std::filesystem::path file = options.dataDir ? *options.dataDir / "prefs.sqlite" : platform::DefaultPrefsFile();
        return ResetProgressCommand(file, options.yes, {std::cin, isatty(STDIN_FILENO) == 1}, out, err);
    }
    if (!AssetsReadable(SettingsFor(options).assetsDir, err)) return kUsageError;
    if (options.replay) return RunReplayFile(options, out, err);
    if (options.scenario) return RunScenarioFile(options, out, err);
    if (options.headless) return RunHeadless(options, out, err);
    return RunWindowed(options, out, err);
}

} // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // The engine's destructor has committed the store by the time an error gets here.
    return RunReportingErrors([&] { return RunOptions(arguments, out, err); }, err);
}

} // namespace app
