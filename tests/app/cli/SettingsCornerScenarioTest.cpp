// The gameplay screen's settings corner played through the zoo executable: the gear opens and
// closes the switches, a tap switches the music and vibration off and stores it
// (scenarios/settings-corner.scenario), and a second run on the same data finds them still off
// (scenarios/settings-after-restart.scenario). Its Reset entry asks first: Cancel keeps the zoo,
// Reset clears the progress, keeps the music muted and reloads the zoo from its start
// (scenarios/progress-reset.scenario). Every check of each script must hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

const std::filesystem::path kScenarios = std::filesystem::path(ZOO_SOURCE_DIR) / "tests/app/cli/scenarios";

class SettingsCornerScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
    }
    void TearDown() override { std::filesystem::remove_all(_data); }

    ProcessResult Play(const char* script) const
    {
        return RunProcess(ZooExecutable(),
                          {"--headless", "--data-dir", _data.string(), "--scenario", (kScenarios / script).string()});
    }

    const std::filesystem::path _data =
        std::filesystem::temp_directory_path() / ("zoo-settings-corner-" + std::to_string(getpid()));
};

TEST_F(SettingsCornerScenario, TheSwitchesMuteAndStore_AndANewRunFindsThemOff)
{
    const ProcessResult first = Play("settings-corner.scenario");
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const ProcessResult second = Play("settings-after-restart.scenario");
    EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
}

TEST_F(SettingsCornerScenario, WithoutTheFirstRun_NothingIsStoredOff)
{
    const ProcessResult fresh = Play("settings-after-restart.scenario");
    EXPECT_NE(fresh.exitCode, 0) << "the restart script must fail on fresh data, or it proves nothing";
    EXPECT_NE((fresh.out + fresh.err).find("AudioSettingsManager.IsMusicMuted"), std::string::npos)
        << fresh.out << fresh.err;
}

TEST_F(SettingsCornerScenario, ResetAsksFirst_ThenStartsTheZooOverAndKeepsTheSettings)
{
    const ProcessResult reset = Play("progress-reset.scenario");
    EXPECT_EQ(reset.exitCode, 0) << reset.out << reset.err;
}

} // namespace
