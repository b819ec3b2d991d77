// The sound library files: the game's own library (every id, distinct clips, the music), and
// malformed files and entries, each reported by file and entry while the rest still loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "framework/sfx/ClipSynthesis.h"
#include "framework/sfx/SFXManager.h"
#include "framework/sfx/SfxClipSettings.h"
#include "framework/sfx/SoundLibrary.h"

namespace Tovrin::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Error lines of the engine's log, in order.
std::vector<std::string> Errors(const platform::Engine& engine)
{
    // Entries of other levels are skipped, so warnings and information lines do not disturb the
    // exact counts the tests make.
    std::vector<std::string> errors;
    for (const platform::LogEntry& entry : engine.Captured().Entries()) {
        if (entry.level == platform::LogLevel::Error) errors.push_back(entry.text);
    }
    return errors;
}

// Every id of every registered list, merged as the manager merges them.
std::map<std::string, const SfxClipSettings*> Library(platform::Engine& engine)
{
    // emplace() leaves an existing key alone, so the first list to hold an id wins. The values
    // point into lists held by the engine's resources, so the map must not be used after the
    // engine is gone. Being a std::map, it also yields the ids in sorted order.
    std::map<std::string, const SfxClipSettings*> merged;
    for (const auto& list : engine.GetResources().LoadAll<IdToSfxList>()) {
        for (const auto& [id, settings] : list->GetIdToSfxDictionary()) merged.emplace(id, &settings);
    }
    return merged;
}

// Loads with the default settings, and so with the default memory budget; the budget test calls
// LoadSoundLibrary() directly to pass its own.
SoundLibraryReport Load(platform::Engine& engine, const std::filesystem::path& folder)
{
    return LoadSoundLibrary(folder, engine.GetResources(), engine.GetLog());
}

// A folder of its own for each test's files.
class SoundLibraryTest : public ::testing::Test {
protected:
    SoundLibraryTest()
    {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-sfx-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an interrupted run with the same name may have left, since stray library
        // files would be loaded too.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    // remove_all() deletes symbolic links themselves and does not follow them, which matters for
    // the test that links to a device and back to this folder.
    ~SoundLibraryTest() override { std::filesystem::remove_all(_dir); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it. The string is written by its length, so zero bytes inside it are kept.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_dir / name) << text; }

    std::filesystem::path _dir;
};

// --- The game's library ----------------------------------------------------------------------

std::filesystem::path GameAudioFolder()
{
    // Found from this source's own path: three steps up from tests/framework/sfx is the project
    // root. The source tree must therefore be present where the test runs.
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets/audio";
}

// Largest absolute sample value, so negative swings count as well; 0 for a clip without samples.
float Peak(const platform::AudioClip& clip)
{
    float peak = 0.0f;
    for (const float s : clip.FloatSamples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST_F(SoundLibraryTest, TheGamesLibraryLoadsCleanlyWithAnEntryForEveryIdOfTheGame)
{
    platform::Engine engine{platform::EngineSettings{}};
    const SoundLibraryReport report = Load(engine, GameAudioFolder());
    EXPECT_EQ(report.problems, 0);
    EXPECT_THAT(Errors(engine), ::testing::IsEmpty());
    const auto library = Library(engine);
    for (const char* id : {"TakeItem", "TakeMoney", "GiveMoney", "UnlockZone", "Reception", "Interact",
                           "sk.settings.open", "sk.settings.close", "ZooMusic"}) {
        EXPECT_TRUE(library.count(id)) << id;
    }
    // The report counts entries list by list, while the merged map holds an id once. An id present
    // in two lists would add 2 to the first and 1 to the second, and the numbers would differ.
    EXPECT_EQ(report.entries, static_cast<int>(library.size())) << "no id is in two lists";
    // Room to grow before the budget refuses any of it.
    EXPECT_LT(report.sampleBytes, SoundLibrarySettings{}.memoryBudget / 4);
    // Stores the size with the test's results, so growth of the library can be followed while the
    // budget check still passes.
    RecordProperty("sampleBytes", std::to_string(report.sampleBytes));
}

// Maps each clip object to the id that uses it, first to detect sharing and then to compare the
// samples of different clips.
TEST_F(SoundLibraryTest, EveryEffectOfTheGameHasShortAudibleClipsOfItsOwn)
{
    platform::Engine engine{platform::EngineSettings{}};
    Load(engine, GameAudioFolder());
    std::map<const platform::AudioClip*, std::string> owners;
    for (const auto& [id, settings] : Library(engine)) {
        // The music is meant to be long and would fail the length limit below; it has a test of
        // its own.
        if (id == "ZooMusic") continue;
        SCOPED_TRACE(id);
        ASSERT_FALSE(settings->_sfxElements.empty());
        for (const SfxElement& element : settings->_sfxElements) {
            const platform::AudioClip* clip = element.GetAudioClip().get();
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->SampleRate(), kSampleRate);
            EXPECT_GT(clip->Length(), 0.02f);
            EXPECT_LE(clip->Length(), 1.5f) << "feedback is short";
            // Two bounds on loudness: above 0.1 the clip is not practically silent, and up to 1.0
            // it stays within full scale.
            EXPECT_GT(Peak(*clip), 0.1f);
            EXPECT_LE(Peak(*clip), 1.0f);
            // When the clip is already in the map, nothing is inserted and `owner` points to the
            // existing element, so the message names the id that had it first. A clip listed twice
            // within one entry fails here too.
            const auto [owner, added] = owners.emplace(clip, id);
            EXPECT_TRUE(added) << "shares its clip with " << owner->second;
        }
    }
    // Told apart by their samples too, not only by their objects.
    for (auto a = owners.begin(); a != owners.end(); ++a) {
        // Starts just after `a`, so a pair is compared once and no clip is compared with itself.
        for (auto b = std::next(a); b != owners.end(); ++b) {
            const auto x = a->first->FloatSamples();
            const auto y = b->first->FloatSamples();
            // The form of std::equal with both ends handles clips of different lengths: they
            // compare as unequal without reading past the shorter one.
            EXPECT_FALSE(std::equal(x.begin(), x.end(), y.begin(), y.end())) << a->second << " and " << b->second;
        }
    }
}

TEST_F(SoundLibraryTest, TheGamesMusicIsALongLoopInTheMusicGroup)
{
    platform::Engine engine{platform::EngineSettings{}};
    Load(engine, GameAudioFolder());
    const auto library = Library(engine);
    // Stops the test here if the id is missing, because at() on the next line would throw.
    ASSERT_TRUE(library.count("ZooMusic"));
    const SfxClipSettings& music = *library.at("ZooMusic");
    EXPECT_TRUE(music._advancedSettings);
    EXPECT_TRUE(music._isLoop);
    EXPECT_TRUE(music._useCustomGroup);
    EXPECT_EQ(music._customGroup, "Music");
    EXPECT_TRUE(music._singletone) << "a second start replaces it";
    ASSERT_EQ(music._sfxElements.size(), 1u);
    ASSERT_NE(music._sfxElements[0].GetAudioClip(), nullptr);
    EXPECT_GE(music._sfxElements[0].GetAudioClip()->Length(), 4.0f);
}

// --- Loading ---------------------------------------------------------------------------------

constexpr const char* kDesigns = R"({"sounds": [
    {"name": "Beep", "tones": [{"frequency": 880, "length": 0.05}]},
    {"name": "Boop", "tones": [{"frequency": 220, "length": 0.05}]}
  ], "tracks": [
    {"name": "Tune", "tempo": 240, "voices": [{"notes": "C4 E4 G4 C5"}]}
  ]})";

TEST_F(SoundLibraryTest, ClipsAreSynthesisedAndRegisteredByName_ListsByFileStem)
{
    Write("SoundDesigns.json", kDesigns);
    // Ids and entries are matched by position: "A" gets the entry with two elements, "B" the
    // looping one.
    Write("IdToSfxList_Game.json", R"({"_idToSfxDictionary": {"keyData": ["A", "B"], "valueData": [
        {"_sfxElements": [{"_audioClip": "Beep"}, {"_audioClip": "Boop"}]},
        {"_sfxElements": [{"_audioClip": "Tune"}], "_advancedSettings": true, "_isLoop": true}]}})");
    Write("README.md", "not a library file");
    // Invalid on purpose: had the loader tried to parse it, an error would be logged. Zero
    // problems therefore shows that it is passed over by its name.
    Write("Other.json", "{ not even JSON");

    platform::Engine engine{platform::EngineSettings{}};
    const SoundLibraryReport report = Load(engine, _dir);
    // The two sounds and the one track of the designs; sounds and tracks both become clips.
    EXPECT_EQ(report.clips, 3);
    EXPECT_EQ(report.lists, 1);
    EXPECT_EQ(report.entries, 2);
    EXPECT_EQ(report.problems, 0);
    EXPECT_THAT(Errors(engine), ::testing::IsEmpty()) << "files of other names are left alone";

    const auto beep = engine.GetResources().Load<platform::AudioClip>(ClipResourceName("Beep"));
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Name(), "Beep");
    // At tempo 240 a beat lasts 60 / 240 = 0.25 seconds, and the four notes without a stated
    // length take one beat each: 4 x 0.25 = 1 second.
    EXPECT_EQ(engine.GetResources().Load<platform::AudioClip>(ClipResourceName("Tune"))->Length(), 1.0f);
    // The list's resource name is the file's name without its extension.
    const auto list = engine.GetResources().Load<IdToSfxList>("IdToSfxList_Game");
    ASSERT_NE(list, nullptr);
    const SfxClipSettings& a = list->GetIdToSfxDictionary().at("A");
    ASSERT_EQ(a._sfxElements.size(), 2u);
    // Compares pointers: the entry must refer to the registered clip object itself, not to a copy
    // with equal samples.
    EXPECT_EQ(a._sfxElements[0].GetAudioClip(), beep);
    EXPECT_TRUE(list->GetIdToSfxDictionary().at("B")._isLoop);
}

TEST_F(SoundLibraryTest, ListsLoadInFileNameOrder_SoTheFirstFileWinsADuplicateId)
{
    Write("SoundDesigns.json", kDesigns);
    // Written before list 1 on purpose, so that an order of creation would give "Boop" and fail
    // the test.
    Write("IdToSfxList_2.json", R"({"_idToSfxDictionary": {"keyData": ["Same"], "valueData": [{"_sfxElements": [{"_audioClip": "Boop"}]}]}})");
    Write("IdToSfxList_1.json", R"({"_idToSfxDictionary": {"keyData": ["Same"], "valueData": [{"_sfxElements": [{"_audioClip": "Beep"}]}]}})");
    platform::Engine engine{platform::EngineSettings{}};
    Load(engine, _dir);
    // Created after the load, so the lists are already in the resources when the manager merges
    // them.
    SFXManager& manager = *engine.GetWorld().CreateRootNow("SFXManager")->AddComponent<SFXManager>();
    ASSERT_NE(manager.Find("Same"), nullptr);
    EXPECT_EQ(manager.Find("Same")->_sfxElements[0].GetAudioClip()->Name(), "Beep");
}

// Runs each kind of damage beside a good designs file and a good list, and checks three things:
// the error lines, the number of problems and the ids that still load.
TEST_F(SoundLibraryTest, AMalformedFileOrEntryIsReportedByFileAndEntry_EverythingElseLoads)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> files; // besides the good designs and list
        std::vector<std::string> errors;          // each found in its own error line, in order
        // Has to be in alphabetical order, because the ids are compared in sequence with the keys
        // of a sorted map.
        std::vector<std::string> ids;             // loaded
    };
    // The control entry: it must survive whatever the other files of a case contain.
    const std::string good = R"({"_idToSfxDictionary": {"keyData": ["Good"], "valueData": [{"_sfxElements": [{"_audioClip": "Beep"}]}]}})";
    // Some rules the cases fix: one bad element drops its whole entry, so "NoClip" goes although
    // its first clip exists. Several bad fields of an entry share one line, joined by semicolons.
    // With 2 ids and 1 entry, the pair that lines up still loads and "Orphan" is dropped. A
    // refused design also costs the entry that plays it, giving two errors. The padded case passes
    // its length, 46, since a plain literal would end at its first zero byte: 42 characters of
    // text, then 4 zeros, the first at column 43.
    const Case cases[] = {
        {"a list that is not JSON",
         {{"IdToSfxList_Bad.json", "{\"_idToSfxDictionary\": "}},
         {"Tovrin -> SFX -> " + (_dir / "IdToSfxList_Bad.json").string() + ": not JSON"},
         {"Good"}},
        {"a list with a syntax error on its third line",
         {{"IdToSfxList_Bad.json", "{\"_idToSfxDictionary\": {\n"
                                   "  \"keyData\": [\"Late\"],\n"
                                   "  \"valueData\": [{\"_sfxElements\": [{\"_audioClip\": \"Beep\"}],}]}}\n"}},
         {"IdToSfxList_Bad.json: not JSON: syntax error while parsing object key - unexpected '}'; expected string "
          "literal at line 3, column 59"},
         {"Good"}},
        {"designs cut short and padded with zero bytes",
         {{"SoundDesigns_More.json", std::string("{\"sounds\": [{\"name\": \"Hum\", \"tones\": [{}]}\0\0\0\0", 46)}},
         {"SoundDesigns_More.json: not JSON: unexpected byte 0x00 at line 1, column 43"},
         {"Good"}},
        {"a list of another shape",
         {{"IdToSfxList_Bad.json", R"({"idToSfx": {}})"}},
         {"IdToSfxList_Bad.json: expected \"_idToSfxDictionary\" with the arrays \"keyData\" and \"valueData\""},
         {"Good"}},
        {"a field of the wrong type",
         {{"IdToSfxList_Mixed.json",
           R"({"_idToSfxDictionary": {"keyData": ["Fine", "Broken"], "valueData": [
               {"_sfxElements": [{"_audioClip": "Boop"}]},
               {"_sfxElements": [{"_audioClip": "Boop"}], "_volume": "loud", "_minMaxPitch": {"x": true}}]}})"}},
         {"IdToSfxList_Mixed.json: entry \"Broken\": _volume: expected number, found string; _minMaxPitch.x: expected number, found bool"},
         {"Fine", "Good"}},
        {"an element naming a clip that does not exist",
         {{"IdToSfxList_Mixed.json",
           R"({"_idToSfxDictionary": {"keyData": ["NoClip", "Fine"], "valueData": [
               {"_sfxElements": [{"_audioClip": "Boop"}, {"_audioClip": "Nowhere"}]},
               {"_sfxElements": [{"_audioClip": "Boop"}]}]}})"}},
         {"IdToSfxList_Mixed.json: entry \"NoClip\": _sfxElements[1]._audioClip: no clip named \"Nowhere\""},
         {"Fine", "Good"}},
        {"an id that is not text",
         {{"IdToSfxList_Mixed.json",
           R"({"_idToSfxDictionary": {"keyData": [7, "Fine"], "valueData": [{}, {"_sfxElements": [{"_audioClip": "Boop"}]}]}})"}},
         {"IdToSfxList_Mixed.json: entry #0: keyData[0]: expected string, found integer"},
         {"Fine", "Good"}},
        {"lists of different lengths",
         {{"IdToSfxList_Mixed.json",
           R"({"_idToSfxDictionary": {"keyData": ["Fine", "Orphan"], "valueData": [{"_sfxElements": [{"_audioClip": "Boop"}]}]}})"}},
         {"IdToSfxList_Mixed.json: 2 ids in keyData but 1 entries in valueData"},
         {"Fine", "Good"}},
        {"a design with a bad field, and the entry that plays it",
         {{"SoundDesigns_More.json",
           R"({"sounds": [{"name": "Shrill", "tones": [{"frequency": 50000}]}, {"name": "Fine", "tones": [{}]}]})"},
          {"IdToSfxList_Mixed.json",
           R"({"_idToSfxDictionary": {"keyData": ["UsesShrill", "UsesFine"], "valueData": [
               {"_sfxElements": [{"_audioClip": "Shrill"}]}, {"_sfxElements": [{"_audioClip": "Fine"}]}]}})"}},
         {"SoundDesigns_More.json: sound \"Shrill\": tones[0].frequency: must lie in [20, 20000], found 50000",
          "IdToSfxList_Mixed.json: entry \"UsesShrill\": _sfxElements[0]._audioClip: no clip named \"Shrill\""},
         {"Good", "UsesFine"}},
        {"designs that are not a list, a nameless design, a second clip of a name",
         {{"SoundDesigns_More.json",
           R"({"sounds": [{"tones": [{}]}, {"name": "Beep", "tones": [{}]}], "tracks": 5})"}},
         {"SoundDesigns_More.json: sound #0: name: must not be empty",
          "SoundDesigns_More.json: sound \"Beep\": a clip of that name is loaded already",
          "SoundDesigns_More.json: tracks: expected array, found integer"},
         {"Good"}},
        {"a track with a bad note",
         {{"SoundDesigns_More.json", R"({"tracks": [{"name": "Song", "voices": [{"notes": "C4 C#"}]}]})"}},
         {"SoundDesigns_More.json: track \"Song\": voices[0].notes: \"C#\" is not a note"},
         {"Good"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture makes the folder once per test, not per case, so the previous case's files
        // must go or they would be loaded again.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        // Designs in this file load before those of SoundDesigns_More.json, which is why the
        // second "Beep" is reported against the latter.
        Write("SoundDesigns.json", kDesigns);
        Write("IdToSfxList_Good.json", good);
        for (const auto& [name, text] : c.files) Write(name, text);
        // A new engine per case, so the log and the resources start without anything from the case
        // before.
        platform::Engine engine{platform::EngineSettings{}};
        const SoundLibraryReport report = Load(engine, _dir);

        const std::vector<std::string> errors = Errors(engine);
        // Stops on a mismatch, because the loop below indexes both vectors with the same i; the
        // message prints the lines actually logged.
        ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_THAT(errors[i], HasSubstr(c.errors[i]));
            EXPECT_THAT(errors[i], HasSubstr("Tovrin -> SFX -> " + _dir.string()));
        }
        // Problems are counted per error line, not per bad field: the entry "Broken" has two wrong
        // fields and counts once.
        EXPECT_EQ(report.problems, static_cast<int>(c.errors.size()));
        std::vector<std::string> ids;
        for (const auto& [id, settings] : Library(engine)) ids.push_back(id);
        EXPECT_THAT(ids, ElementsAreArray(c.ids));
    }
}

TEST_F(SoundLibraryTest, AnEntryThatIsNoReadableFile_IsOneErrorNamingIt_TheRestLoads)
{
    Write("SoundDesigns.json", kDesigns);
    Write("IdToSfxList_Good.json", R"({"_idToSfxDictionary": {"keyData": ["Good"], "valueData": [{"_sfxElements": [{"_audioClip": "Beep"}]}]}})");
    // A link to itself can't be resolved, so opening it fails and the system's own wording ends up
    // in the error line.
    std::filesystem::create_symlink(_dir / "SoundDesigns_Loop.json", _dir / "SoundDesigns_Loop.json");
    std::filesystem::create_symlink(_dir / "loop", _dir / "loop"); // not a library file's name: left alone
    // A link back to the library folder: a loader that went into subfolders would meet the same
    // files again.
    std::filesystem::create_directory_symlink(_dir, _dir / "Back");
    // This device never reaches an end, so a loader that read it before checking the file's type
    // would not finish.
    std::filesystem::create_symlink("/dev/zero", _dir / "SoundDesigns_Zero.json");
    std::filesystem::create_directory(_dir / "IdToSfxList_Folder.json");
    // A pipe has no writer here, and an ordinary open for reading would wait for one, so the
    // loader must not block on it. The assertion makes sure the pipe was really made.
    ASSERT_EQ(mkfifo((_dir / "IdToSfxList_Fifo.json").c_str(), 0600), 0);

    platform::Engine engine{platform::EngineSettings{}};
    const SoundLibraryReport report = Load(engine, _dir);
    const std::string prefix = "Tovrin -> SFX -> " + _dir.string() + "/";
    // Whole lines are compared, and their order too: problems in design files come before problems
    // in lists, with names in alphabetical order within each group.
    EXPECT_THAT(Errors(engine), ElementsAreArray({
                                    prefix + "SoundDesigns_Loop.json: can't be opened: Too many levels of symbolic links",
                                    prefix + "SoundDesigns_Zero.json: is not a regular file",
                                    prefix + "IdToSfxList_Fifo.json: is not a regular file",
                                    prefix + "IdToSfxList_Folder.json: is a folder, not a file",
                                }));
    EXPECT_EQ(report.problems, 4);
    // The clips of the good designs file alone; neither the links nor the pipe added or removed
    // any.
    EXPECT_EQ(report.clips, 3);
    EXPECT_EQ(Library(engine).count("Good"), 1u);
}

TEST_F(SoundLibraryTest, ClipsPastTheMemoryBudgetAreLeftOutWithAnErrorEach_LaterOnesThatFitStillLoad)
{
    // Sounds of 1, 1, 2 and 0.5 seconds, then a track of 4 beats at 60 a minute: 4 seconds.
    Write("SoundDesigns.json", R"({"sounds": [
        {"name": "One", "tones": [{"length": 0.75, "release": 0.25}]},
        {"name": "Two", "tones": [{"length": 0.75, "release": 0.25}]},
        {"name": "Long", "tones": [{"length": 1.75, "release": 0.25}]},
        {"name": "Half", "tones": [{"length": 0.25, "release": 0.25}]}
      ], "tracks": [{"name": "Song", "tempo": 60, "voices": [{"notes": "C4:4"}]}]})");
    // Bytes for one second of samples, one float per sample.
    constexpr size_t kSecond = kSampleRate * sizeof(float);
    SoundLibrarySettings settings;
    // The clips are tried in order. "One" and "Two" take 1 second each and leave 0.6; "Long" needs
    // 2 and is refused; "Half" takes 0.5 and leaves 0.1; "Song" needs 4 and is refused. The
    // multiplication comes first because 26 / 10 alone would be cut to 2 in integer arithmetic.
    settings.memoryBudget = kSecond * 26 / 10; // 2.6 seconds of samples

    platform::Engine engine{platform::EngineSettings{}};
    const SoundLibraryReport report = LoadSoundLibrary(_dir, engine.GetResources(), engine.GetLog(), settings);
    const std::vector<std::string> errors = Errors(engine);
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("SoundDesigns.json: sound \"Long\": its samples need 0.3 MB, more than the 0.1 MB left "
                                     "of the library's 0.4 MB; left out"));
    EXPECT_THAT(errors[1], HasSubstr("SoundDesigns.json: track \"Song\": its samples need 0.7 MB"));
    EXPECT_EQ(report.problems, 2);
    EXPECT_EQ(report.clips, 3);

    // Adds up the size from the registered clips themselves, to check the report's figure
    // independently.
    size_t held = 0;
    for (const char* name : {"One", "Two", "Half"}) {
        const auto clip = engine.GetResources().Load<platform::AudioClip>(ClipResourceName(name));
        ASSERT_NE(clip, nullptr) << name;
        held += clip->SampleCount() * sizeof(float);
    }
    // A refused clip must not be registered at all, not even as an empty one.
    EXPECT_FALSE(engine.GetResources().Has(ClipResourceName("Long")));
    EXPECT_FALSE(engine.GetResources().Has(ClipResourceName("Song")));
    // The reported size covers the clips that were kept; the refused ones add nothing to it.
    EXPECT_EQ(report.sampleBytes, held);
    EXPECT_LE(held, settings.memoryBudget);
    // Together with the line above this puts the total between 2.5 and 2.6 seconds: 1 + 1 + 0.5
    // were kept.
    EXPECT_GE(held, kSecond * 25 / 10);
}

TEST_F(SoundLibraryTest, AMissingFolderIsOneErrorAndLoadsNothing)
{
    platform::Engine engine{platform::EngineSettings{}};
    // The fixture creates its own folder, so a path below it that was never made is certain to be
    // absent.
    const SoundLibraryReport report = Load(engine, _dir / "missing");
    EXPECT_EQ(report.problems, 1);
    // One check covers both counts, as neither can be negative.
    EXPECT_EQ(report.clips + report.lists, 0);
    ASSERT_EQ(Errors(engine).size(), 1u);
    EXPECT_THAT(Errors(engine)[0], HasSubstr("missing: the sound library folder can't be read"));
}

} // namespace
} // namespace Tovrin::testing
