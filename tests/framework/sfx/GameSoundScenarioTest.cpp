// The sound effects inside the zoo executable: the boot loads the library from the assets next
// to it, the gameplay scene starts the music, and a damaged library costs only its bad entry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// Runs the real executable on a script written by the test. Each test has its own directory for
// the script and any altered assets, removed when the test ends.
class GameSoundScenario : public ::testing::Test {
protected:
    GameSoundScenario()
    {
        // The process id and the test name keep tests running in parallel out of each other's
        // files.
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-sound-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left behind.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    ~GameSoundScenario() override { std::filesystem::remove_all(_dir); }

    // Extra arguments end up between "--headless" and the scenario path.
    ProcessResult Scenario(const std::string& text, std::vector<std::string> arguments = {})
    {
        const auto path = _dir / "scenario.txt";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the process reads it.
        std::ofstream(path) << text;
        arguments.insert(arguments.begin(), "--headless");
        arguments.push_back("--scenario");
        arguments.push_back(path.string());
        return RunProcess(ZooExecutable(), arguments);
    }

    std::filesystem::path _dir;
};

TEST_F(GameSoundScenario, TheBootLoadsTheLibrary_TheGameSceneStartsTheMusic_EffectsPlayOnTop)
{
    // The music alone makes one playing sound, and the two effects bring it to three. After the
    // two-second wait only the looping music is left. TakeMoney is checked as silent first, so its
    // later appearance must come from the play command.
    const ProcessResult result = Scenario("load Boot\n"
                                          "frames 5\n"
                                          "expect scene Game\n"
                                          "expect nolog \"Tovrin -> SFX\"\n"
                                          "expect nolog \"Creating hot instance.\"\n"
                                          "expect sound ZooMusic\n"
                                          "expect playing 1\n"
                                          "expect nosound TakeMoney\n"
                                          "sfx play TakeMoney\n"
                                          "sfx play sk.settings.open\n"
                                          "expect sound TakeMoney\n"
                                          "expect sound sk.settings.open\n"
                                          "expect playing 3\n"
                                          "wait 2\n"
                                          "expect playing 1\n");
    // The process's error output is shown on failure, as the exit code alone does not tell which
    // step failed.
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(GameSoundScenario, ABrokenEntryInTheAssetsIsReportedAndTheRestStillPlays)
{
    // The game's assets with one entry of the game's list spoilt.
    const std::filesystem::path assets = std::filesystem::path(ZooExecutable()).parent_path() / "assets";
    // Works on a copy, so the assets beside the executable stay intact for other tests.
    std::filesystem::copy(assets, _dir / "assets", std::filesystem::copy_options::recursive);
    const std::filesystem::path list = _dir / "assets" / "audio" / "IdToSfxList_Game.json";
    std::stringstream text;
    text << std::ifstream(list).rdbuf();
    std::string json = text.str();
    const std::string clip = "\"_audioClip\": \"CashTick\"";
    const size_t at = json.find(clip);
    // The search depends on the exact spacing of the JSON. If the text is not found, the test
    // stops here and does not run with an undamaged list.
    ASSERT_NE(at, std::string::npos);
    // A number where a string belongs keeps the file valid JSON, so the fault concerns one entry
    // and not the parsing of the whole list.
    json.replace(at, clip.size(), "\"_audioClip\": 12");
    std::ofstream(list, std::ios::trunc) << json;

    // GiveMoney must stay silent while TakeMoney and the music still play, which shows that only
    // the bad entry was dropped.
    const ProcessResult result = Scenario("load Boot\n"
                                          "frames 5\n"
                                          "expect log \"IdToSfxList_Game.json: entry \\\"GiveMoney\\\": _sfxElements[0]._audioClip: expected string, found integer\"\n"
                                          "expect sound ZooMusic\n"
                                          "sfx play GiveMoney\n"
                                          "sfx play TakeMoney\n"
                                          "expect nosound GiveMoney\n"
                                          "expect sound TakeMoney\n",
                                          {"--assets-dir", (_dir / "assets").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

} // namespace
