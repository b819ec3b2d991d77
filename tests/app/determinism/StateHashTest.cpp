// The state hash of the shipped zoo: the same seed and input give the same hash run after run,
// anything else that changes the state changes it; a recording replays to the same hash, and a
// replay that goes another way names the frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Composition.h"
#include "Recording.h"
#include "Replay.h"
#include "Run.h"
#include "WindowOverlays.h"
#include "core/Inspector.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "engine/StateHash.h"
#include "game/economy/MoneyKeeper.h"
#include "game/player/Player.h"
#include "game/zoo/Reception.h"
#include "game/zoo/Tutorial.h"
#include "nav/NavMeshAgent.h"

namespace app {
namespace {

// Plays the zoo inside the test process, frame by frame, and compares hashes of the engine's
// state: between whole runs, before and after single changes, and between a recording and its
// replay. StartZoo prepares an engine up to the point where the boot scene loads; the caller then
// loads it and, for each frame, sets the input before calling Frame. Replays go through app::Run
// instead, with only a file to go by, and are judged by status and printed text.
const std::string kAssets = std::string(ZOO_SOURCE_DIR) + "/assets";
// Long enough for all of PlayerInput, whose last change comes at frame 180, and 20 frames with the
// stick at rest.
constexpr int kFrames = 200;

platform::EngineSettings ZooSettings(uint64_t seed)
{
    platform::EngineSettings settings;
    settings.seed = seed;
    settings.assetsDir = kAssets;
    settings.logLevel = platform::LogLevel::Error;
    return settings;
}

// The input of one frame: the scripted stick, then a drag of the on-screen joystick, then the
// stick again.
using Feed = std::function<void(int frame, platform::Input& input)>;

// Only frames where something changes touch the input; between them the stick keeps its last
// value. The drag moves 4 pixels a frame, from x = 904 at frame 61 to 1056 at frame 99, and is let
// go at frame 100.
void PlayerInput(int frame, platform::Input& input)
{
    if (frame == 0) input.SetAxes(0.0f, 1.0f);
    if (frame == 50) input.SetAxes(0.0f, 0.0f);
    if (frame == 60) input.PressPointer({900.0f, 300.0f});
    if (frame > 60 && frame < 100) input.MovePointer({900.0f + 4.0f * static_cast<float>(frame - 60), 300.0f});
    if (frame == 100) input.ReleasePointer();
    if (frame == 120) input.SetAxes(-1.0f, 0.3f);
    if (frame == 180) input.SetAxes(0.0f, 0.0f);
}

// The zoo before its boot scene loads, as a headless run starts it (Run.cpp), for a returning
// player: the first-run guidance's camera shots would hold the keeper still, and the input with it.
std::unique_ptr<platform::Engine> StartZoo(uint64_t seed)
{
    auto engine = std::make_unique<platform::Engine>(ZooSettings(seed));
    // An empty string means that the scenes were registered; otherwise the text shows up in the
    // failure.
    EXPECT_EQ(RegisterScenes(*engine), "");
    // The pointer positions in PlayerInput are pixels of this screen, so another size would put
    // the drag elsewhere on it.
    engine->GetUi().SetScreenSize({1280.0f, 720.0f});
    for (const char* key : {Game::Tutorial::kReceptionTutorialKey, Game::Tutorial::kCleaningTutorialKey,
                            Game::Tutorial::kToiletTutorialKey}) {
        // Stored before any scene is loaded, so the guidance finds its stages done from the start.
        engine->Prefs().SetInt(key, 1);
    }
    return engine;
}

// Every call builds a new engine and returns the hash after the last frame. The feed runs before
// Frame, so input given for a frame counts in that same frame.
uint64_t RunZoo(uint64_t seed, const Feed& feed, int frames = kFrames)
{
    const auto engine = StartZoo(seed);
    engine->GetWorld().LoadScene("Boot");
    for (int frame = 0; frame < frames; ++frame) {
        feed(frame, engine->GetInput());
        engine->Frame();
    }
    // Guards the comparisons: runs stuck in the boot scene could agree on a hash without the zoo
    // ever being played.
    EXPECT_EQ(engine->GetWorld().ActiveSceneName(), "Game");
    return platform::HashEngineState(*engine);
}

TEST(StateHash, SameSeedLevelAndInput_SameHashIn100Runs)
{
    const uint64_t first = RunZoo(11, PlayerInput);
    // The first run above makes the hundredth. The assertion stops at the first run that differs,
    // as the remaining ones would only cost time.
    for (int run = 1; run < 100; ++run) ASSERT_EQ(RunZoo(11, PlayerInput), first) << "run " << run;
}

TEST(StateHash, AnotherSeedOrOneOtherInput_AnotherHash)
{
    const uint64_t base = RunZoo(11, PlayerInput);
    EXPECT_NE(RunZoo(12, PlayerInput), base) << "the seed";
    const Feed otherPress = [](int frame, platform::Input& input) {
        // Only the press is replaced; the moves from frame 61 on are the same as in the base run.
        // The two runs therefore differ in where the drag began.
        if (frame == 60) input.PressPointer({905.0f, 300.0f}); // five pixels to the right
        else PlayerInput(frame, input);
    };
    EXPECT_NE(RunZoo(11, otherPress), base) << "one pointer press";
    const Feed otherStick = [](int frame, platform::Input& input) {
        if (frame == 120) input.SetAxes(-1.0f, 0.25f);
        else PlayerInput(frame, input);
    };
    EXPECT_NE(RunZoo(11, otherStick), base) << "one stick value";
}

// Searches the roots in the world's order and returns the first match, or null when no root has
// one. Callers must check the result before use.
template <typename T>
T* FirstInScene(platform::World& world)
{
    for (platform::SceneObject* root : world.Roots()) {
        if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

// Makes one change at a time on a single running zoo and hashes after each. The changes pile up,
// so each hash is compared with the one just before it and not with the untouched state.
TEST(StateHash, CoversWhatItClaims_EachChangeChangesIt_ReadingDoesNot)
{
    const auto engine = StartZoo(11);
    engine->GetWorld().LoadScene("Boot");
    for (int frame = 0; frame < kFrames; ++frame) {
        PlayerInput(frame, engine->GetInput());
        engine->Frame();
    }
    platform::World& world = engine->GetWorld();
    auto* pile = FirstInScene<Game::MoneyKeeper>(world);
    auto* reception = FirstInScene<Game::Reception>(world);
    auto* agent = FirstInScene<platform::NavMeshAgent>(world);
    // The changes below use all three without a further check, so the test stops here if the scene
    // lacks one.
    ASSERT_TRUE(pile && reception && agent);
    ASSERT_TRUE(agent->IsOnNavMesh());
    platform::SceneObject& someObject = reception->Owner();
    // Nobody at the pile: what lands on it stays there.
    if (Game::Player* player = pile->InteractablePlayer()) pile->StopInteract(*player);

    // One step of the list: the action, and the words that name it when the hash fails to move.
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The order matters. Switching on or enabling again is a change only after the entry that
    // switched off or disabled, and the preference must hold 1 before the entry that stores 2. The
    // actions capture by reference and run later, in the loop below.
    const std::vector<Change> changes = {
        {"an object's position", [&] { someObject.SetLocalPosition(someObject.LocalPosition() + glm::vec3(0.001f, 0, 0)); }},
        {"an object's scale", [&] { someObject.SetLocalScale(someObject.LocalScale() * 1.01f); }},
        {"an object switched off", [&] { pile->Owner().SetActive(false); }},
        {"an object switched on again", [&] { pile->Owner().SetActive(true); }},
        {"a component disabled", [&] { agent->SetEnabled(false); }},
        {"a component enabled again", [&] { agent->SetEnabled(true); }},
        {"a described field",
         [&] {
             // Writes the field by its described names, as text, rather than through a method of
             // Reception. The value has to differ from the one the scene gives the field, or there
             // would be no change to notice.
             platform::WriteMember(world.ComponentTypes(), reception->Owner(), "Reception", "_moneyPerCustomer",
                                   platform::JsonValue(51), platform::ResolveInWorld(world));
         }},
        {"a pile's cash", [&] { pile->AddMoney(1); }},
        {"a pile's cash, the pile showing the same", [&] { pile->AddMoney(1); }},
        {"a stored preference", [&] { engine->Prefs().SetInt("state-hash-test", 1); }},
        {"a stored preference's value", [&] { engine->Prefs().SetInt("state-hash-test", 2); }},
        {"the random source's state", [&] { engine->GetRandom().NextU32(); }},
        {"the stick, as the input phase takes it",
         [&] {
             engine->GetInput().SetAxes(0.5f, 0.0f);
             // Called alone, not through Frame, so that the stick is taken without time, walks or
             // tweens moving on and changing the hash by themselves.
             engine->GetInput().BeginFrame();
         }},
        {"an agent's destination", [&] { agent->SetDestination(agent->Owner().Position() + glm::vec3(1.0f, 0.0f, 0.0f)); }},
        {"an agent stopped", [&] { agent->SetStopped(true); }},
        {"a new tween", [&] { engine->GetTweens().DelayedCall(1.0f, [] {}); }},
        {"a frame: time, walks, tweens and routines go on", [&] { engine->Frame(); }},
    };
    uint64_t before = platform::HashEngineState(*engine);
    for (const Change& change : changes) {
        change.make();
        const uint64_t after = platform::HashEngineState(*engine);
        EXPECT_NE(after, before) << change.what;
        // Without this step a change would be measured against an older state, and one that the
        // hash misses could hide behind an earlier one.
        before = after;
    }
    (void)platform::InspectObject(world.ComponentTypes(), someObject);
    EXPECT_EQ(platform::HashEngineState(*engine), before) << "hashing and inspecting change nothing";
}


// Gives each test a directory of its own for recordings, with helpers to record a run, replay a
// file, and take a recording apart and write it back line by line.
class Replaying : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-replay-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, so a test sees only files
        // it wrote itself.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Records kFrames of the zoo with the player's input, in-process, as --record would;
    // returns the state hash at the end. `window`: with a window's overlays and a pause toggle.
    uint64_t RecordZoo(const std::filesystem::path& file, bool window = false)
    {
        // The seed here must match the one put in the recording's start below, since the replay is
        // told it by the file alone.
        const auto engine = StartZoo(21);
        // Stays empty for a headless recording; the toggles below are applied only when a window's
        // overlays were added.
        WindowOverlays overlays;
        if (window) overlays = AddWindowOverlays(*engine);
        // Progress found in the store: the replay starts from it too.
        engine->Prefs().SetInt("zoo.test-progress", 3);
        engine->Prefs().SetString("zoo.test-note", "from the recording");
        RecordingStart start;
        start.seed = 21;
        start.window = window;
        // Taken after the preferences above are set, so the snapshot holds them and the guidance
        // keys from StartZoo. ReplayFile passes no preferences, so whatever the snapshot lacked
        // would be missing from the replay.
        start.prefs = engine->Prefs().Snapshot();
        {
            // Created before the boot scene loads, so it is there from the first frame. The block
            // destroys it before the final hash is taken, while the engine it was given still
            // lives.
            RecordingWriter writer(file, start, *engine);
            engine->GetWorld().LoadScene("Boot");
            for (int frame = 0; frame < kFrames; ++frame) {
                // Both toggles fall inside the drag of frames 60 to 100, so the recording also
                // covers pointer input arriving while the pause menu is up.
                if (window && (frame == 70 || frame == 90)) { // Esc, and Esc again
                    overlays.Apply(WindowToggle::PauseMenu);
                    // The toggle does not pass through the engine's input, so the writer has to be
                    // told of it, within the same frame in which it was applied.
                    writer.NoteToggle(WindowToggle::PauseMenu);
                }
                PlayerInput(frame, engine->GetInput());
                engine->Frame();
                // Called after Frame, once the frame's input has been used and its state is final.
                // Frames are numbered from 1 in the file, so loop index 120 becomes frame 121.
                writer.EndFrame(*engine);
            }
        }
        return platform::HashEngineState(*engine);
    }

    // What a replay leaves to check: the status app::Run returned and the text of its two streams.
    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    // Calls app::Run in this process with string streams in place of the console. Neither seed nor
    // scene is passed, so both have to come from the recording.
    Result ReplayFile(const std::filesystem::path& file)
    {
        std::ostringstream out, err;
        const int status = app::Run({"--replay", file.string(), "--hash", "--assets-dir", kAssets, "--log-level", "error"}, out, err);
        return {status, out.str(), err.str()};
    }
    // Returns the last line that has text, without its newline, or an empty string when there is
    // none. For "a\nb\n" the end is index 2 and the newline before it index 1, so one character
    // from index 2 is taken: "b".
    static std::string LastLine(const std::string& text)
    {
        const size_t end = text.find_last_not_of('\n');
        if (end == std::string::npos) return "";
        const size_t start = text.rfind('\n', end);
        return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
    }
    // Drops the newlines, which Write puts back, so an unedited list written again has the same
    // lines.
    std::vector<std::string> Lines(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Replaces a file of the same name. The stream closes on return, so the path handed back can
    // be replayed at once; an empty list gives an empty file.
    std::filesystem::path Write(const std::string& name, const std::vector<std::string>& lines)
    {
        const auto path = _dir / name;
        std::ofstream out(path);
        for (const auto& line : lines) out << line << "\n";
        return path;
    }

    std::filesystem::path _dir;
};

TEST_F(Replaying, RecordThenReplay_SameHash_InAWindowsRecordingToo)
{
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "a window's recording" : "a headless recording");
        const auto file = _dir / (window ? "window.jsonl" : "headless.jsonl");
        const uint64_t recorded = RecordZoo(file, window);
        const Result result = ReplayFile(file);
        EXPECT_EQ(result.status, 0) << result.err;
        // The hash is compared as printed, through the same HashLine formatting, and must be the
        // last line of the output.
        EXPECT_EQ(LastLine(result.out), HashLine(recorded));
    }
}

TEST_F(Replaying, AnEditedInput_SaysTheFrameWhereItDiverged_Exits1)
{
    const auto file = _dir / "zoo.jsonl";
    RecordZoo(file);
    std::vector<std::string> lines = Lines(file);
    // Line 1 is the start; frame N is line N + 1. Frame 121 set the stick to (-1, 0.3).
    std::string& frame = lines[121];
    // Makes sure the numbering still holds before the edit; otherwise the test would alter another
    // frame and blame the replay.
    ASSERT_NE(frame.find("\"frame\":121,"), std::string::npos) << frame;
    const size_t stick = frame.find("\"stick\":[");
    ASSERT_NE(stick, std::string::npos) << frame;
    // Replaces everything from the member's name through its closing bracket, turning 0.3 into
    // 0.2. The hash recorded on the line stays as it was, so the replayed state no longer agrees
    // with it in this very frame.
    frame.replace(stick, frame.find(']', stick) + 1 - stick, "\"stick\":[-1.0,0.2]");
    const Result result = ReplayFile(Write("edited.jsonl", lines));
    // Status 1 is for a replay that went another way; a file that can't be read as a recording
    // gives 2, as the next test checks.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("replay diverged at frame 121"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("state-hash"), std::string::npos) << "no hash of a run that went astray";
}

TEST_F(Replaying, ABadOrCutShortFile_OneErrorNamingFileAndLine_Exits2)
{
    const std::string start = R"({"recording":"zoo input","version":1,"seed":"3","scene":null,"size":[1280,720],"window":false,"prefs":[]})";
    // A well-formed frame with an invented hash. Cases using it still expect status 2 and an error
    // about a later line, so the whole file has to be checked before any frame is played;
    // otherwise the replay would diverge at frame 1.
    const std::string frame1 = R"({"frame":1,"ticks":1000000,"hash":"0123456789abcdef"})";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string error; // after "FILE:"
    };
    const std::vector<Case> cases = {
        {"empty", {}, "1: empty"},
        {"not a recording", {R"({"hello":1})"}, "1: unknown member 'hello'"},
        {"another version", {R"({"recording":"zoo input","version":2,"seed":"3","scene":null,"size":[1280,720],"window":false,"prefs":[]})"},
         "1: a recording of version 2"},
        {"a bad seed", {R"({"recording":"zoo input","version":1,"seed":"-3","scene":null,"size":[1280,720],"window":false,"prefs":[]})"},
         "1: seed must be"},
        {"cut short in a line", {start, frame1, R"({"frame":2,"ti)"}, "3: not JSON"},
        {"cut short between lines", {start, frame1}, "3: the recording stops without its end line"},
        {"a frame left out", {start, frame1, R"({"frame":3,"ticks":1000000,"hash":"0123456789abcdef"})", R"({"end":2})"},
         "3: frame 3 where frame 2 comes next"},
        {"a bad pointer event", {start, R"({"frame":1,"ticks":1,"pointer":[["poke",1,2]],"hash":"0123456789abcdef"})", R"({"end":1})"},
         "2: a pointer event must be press, move or release"},
        {"axes off the unit square", {start, R"({"frame":1,"ticks":1,"stick":[2,0],"hash":"0123456789abcdef"})", R"({"end":1})"},
         "2: stick must lie within"},
        {"a short hash", {start, R"({"frame":1,"ticks":1,"hash":"0123"})", R"({"end":1})"}, "2: hash must be 16 hexadecimal digits"},
        {"an end that miscounts", {start, frame1, R"({"end":5})"}, "3: the end line counts 5 frames"},
        {"more after the end", {start, frame1, R"({"end":1})", frame1}, "4: more after the end line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is overwritten for each case, so nothing of a longer case remains in a
        // shorter one.
        const auto file = Write("bad.jsonl", c.lines);
        const Result result = ReplayFile(file);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(file.string() + ":" + c.error), std::string::npos) << result.err;
        // Counting newlines shows that the first problem ends the reading, with no further errors
        // following from it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one line: " << result.err;
    }
    // Kept out of the table because there is no line to name: the file does not exist, and the
    // status is 2 all the same.
    const Result missing = ReplayFile(_dir / "none.jsonl");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("can't read the recording"), std::string::npos) << missing.err;
}

} // namespace
} // namespace app
