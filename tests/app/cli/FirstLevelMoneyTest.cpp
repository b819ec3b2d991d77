// The shipped level's cash pile as a player meets it, in the zoo executable: it starts with the
// level's cash (and the zoo's registry with the settings' thresholds), walking onto it fills the wallet and its counter, and a second run with the same
// progress keeps the wallet but not cash left lying on the pile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProgressScenarioFixture.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// Drives the zoo executable with scripted scenarios and checks the level's cash pile through the
// exit code, since a failed expectation in a script makes the run fail. Each scenario is one
// string built from these object paths. Runs inside one test share the fixture's data folder, so a
// wallet saved by the first is there for the second, while separate tests start with nothing
// saved. The last test runs a level tool on a copy of the shipped level instead of playing it.
constexpr const char* kPile = "Level/Reception/CashPile";
constexpr const char* kToiletPile = "Level/Zoo/Toilets/CashPile"; // the toilets' fees
constexpr const char* kCounter = "GameplayUI/GameplayPage/MoneyCounter/Amount";

using FirstLevelMoneyTest = testing_support::ProgressScenarioTest;

// The numbers follow from a wallet of 15 and a pile of 120. Adding 1000 makes the pile 1120, and
// walking onto it brings the wallet to 15 + 1120 = 1135, which the counter shortens to 1.1k. The
// models count from Cash0, so five shown means Cash4 is on and Cash5 is off.
TEST_F(FirstLevelMoneyTest, WalkingOntoThePile_FillsTheWallet_AndTheCounterFollows)
{
    const ProcessResult result = Scenario(std::string("load Game\nframes 5\n") +
                                          "expect get " + kPile + " MoneyKeeper.Money == 120\n" +
                                          "expect text " + kCounter + " \"15\"\n" +
                                          "expect get Level/Zoo ZooInfo.Stars == 0\n"
                                          "expect get Level/Zoo ZooInfo.ZooLevel == 1\n"
                                          "expect get Level/Zoo ZooInfo.TargetStars == 10   # the settings' first threshold\n"
                                          "expect active " + kPile + "/Cash4 true   # 120 of 500 shows 5 of 20\n" +
                                          "expect active " + kPile + "/Cash5 false\n" +
                                          "money keeper " + kPile + " add 1000\n" +
                                          "walk " + kPile + "\n" +
                                          "expect get " + kPile + " MoneyKeeper.Money == 0\n" +
                                          "expect prefs int Money == 1135\n" +
                                          "expect text " + kCounter + " \"1.1k\"\n" +
                                          "expect sound TakeMoney\n" +
                                          "expect haptics last ImpactMedium\n" +
                                          "frames 60\n" +
                                          "expect active " + kPile + "/Cash19 false   # every model flew to the player\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(FirstLevelMoneyTest, ASecondRun_KeepsTheWallet_ButNotCashLeftOnThePile)
{
    // The walk takes the level's 120, giving 15 + 120 = 135. The player is then moved off the pile
    // before 300 is added, so that this cash is still lying there when the run ends.
    const ProcessResult first = Scenario(std::string("load Game\nframes 2\n") + "walk " + kPile + "\n" +
                                         "teleport Player 0 0 -4\nframes 2\n" + "money keeper " + kPile + " add 300\n" +
                                         "expect get " + kPile + " MoneyKeeper.Money == 300\n" +
                                         "expect prefs int Money == 135\n");
    // The second run reads what this one saved, so its checks mean nothing if this one failed.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const ProcessResult second = Scenario(std::string("load Game\nframes 2\n") + "expect prefs int Money == 135\n" +
                                          "expect text " + kCounter + " \"135\"\n" +
                                          "expect get " + kPile + " MoneyKeeper.Money == 120   # the level's, not the 300 left\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
}

TEST_F(FirstLevelMoneyTest, SetupCashOnTheShippedLevel_FindsBothPilesFinishedAndChangesNothing)
{
    const std::filesystem::path shipped = std::filesystem::path(ZooExecutable()).parent_path() / "assets/levels/zoo.json";
    const std::filesystem::path copy = _dir / "zoo.json";
    // The tool is given a copy, so the shipped level stays untouched and can serve as the
    // reference below.
    std::filesystem::copy_file(shipped, copy);
    const ProcessResult result = RunProcess(ZooExecutable(), {"level", "setup-cash", copy.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The closing count includes piles that were left as they are, so it says 2 although nothing
    // changed.
    EXPECT_EQ(result.out, std::string(kToiletPile) + ": no switched-on cash models, left as it is\n" + kPile +
                              ": no switched-on cash models, left as it is\n2 cash piles set up\n");
    std::ifstream a(shipped), b(copy);
    // Stream buffer iterators keep whitespace, so even a change of indentation or a final newline
    // would show.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

} // namespace
