// The framework inside the zoo executable: the boot run, a hot instance in a scene started
// without the boot, and the vibration switch across two runs.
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

// Runs whole scenarios in the real executable, with a folder of its own for each test. Runs that
// ask for the data folder share its preferences; a run without it doesn't see them.
class FrameworkScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-framework-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Runs `text` as a scenario, with a data folder when `dataDir` is set.
    ProcessResult Scenario(const std::string& text, bool withDataDir = false)
    {
        // The counter gives each run its own script, scenario-1.txt, then scenario-2.txt, so a
        // later run doesn't overwrite an earlier one.
        const auto path = _dir / ("scenario-" + std::to_string(++_scripts) + ".txt");
        std::ofstream(path) << text;
        std::vector<std::string> arguments = {"--headless"};
        if (withDataDir) {
            arguments.push_back("--data-dir");
            // The same path for each run of a test, which lets a second run read what the first
            // one stored.
            arguments.push_back((_dir / "data").string());
        }
        arguments.push_back("--scenario");
        arguments.push_back(path.string());
        return RunProcess(ZooExecutable(), arguments);
    }

    // A final newline adds no empty line at the end: a text of two lines, each ended by a newline,
    // gives two entries.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The index of the first line that contains `part`; the line count when none does.
    static size_t Find(const std::vector<std::string>& lines, const std::string& part)
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(part) != std::string::npos) return i;
        }
        // The count is past the last valid index, so a result below size() means found and one
        // equal to it means absent.
        return lines.size();
    }

    std::filesystem::path _dir;
    int _scripts = 0;
};

TEST_F(FrameworkScenario, BootRun_ManagersOnPersistentObjectsInBootOrder_HapticsBeforeInput_ThenGame)
{
    // The nolog check shows that no manager was made on demand, so those in the dump come from the
    // boot itself.
    const ProcessResult result = Scenario("load Boot\n"
                                          "frames 5\n"
                                          "expect scene Game\n"
                                          "expect nolog \"Creating hot instance.\"\n"
                                          "dump\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const std::vector<std::string> dump = Lines(result.out);
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump[0], "scene: Game");
    // Each manager on a persistent root of its own name, in the boot order.
    size_t previous = 0;
    for (const std::string name : {"JsonManager", "SceneManager", "VibroManager", "InputController"}) {
        SCOPED_TRACE(name);
        const size_t at = Find(dump, "  " + name + " [persistent] <Tovrin::" + name + ">");
        ASSERT_LT(at, dump.size()) << result.out;
        // The search starts from the top each time, so it is this strict comparison that tests the
        // order. Starting at 0 also puts the first manager below the scene line.
        EXPECT_GT(at, previous);
        previous = at;
    }
    EXPECT_EQ(Find(dump, "Initializer"), dump.size()) << "the boot component went with the boot scene";

    const std::vector<std::string> log = Lines(result.err);
    const size_t haptics = Find(log, "[info] Tovrin -> Vibration -> HapticsVibroClient -> Haptic initialized.");
    const size_t input = Find(log, "[info] Tovrin -> InputController -> multiTouchEnabled = 'True'");
    // Checking the input line alone is enough. A missing line gets the largest index, so the two
    // comparisons below fail if the haptics or the SDK line is absent.
    ASSERT_LT(input, log.size()) << result.err;
    EXPECT_LT(haptics, input);
    EXPECT_LT(Find(log, "[info] Publisher SDK set up."), haptics) << "the service starts before the managers";
}

TEST_F(FrameworkScenario, GameWithoutBoot_InstanceReadCreatesTheHotInstanceWithItsLogLine)
{
    // Game is loaded without Boot, so the first read finds no manager and creates one under the
    // suffixed name, which is why the plain name must be missing. The second read, after another
    // scene load, must find that same object.
    const ProcessResult result = Scenario("load Game\n"
                                          "instance VibroManager\n"
                                          "expect log \"VibroManager wasn't created. Creating hot instance.\"\n"
                                          "expect exists VibroManager_HOT_INSTANCE\n"
                                          "expect missing VibroManager\n"
                                          "load Empty\n"
                                          "instance VibroManager\n"
                                          "expect exists VibroManager_HOT_INSTANCE\n"
                                          "vibro call ImpactLight\n"
                                          "expect haptics 1\n"
                                          "expect haptics last ImpactLight\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> log = Lines(result.err);
    size_t created = 0;
    // Counts exact whole lines. Two reads must give one creation; a count of 2 would mean that the
    // object went with the Game scene and was made again.
    for (const std::string& line : log) created += line == "[info] VibroManager wasn't created. Creating hot instance." ? 1 : 0;
    EXPECT_EQ(created, 1u) << "it survives the load and serves again";
}

TEST_F(FrameworkScenario, VibrationSwitchedOff_StaysOffInTheNextRunWithTheSameDataDir)
{
    // The switch is turned off after the boot and given a frame, and the store must then hold 0.
    const ProcessResult first = Scenario("load Boot\n"
                                         "frames 3\n"
                                         "vibro enabled false\n"
                                         "frames 1\n"
                                         "expect prefs int Tovrin.VibroManager.Enabled == 0\n",
                                         true);
    // Stops here on failure, because the second run proves nothing unless the first one stored the
    // setting.
    ASSERT_EQ(first.exitCode, 0) << first.err;

    // Nothing in this script touches the switch, so the silence has to come from the stored value.
    // Reading the preference at the end shows that booting didn't write an enabled value back.
    const ProcessResult second = Scenario("load Boot\n"
                                          "frames 3\n"
                                          "vibro call ImpactLight\n"
                                          "expect haptics 0\n"
                                          "expect prefs int Tovrin.VibroManager.Enabled == 0\n",
                                          true);
    EXPECT_EQ(second.exitCode, 0) << second.err;

    // The same run with a fresh store does vibrate: the check above is not vacuous.
    const ProcessResult fresh = Scenario("load Boot\n"
                                         "frames 3\n"
                                         "vibro call ImpactLight\n"
                                         "expect haptics 1\n"
                                         "expect haptics last ImpactLight\n");
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
}

} // namespace
