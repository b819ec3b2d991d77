// The shipped level's first loop played step by step in the zoo executable, as a person plays it
// from the spawn point: the pile's cash goes to the wallet, the bench's zone drains the wallet a
// growing portion at a time while its label and the wallet's counter follow, the stars come with
// the last portion and the bench rises a step later; and the paper shelf fills the keeper's stack,
// which the bin empties.
#include <gtest/gtest.h>

#include <string>

#include "ProgressScenarioFixture.h"

namespace {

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
        "expect text " + kCounter + " \"105\"\n" +
        Stars("== 4") + Wallet("== 105") + Get(kZoo, "ZooInfo.ZooLevel", "== 1"));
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
