// The shipped scenario of the zoo's whole loop (scenarios/visitor-loop.scenario), played on the
// shipped level by walking the keeper and waiting: serving, tickets, buying the second aviary and
// the toilet room, cleaning, carrying paper, a toilet's use and fee. Every check of the script
// must hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

const std::filesystem::path kScenario = std::filesystem::path(ZOO_SOURCE_DIR) / "tests/app/cli/scenarios/visitor-loop.scenario";

TEST(VisitorLoopScenario, TheKeeperPlaysTheWholeLoop_EveryCheckHolds)
{
    const ProcessResult result = RunProcess(ZooExecutable(), {"--headless", "--scenario", kScenario.string()});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

} // namespace
