// The shipped level's zones as a player meets them, in the zoo executable: the pile pays for the
// enclosure and the bench, which unlock, give their stars and raise the zoo to level 2; the sign,
// the enclosure's upgrades and the garden follow; a run ended half-way leaves a part-paid zone
// that the next run shows with its stored cost, and a paid one unlocked, silent, without stars
// given twice.
#include <gtest/gtest.h>

#include <csignal>

#include <string>

#include "ProgressScenarioFixture.h"
#include "support/TutorialDone.h"

namespace {

using testing_support::kTutorialDone;
using testing_support::ProcessResult;

constexpr const char* kEnclosureZone = "Level/Zones/BuyingZone_1";
constexpr const char* kBenchZone = "Level/Zones/BuyingZone_2";
constexpr const char* kUpgrades = "Level/Zones/EnclosureUpgrades";
constexpr const char* kPile = "Level/Reception/CashPile";

std::string Label(const std::string& zone)
{
    return zone + "/PriceAnchor/PriceCanvas/Price/Amount";
}

using FirstLevelZonesTest = testing_support::ProgressScenarioTest;

TEST_F(FirstLevelZonesTest, ThePilePaysForTheEnclosureAndTheBench_WhichUnlockAndRaiseTheZoo)
{
    const ProcessResult result = Scenario(
        std::string(kTutorialDone) + "load Game\nframes 2\n" +
        "expect text " + Label(kEnclosureZone) + " \"100\"\n" +
        "expect active Level/Zoo/Enclosure false\n"
        "expect active Level/Unlocks/EnclosureSign true\n" +
        "expect active " + kUpgrades + " false\n" +
        "expect active Level/Unlocks/Garden false\n" +
        "walk " + kPile + "\n" +
        "expect prefs int Money == 135\n" +
        "walk " + kEnclosureZone + "\n" +
        "wait 2\n" +
        "expect get " + kEnclosureZone + " TackingMoneyZone.AllMoneyTaken == true\n" +
        "expect sound UnlockZone\n"
        "expect active Level/Zoo/Enclosure true\n"
        "expect active Level/Unlocks/EnclosureSign false\n" +
        "expect active " + kUpgrades + " true\n" +
        "expect get Level/Zoo ZooInfo.Stars == 6\n" +
        "walk " + kBenchZone + "\n" +
        "wait 1.5\n"
        "expect active Level/Unlocks/Bench true\n"
        "expect get Level/Zoo ZooInfo.ZooLevel == 2\n"
        "expect active Level/Unlocks/Garden true\n"
        "expect prefs int Money == 5\n" +
        "money keeper " + kPile + " add 300\n" +
        "walk " + kPile + "\n" +
        "walk " + kUpgrades + "/UpgradeZone_1\n" +
        "wait 3\n" +
        "expect get " + kUpgrades + " LevelByUpgrades.Level == 1\n" +
        "expect active " + kUpgrades + "/UpgradeZone_1 false\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(FirstLevelZonesTest, ANewRun_ShowsAPartPaidZonesStoredCost_AndAPaidZoneUnlockedWithoutSoundOrSecondStars)
{
    // 135 coins: the enclosure is bought (6 stars), the bench gets 1, 2, ..., 6 of its 30 from
    // the 35 left, and the run ends while the keeper stands there.
    const ProcessResult first = Scenario(std::string(kTutorialDone) + "load Game\nframes 2\n" + "walk " + kPile + "\n" + "walk " +
                                         kEnclosureZone + "\nwait 2\n" + "prefs set int Money 21\n" + "walk " +
                                         kBenchZone + "\nwait 1\n" + "expect get " + kBenchZone +
                                         " TackingMoneyZone.CurrentCost == 9\n" + "expect prefs int Money == 0\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const ProcessResult second = Scenario(std::string(kTutorialDone) + "load Game\nframes 2\n" +
                                          "expect text " + Label(kBenchZone) + " \"9\"\n" +
                                          "expect active Level/Unlocks/Bench false\n"
                                          "expect active Level/Zoo/Enclosure true\n" +
                                          "expect active " + Label(kEnclosureZone) + " false\n" +
                                          "expect active " + kUpgrades + " true\n" +
                                          "expect get Level/Zoo ZooInfo.Stars == 6\n"
                                          "expect nosound UnlockZone\n" +
                                          "walk " + kEnclosureZone + "\nwait 1\n" +
                                          "expect get Level/Zoo ZooInfo.Stars == 6\n"
                                          "expect nosound UnlockZone\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
}

// The run is killed between the bench's last portion and its completion step 0.1 s later: the
// next run finds the bench bought and its stars given, with nothing played for it.
TEST_F(FirstLevelZonesTest, ARunKilledBeforeTheCompletionStep_LeavesThePaidZoneWithItsStars)
{
    // 3 coins owed: portions 1 and 2, 0.1 s apart; the completion step comes 0.1 s after the 2.
    const ProcessResult first = Scenario(std::string("prefs set int BuyingZone_2_currentCost 3\n") +
                                         "load Game\nframes 2\n" + "walk " + kBenchZone + "\n" + "frames 7\n" +
                                         "expect get " + kBenchZone + " TackingMoneyZone.CurrentCost == 0\n" +
                                         "expect nosound UnlockZone\n" + "crash\n");
    ASSERT_EQ(first.signal, SIGKILL) << "killed, every check before it held: " << first.err;
    const ProcessResult second = Scenario(std::string("load Game\nframes 2\n") +
                                          "expect get " + kBenchZone + " TackingMoneyZone.AllMoneyTaken == true\n" +
                                          "expect active Level/Unlocks/Bench true\n"
                                          "expect get Level/Zoo ZooInfo.Stars == 4\n"
                                          "expect nosound UnlockZone\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
}

} // namespace
