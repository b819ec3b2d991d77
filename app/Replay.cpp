/*
 * Rebuilds the state a recorded run began with on a new headless engine, then feeds it the
 * recorded toggles, sizes, input and ticks frame by frame. The state hash is compared after each
 * frame, and the first mismatch ends the replay. Screen size, overlays and prefs must be in place
 * before the first scene loads, as they were when the recording began.
 */
#include "Replay.h"

#include <ostream>

#include "Composition.h"
#include "WindowOverlays.h"
#include "engine/StateHash.h"
#include "hash/StateHasher.h"

namespace app {

namespace {

constexpr int kDiverged = 1;
constexpr int kCannotStart = 2;

void StorePrefs(platform::PrefsStore& prefs, const std::vector<platform::PrefsRow>& rows)
{
    // Each row goes back under the type it holds; a value that is neither int nor float must be a
    // string, or std::get throws.
    for (const auto& [key, value] : rows) {
        if (const int* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
        else prefs.SetString(key, std::get<std::string>(value));
    }
}

} // namespace

std::string HashLine(uint64_t hash)
{
    return "state-hash " + platform::FormatStateHash(hash);
}

int ReplayRecording(const Recording& recording, platform::EngineSettings settings, bool printHash, std::ostream& out,
                    std::ostream& err)
{
    const RecordingStart& start = recording.start;
    settings.headless = true;
    settings.deterministic = true;
    settings.seed = start.seed;
    settings.dataDir.reset(); // a replay never touches anybody's stored progress
    platform::Engine engine(settings);
    if (const std::string error = RegisterScenes(engine); !error.empty()) {
        err << "zoo: " << error << "\n";
        return kCannotStart;
    }
    // As the recorded run began (Run.cpp): the screen, a window's overlays, the progress it found.
    engine.GetUi().SetScreenSize(glm::vec2(start.size));
    WindowOverlays overlays;
    if (start.window) overlays = AddWindowOverlays(engine);
    StorePrefs(engine.Prefs(), start.prefs);
    platform::World& world = engine.GetWorld();
    const std::string scene = start.scene.value_or("Boot");
    // With no scene recorded, a missing Boot is passed over; a recorded scene that is missing must
    // reach LoadScene, whose error ends the replay with kCannotStart.
    if (start.scene || world.HasScene(scene)) {
        try {
            world.LoadScene(scene);
        } catch (const platform::SceneLoadError& e) {
            err << "zoo: the recording starts in a scene this build lacks: " << e.what() << "\n";
            return kCannotStart;
        }
    }

    int64_t number = 0;
    for (const RecordedFrame& frame : recording.frames) {
        ++number;
        // Same order as the windowed loop: toggles, screen size, input, then the frame.
        for (const WindowToggle toggle : frame.toggles) overlays.Apply(toggle);
        if (frame.size) engine.GetUi().SetScreenSize(glm::vec2(*frame.size));
        engine.GetInput().Queue(frame.input);
        engine.Frame(frame.ticks);
        if (const uint64_t hash = platform::HashEngineState(engine); hash != frame.hash) {
            err << "zoo: replay diverged at frame " << number << ": the state hash is " << platform::FormatStateHash(hash)
                << " where the recording has " << platform::FormatStateHash(frame.hash) << "\n";
            return kDiverged;
        }
    }
    // Reached only when every frame agreed; with no frames recorded this is the starting state's
    // hash.
    if (printHash) out << HashLine(platform::HashEngineState(engine)) << "\n";
    return 0;
}

} // namespace app
