#include "Run.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "Composition.h"
#include "Options.h"
#include "engine/Engine.h"
#include "scenario/Scenario.h"

namespace app {

namespace {

constexpr int kUsageError = 2;

std::filesystem::path ExecutableDir()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

platform::EngineSettings SettingsFor(const Options& options)
{
    platform::EngineSettings settings;
    settings.headless = options.headless;
    settings.logLevel = options.logLevel;
    settings.dataDir = options.dataDir;
    settings.assetsDir = options.assetsDir.value_or(ExecutableDir() / "assets");
    if (options.seed) {
        settings.seed = *options.seed;
    } else if (!options.headless) {
        settings.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    return settings;
}

int RunScenarioFile(const Options& options, std::ostream& out, std::ostream& err)
{
    std::ifstream file(*options.scenario, std::ios::binary);
    if (!file) {
        err << "zoo: can't read the scenario " << *options.scenario << "\n";
        return kUsageError;
    }
    std::stringstream text;
    text << file.rdbuf();

    platform::ScenarioCommands commands;
    RegisterScenarioCommands(commands);
    platform::ScenarioScript script;
    try {
        script = platform::ParseScenario(text.str(), commands);
    } catch (const platform::ScenarioParseError& e) {
        err << "zoo: " << options.scenario->string() << ": " << e.what() << "\n";
        return kUsageError;
    }

    platform::Engine engine(SettingsFor(options));
    RegisterScenes(engine);
    platform::ScenarioContext context(engine, out);
    return platform::RunScenario(script, context, err);
}

int RunHeadless(const Options& options, std::ostream& err)
{
    platform::Engine engine(SettingsFor(options));
    RegisterScenes(engine);
    platform::World& world = engine.GetWorld();
    const std::string scene = options.scene.value_or("Boot");
    if (options.scene || world.HasScene(scene)) {
        try {
            world.LoadScene(scene);
        } catch (const platform::SceneLoadError& e) {
            err << "zoo: " << e.what() << "\n" << Usage();
            return kUsageError;
        }
    }
    const double frameSeconds = platform::TicksToSeconds(engine.Settings().frameTicks);
    const int64_t frames = options.frames ? *options.frames : std::llround(options.seconds.value_or(0) / frameSeconds);
    for (int64_t i = 0; i < frames && !engine.App().QuitRequested(); ++i) engine.Frame();
    return 0;
}

volatile std::sig_atomic_t s_interrupted = 0;

// The desktop run until the window arrives: the game at its target frame rate in real time,
// with the default audio device, until --frames / --seconds run out or Ctrl+C.
int RunRealTime(const Options& options, std::ostream& err)
{
    err << "zoo: no window yet; the game runs in real time with sound (Ctrl+C ends it)\n";
    platform::Engine engine(SettingsFor(options));
    RegisterScenes(engine);
    platform::World& world = engine.GetWorld();
    try {
        world.LoadScene(options.scene.value_or("Boot"));
    } catch (const platform::SceneLoadError& e) {
        err << "zoo: " << e.what() << "\n" << Usage();
        return kUsageError;
    }
    s_interrupted = 0;
    auto previousHandler = std::signal(SIGINT, [](int) { s_interrupted = 1; });
    using Clock = std::chrono::steady_clock;
    const double limitSeconds = options.seconds.value_or(0.0);
    const auto start = Clock::now();
    auto last = start;
    for (int64_t frame = 0; !s_interrupted && !engine.App().QuitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= limitSeconds) break;
        const int rate = std::max(1, engine.App().TargetFrameRate());
        const auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        // A long stall counts as a quarter second at most, so the game never leaps.
        const double delta = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        engine.Frame(platform::SecondsToTicks(delta));
    }
    std::signal(SIGINT, previousHandler);
    return 0;
}

} // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.error.empty()) {
        err << "zoo: " << parsed.error << "\n" << Usage();
        return kUsageError;
    }
    const Options& options = parsed.options;
    if (options.help) {
        out << Usage();
        return 0;
    }
    if (options.version) {
        out << "zoo " << ZOO_VERSION << "\n";
        return 0;
    }
    if (options.scenario) return RunScenarioFile(options, out, err);
    if (options.headless) return RunHeadless(options, err);
    return RunRealTime(options, err);
}

} // namespace app
