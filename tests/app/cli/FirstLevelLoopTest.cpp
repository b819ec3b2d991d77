// The shipped level's first loop played step by step in the zoo executable, as a person plays it
// from the spawn point: the pile's cash goes to the wallet, the bench's zone drains the wallet a
// growing portion at a time while its label and the wallet's counter follow, the stars come with
// the last portion and the bench rises a step later while its paid zone leaves the ground; a new
// run rebuilds that from the stored cost alone; and the paper shelf fills the keeper's stack, which
// the bin empties.
#include <gtest/gtest.h>

#include <string>

#include "ProgressScenarioFixture.h"
#include "support/TutorialDone.h"

namespace {

using testing_support::kTutorialDone;
using testing_support::ProcessResult;

constexpr const char* kWallet = "Level/Wallet";
constexpr const char* kPile = "Level/Reception/CashPile";
constexpr const char* kBenchZone = "Level/Zones/BuyingZone_2";
constexpr const char* kBench = "Level/Unlocks/Bench";
constexpr const char* kZoo = "Level/Zoo";
constexpr const char* kCounter = "GameplayUI/GameplayPage/MoneyCounter/Amount";

std::string Get(const std::string& path, const std::string& member, const std::string& comparison)
{
    return "expect get " + path + " " + member + " " + comparison + "\n";
}

std::string Wallet(const std::string& comparison) { return Get(kWallet, "MoneyManager.Money", comparison); }
std::string BenchCost(const std::string& comparison) { return Get(kBenchZone, "TackingMoneyZone.CurrentCost", comparison); }
std::string Stars(const std::string& comparison) { return Get(kZoo, "ZooInfo.Stars", comparison); }

using FirstLevelLoopTest = testing_support::ProgressScenarioTest;

// Portions of 1, 2, 3, ... every 0.1 s (6 frames) from the frame the keeper stands still; the
// bench's 30 take 1 to 7 and a last 2 (7 portions of 28, then 2), 42 frames after the first.
TEST_F(FirstLevelLoopTest, FromTheSpawnPoint_ThePileFillsTheWallet_TheBenchDrainsIt_ThenRisesWithItsStars)
{
    const std::string priceLabel = std::string(kBenchZone) + "/PriceAnchor/PriceCanvas/Price";
    const ProcessResult result = Scenario(
        std::string("load Game\nframes 2\n") +
        "expect near Player Level/Points/PlayerSpawn 0.01\n" +
        Wallet("== 15") + Get(kPile, "MoneyKeeper.Money", "== 120") + BenchCost("== 30") + Stars("== 0") +
        "expect active " + kBench + " false\n" +
        "walk " + kPile + "\n" +
        Wallet("== 135") + Get(kPile, "MoneyKeeper.Money", "== 0") +
        "walk " + kBenchZone + "\n" +
        "# the keeper stood still on the walk's last frame: the first portion is paid\n" +
        BenchCost("== 29") + Wallet("== 134") +
        "frames 12\n" +
        BenchCost("== 24") + Wallet("== 129") +
        "expect text " + kCounter + " \"129\"\n" +
        "expect text " + priceLabel + "/Amount \"24\"\n" +
        Stars("== 0") + "expect active " + kBench + " false\n" +
        "frames 30\n" +
        "# the last portion: the stars are given with it, the purchase completes a step later\n" +
        BenchCost("== 0") + Wallet("== 105") + Stars("== 4") +
        "expect active " + kBench + " false\n" +
        "expect nosound UnlockZone\n" +
        "frames 6\n" +
        "expect active " + kBench + " true\n" +
        "expect sound UnlockZone\n" +
        Get(kBench, "Transform.LocalScale", "!= 1,1,1   # rising from flat") +
        "wait 0.6\n" +
        Get(kBench, "Transform.LocalScale", "== 1,1,1") +
        "expect active " + priceLabel + " false\n" +
        "expect active " + kBenchZone + " false   # a paid zone leaves the ground\n" +
        "expect text " + kCounter + " \"105\"\n" +
        Stars("== 4") + Wallet("== 105") + Get(kZoo, "ZooInfo.ZooLevel", "== 1"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// The paid zone hides itself and its bench shows by the zones' stored costs, not by the zone's
// first frame, which a switched-off zone never has: a new run finds the bench standing at full
// height and its zone gone, with no sound and no second stars.
TEST_F(FirstLevelLoopTest, ANewRun_FindsTheBoughtBenchStanding_AndItsZoneGone)
{
    const ProcessResult first = Scenario(std::string(kTutorialDone) + "load Game\nframes 2\n" + "walk " + kPile + "\n" + "walk " +
                                         kBenchZone + "\nwait 1.5\n" + Stars("== 4") + Wallet("== 105"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const ProcessResult second = Scenario(std::string(kTutorialDone) + "load Game\nframes 2\n" +
                                          "expect active " + kBench + " true\n" +
                                          Get(kBench, "Transform.LocalScale", "== 1,1,1") +
                                          "expect active " + kBenchZone + " false\n" +
                                          "expect active Level/Zones/BuyingZone_1 true\n" +
                                          "expect active Level/Zoo/Enclosure false\n" +
                                          Stars("== 4") + Wallet("== 105") + "expect nosound UnlockZone\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
}

// A keeper who leaves between the last portion and the completion step completes the purchase at
// once; the zone then switches itself off from inside the keeper's leaving, and the bench rises.
TEST_F(FirstLevelLoopTest, LeavingInTheCompletionWindow_BuysTheBenchAtOnce_AndTheZoneLeaves)
{
    // 3 coins owed: portions 1 and 2, 0.1 s apart; the completion step would come 0.1 s later.
    const ProcessResult result = Scenario(std::string("prefs set int BuyingZone_2_currentCost 3\n") +
                                          "load Game\nframes 2\n" + "walk " + kBenchZone + "\nframes 7\n" +
                                          BenchCost("== 0") + "expect nosound UnlockZone\n" +
                                          "expect active " + kBench + " false\n" +
                                          "teleport Player 0 0 -4\nframes 2\n" +
                                          "expect sound UnlockZone\n" +
                                          "expect active " + kBench + " true\n" +
                                          "expect active " + kBenchZone + " false\n" +
                                          Stars("== 4") + "wait 0.5\n" +
                                          Get(kBench, "Transform.LocalScale", "== 1,1,1"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// The keeper's stack holds 3: the shelf hands one at the stop and one every 0.5 s until it is
// full; the bin takes one at the stop and one every 0.5 s, and no roll outlives its landing.
TEST_F(FirstLevelLoopTest, ThePaperShelfFillsTheStack_AndTheBinEmptiesIt)
{
    const ProcessResult result = Scenario(std::string("load Game\nframes 2\n") +
                                          "expect items 0\nexpect missing PaperRoll\n"
                                          "walk Level/PaperShelf\nexpect items 1\n"
                                          "wait 0.5\nexpect items 2\n"
                                          "wait 3\nexpect items 3\n"
                                          "walk Level/TrashBin\nexpect items 2\n"
                                          "wait 0.5\nexpect items 1\n"
                                          "wait 0.5\nexpect items 0\n"
                                          "wait 0.5\nexpect missing PaperRoll\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

} // namespace
