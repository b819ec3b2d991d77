// The shipped scenarios of the zoo, played on the shipped level by walking the keeper and waiting:
// the whole loop (scenarios/visitor-loop.scenario: serving, tickets, buying the second aviary and
// the toilet room, cleaning, carrying paper, a toilet's use and fee) and the staff at work
// (scenarios/staff.scenario: the porter refilling, the cleaner cleaning, their upgrades) and an
// aviary's upgrade (scenarios/aviary-upgrade.scenario), the stars counter on the gameplay
// screen (scenarios/stars-counter.scenario), and a newcomer led through serving, cleaning and the
// toilets by the first-run guidance (scenarios/tutorial.scenario). Every check of each script must
// hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

const std::filesystem::path kScenarios = std::filesystem::path(ZOO_SOURCE_DIR) / "tests/app/cli/scenarios";

ProcessResult Play(const char* script)
{
    return RunProcess(ZooExecutable(), {"--headless", "--scenario", (kScenarios / script).string()});
}

TEST(VisitorLoopScenario, TheKeeperPlaysTheWholeLoop_EveryCheckHolds)
{
    const ProcessResult result = Play("visitor-loop.scenario");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

TEST(VisitorLoopScenario, TheBoughtStaffRefillTheToiletsAndCleanTheAviary_AndRiseWithTheirUpgrades)
{
    const ProcessResult result = Play("staff.scenario");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

TEST(VisitorLoopScenario, AnAviarysUpgrade_OffersItsAnimalsOnThePage_AndTheChosenOneTakesItsPlace)
{
    const ProcessResult result = Play("aviary-upgrade.scenario");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

TEST(VisitorLoopScenario, TheStarsCounterShowsTheStoredStars_AndFollowsAnUpgradesAward)
{
    const ProcessResult result = Play("stars-counter.scenario");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

TEST(VisitorLoopScenario, ANewcomerIsLedThroughServingCleaningAndTheToilets_EachStageStoringItsKey)
{
    const ProcessResult result = Play("tutorial.scenario");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

} // namespace
