// What a buying zone and an upgrade zone do when paid and when they start, and the components
// that count and watch them: LevelByUpgrades, ShowByBuyingZone, HideByBuyingZone, HideByLevel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/HideByBuyingZone.h"
#include "game/economy/HideByLevel.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/economy/ShowByBuyingZone.h"
#include "game/economy/ZoneFixture.h"

namespace Game::testing {
namespace {

// Walks a simulated player along x into a zone's volume, stops it there, and checks what payment
// does to the zone, its label, the stars and the components that watch it. One fixture deals with
// single zones, the other with lists of zones and with level gates. Wallet, zoo and stored
// preferences are shared within a test, so loops that build zones repeatedly must clear them. An
// earlier run is imitated by storing a cost of 0 before the zone is made. Frame counts stand for
// time, 60 to the second.
constexpr int kSecond = 60;

class BuyingZoneTest : public ZoneTest {
protected:
    // Stands in the zone's volume until a 6 zone is paid and the effects have run.
    void PayInside()
    {
        // Far more than any price paid here, so the wallet never limits the payment.
        wallet->SetMoney(1000);
        WalkRightTo(4.5f);
        StopHere();
        Frames(kSecond);
    }
};

TEST_F(BuyingZoneTest, Unpaid_StartsWithTheLabelOnAndTheObjectOff_AndUnlocksItWhenPaid)
{
    // Price 6, reward 3: the label must read 6 and the zoo must end with 3 stars.
    BuyingZone* zone = MakeBuyingZone("Zone", 6, 3);
    platform::SceneObject& fence = *zone->_unlockedObj;
    platform::SceneObject& label = zone->_tackingMoneyProgressView->Owner();
    // The zone sets up its label and object on its first frame, so nothing is checked before it.
    engine.Frame();
    EXPECT_FALSE(fence.ActiveSelf());
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_EQ(LabelText(*zone->_tackingMoneyProgressView), "6");

    Watch(*zone);
    wallet->SetMoney(1000);
    WalkRightTo(4.5f);
    StopHere();
    // 18 frames after the stop the whole price of 6 has been taken, while the effects have only
    // begun.
    Frames(3 * 6); // the completion step
    ASSERT_EQ(takenFrames.size(), 1u);
    EXPECT_TRUE(fence.ActiveSelf());
    // Only the height grows: x is already 1 while y is still below a half.
    EXPECT_LT(fence.LocalScale().y, 0.5f) << "rising from flat";
    EXPECT_FLOAT_EQ(fence.LocalScale().x, 1.0f);
    Frames(kSecond);
    EXPECT_NEAR(fence.LocalScale().y, 1.0f, 1e-4f);
    EXPECT_FALSE(label.ActiveSelf()) << "the label shrank away";
    EXPECT_TRUE(zone->Owner().ActiveSelf()) << "a buying zone never switches itself off";
    EXPECT_EQ(zoo->Stars(), 3);
}

TEST_F(BuyingZoneTest, PaidInAnEarlierRun_StartsUnlocked_SilentAndWithoutSecondStars)
{
    // The stored 0 wins over the price of 500 passed below.
    StoreCost("Zone", 0);
    // Written by hand because no purchase happens here. If the zone gave its reward again, the
    // final count would be 6.
    world.Prefs().SetInt("hotel_stars_count", 3); // what its purchase gave then
    BuyingZone* zone = MakeBuyingZone("Zone", 500, 3);
    Watch(*zone);
    engine.Frame();
    EXPECT_TRUE(zone->_unlockedObj->ActiveSelf());
    EXPECT_FALSE(zone->_tackingMoneyProgressView->Owner().ActiveSelf());

    // With 1000 in the wallet, any charge at all would show in the last check.
    PayInside(); // and the keeper stands in it
    EXPECT_TRUE(portions.empty());
    EXPECT_TRUE(takenFrames.empty());
    EXPECT_EQ(SoundCount("UnlockZone"), 0);
    EXPECT_EQ(zoo->Stars(), 3);
    EXPECT_EQ(wallet->Money(), 1000);
}

TEST_F(BuyingZoneTest, StarsAreAddedToTheZoo_AndNoneForAZeroReward)
{
    struct Case {
        int reward;
        int stars;
        int levelUps;
    };
    // 12 stars pass the first threshold of 10 but not the next at 25, so exactly one level-up is
    // due. A reward of 0 must raise none.
    for (const Case& c : {Case{0, 0, 0}, Case{12, 12, 1}}) {
        SCOPED_TRACE(c.reward);
        // Stars and costs live in the preferences, so each round starts without those of the one
        // before.
        world.Prefs().DeleteAll();
        int levelUps = 0;
        const platform::ListenerToken token = zoo->OnLevelUp.Add([&] { ++levelUps; });
        BuyingZone* zone = MakeBuyingZone("Zone" + std::to_string(c.reward), 6, c.reward);
        PayInside();
        EXPECT_TRUE(zone->AllMoneyTaken());
        EXPECT_EQ(zoo->Stars(), c.stars);
        EXPECT_EQ(levelUps, c.levelUps);
        // The listener refers to this round's levelUps, so it must go before that variable does;
        // the zoo outlives the round.
        zoo->OnLevelUp.Remove(token);
        // Leaving first lets the next round walk into its volume from outside.
        WalkLeftTo(2.0f);
        world.Destroy(&zone->Owner());
        // The volume is an object apart from the zone, so both are destroyed, and the frame after
        // that lets the removal finish.
        world.Destroy(&zone->TriggerZone->Owner());
        engine.Frame();
    }
}

TEST_F(BuyingZoneTest, UpgradeZone_WhenPaid_HidesItsLabel_SwitchesItsVolumeOff_AndShrinksAway)
{
    UpgradeZone* zone = MakeUpgradeZone("Upgrade", 6);
    platform::SceneObject& label = zone->_tackingMoneyProgressView->Owner();
    label.SetActive(false); // the zone switches its label on itself
    engine.Frame();
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_EQ(LabelText(*zone->_tackingMoneyProgressView), "6");

    Watch(*zone);
    PayInside();
    ASSERT_EQ(takenFrames.size(), 1u);
    // Two objects end up off: the volume that takes the money, and the zone itself. A buying zone
    // stays on.
    EXPECT_FALSE(zone->TriggerZone->Owner().ActiveSelf());
    EXPECT_FALSE(zone->Owner().ActiveSelf()) << "shrunk and switched off";
    EXPECT_EQ(SoundCount("UnlockZone"), 1);
}

TEST_F(BuyingZoneTest, UpgradeZone_PaidInAnEarlierRun_IsSwitchedOffOnItsFirstFrame)
{
    StoreCost("Upgrade", 0);
    UpgradeZone* zone = MakeUpgradeZone("Upgrade", 500);
    EXPECT_TRUE(zone->Owner().ActiveSelf());
    // Creation alone leaves the zone on; the stored 0 takes effect when the frame runs.
    engine.Frame();
    EXPECT_FALSE(zone->Owner().ActiveSelf());
    EXPECT_EQ(SoundCount("UnlockZone"), 0);
}

TEST_F(BuyingZoneTest, ResetPorgressAndBuy_SetTheStoredCost_WithoutAnyEffect)
{
    BuyingZone* zone = MakeBuyingZone("Zone", 500);
    Watch(*zone);
    engine.Frame();
    zone->Buy();
    // The fallback of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(world.Prefs().GetInt("Zone_currentCost", -1), 0);
    EXPECT_TRUE(zone->AllMoneyTaken());
    zone->ResetPorgress();
    EXPECT_EQ(world.Prefs().GetInt("Zone_currentCost", -1), 500);
    EXPECT_TRUE(portions.empty());
    EXPECT_TRUE(takenFrames.empty());
    // The object is still off although the zone counted as paid for a moment, so Buy did not run
    // the unlock.
    EXPECT_FALSE(zone->_unlockedObj->ActiveSelf());
}

TEST_F(BuyingZoneTest, PriceLabel_StretchesInFromFlat_ShrinksOutAndSwitchesOff_AndAShowDuringAHideEndsShown)
{
    BuyingZone* zone = MakeBuyingZone("Zone", 500);
    TackingMoneyProgressView& label = *zone->_tackingMoneyProgressView;
    platform::SceneObject& object = label.Owner();
    label.UpdateCostDisplay(-12);
    EXPECT_EQ(LabelText(label), "-12") << "a plain integer, not abbreviated";
    label.UpdateCostDisplay(123456);
    EXPECT_EQ(LabelText(label), "123456");

    object.SetActive(false);
    label.Show();
    EXPECT_TRUE(object.ActiveSelf());
    Frames(1);
    // Showing and hiding use different axes: Show widens x from nothing, while Hide ends with y at
    // 0.
    EXPECT_LT(object.LocalScale().x, 0.3f) << "stretching in from nothing across";
    EXPECT_FLOAT_EQ(object.LocalScale().y, 1.0f) << "at full height from the start";
    Frames(30);
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 1e-4f);

    label.Hide();
    // 15 frames is about the middle of the hide, which is over by frame 31 in the last part of
    // this test.
    Frames(15);
    EXPECT_TRUE(object.ActiveSelf()) << "still shrinking";
    label.Show();
    // Long enough for the interrupted hide to have ended. If its final step were still pending, it
    // would switch the label off here.
    Frames(60);
    EXPECT_TRUE(object.ActiveSelf()) << "the hide's end never came";
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 1e-4f);

    label.Hide();
    Frames(31);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_NEAR(object.LocalScale().y, 0.0f, 1e-4f);
}

// --- Counting and watching zones ---

class WatchingZonesTest : public ZoneTest {
protected:
    // Three upgrade zones side by side along x (volumes at x 5, 9, 13); `paid` say which an
    // earlier run paid.
    std::vector<UpgradeZone*> ThreeUpgrades(const std::vector<bool>& paid)
    {
        std::vector<UpgradeZone*> zones;
        for (size_t i = 0; i < 3; ++i) {
            const std::string name = "Upgrade" + std::to_string(i + 1);
            // The cost is stored before the zone is made, so the zone begins as paid.
            if (paid[i]) StoreCost(name, 0);
            zones.push_back(MakeUpgradeZone(name, 6, 5.0f + 4.0f * static_cast<float>(i)));
        }
        return zones;
    }
    template <typename Watcher>
    Watcher* Watching(const std::vector<TackingMoneyZone*>& zones)
    {
        // The list is filled while the watcher is being configured, because the tests read its
        // state right after creation, with no frame in between.
        return CreateConfigured<Watcher>("Watcher", {0.0f, 0.0f, 0.0f}, [&](Watcher& watcher) {
            for (TackingMoneyZone* zone : zones) watcher._tackingMoneyZones.emplace_back(zone);
        });
    }
    // Walks into the volume centred at x and stands until its 6 zone is paid.
    void PayZoneAt(float x)
    {
        wallet->SetMoney(1000);
        // Half a unit before the centre is already inside: for the volume at 9 the player stops at
        // 8.5.
        WalkRightTo(x - 0.5f);
        StopHere();
        Frames(kSecond);
    }
};

TEST_F(WatchingZonesTest, LevelByUpgrades_CountsPaidZonesWhereverTheyStand_AndRisesWithEachPurchase)
{
    std::vector<UpgradeZone*> zones = ThreeUpgrades({true, false, true});
    int levelUps = 0;
    // Zones and listener are both in place before the component starts counting.
    LevelByUpgrades* level = CreateConfigured<LevelByUpgrades>("Level", {0.0f, 0.0f, 0.0f}, [&](LevelByUpgrades& l) {
        for (UpgradeZone* zone : zones) l._upgradesZones.emplace_back(zone);
        l.OnLevelUp.Add([&] { ++levelUps; });
    });
    // Level is the number of paid zones, not the length of an unbroken run: the gap at the second
    // zone does not stop the count at 1.
    EXPECT_EQ(level->Level(), 2) << "the first and the third are paid";

    PayZoneAt(9.0f);
    EXPECT_EQ(level->Level(), 3);
    EXPECT_EQ(levelUps, 1);
}

TEST_F(WatchingZonesTest, LevelByUpgrades_WithNoZonesOrAllPaid_ListensToNone)
{
    LevelByUpgrades* none = CreateConfigured<LevelByUpgrades>("None", {0.0f, 0.0f, 0.0f}, [](LevelByUpgrades&) {});
    EXPECT_EQ(none->Level(), 0);

    std::vector<UpgradeZone*> zones = ThreeUpgrades({true, true, true});
    LevelByUpgrades* all = CreateConfigured<LevelByUpgrades>("All", {0.0f, 0.0f, 0.0f}, [&](LevelByUpgrades& l) {
        for (UpgradeZone* zone : zones) l._upgradesZones.emplace_back(zone);
    });
    EXPECT_EQ(all->Level(), 3);
    // With nothing left to buy, no subscription may remain on a zone.
    for (UpgradeZone* zone : zones) EXPECT_FALSE(zone->OnMoneyTaken.HasListeners());
}

TEST_F(WatchingZonesTest, EmptyLists_HideByBuyingZoneStaysVisible_ShowByBuyingZoneSwitchesItselfOff)
{
    // An empty list counts as all paid. HideByBuyingZone is on once its zones are paid,
    // ShowByBuyingZone only until then, so the two end up opposite.
    EXPECT_TRUE(Watching<HideByBuyingZone>({})->Owner().ActiveSelf());
    EXPECT_FALSE(Watching<ShowByBuyingZone>({})->Owner().ActiveSelf());
}

TEST_F(WatchingZonesTest, OverZonesPaidEarlier_HideByBuyingZoneIsOn_ShowByBuyingZoneIsOff)
{
    std::vector<UpgradeZone*> zones = ThreeUpgrades({true, true, true});
    const std::vector<TackingMoneyZone*> watched{zones[0], zones[2]};
    EXPECT_TRUE(Watching<HideByBuyingZone>(watched)->Owner().ActiveSelf());
    EXPECT_FALSE(Watching<ShowByBuyingZone>(watched)->Owner().ActiveSelf());
}

// Two zones, paid in either order: the watchers change only once the second is paid.
TEST_F(WatchingZonesTest, OverTwoZones_TheWatchersChangeOnlyAfterTheSecondIsPaid_InEitherOrder)
{
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near zone first" : "far zone first");
        // Both rounds use the same zone names. Without this, the costs of 0 stored in the first
        // round would make the second round's zones start paid.
        world.Prefs().DeleteAll();
        // The third zone is paid and left out of the watched list, so it has no say in the result.
        std::vector<UpgradeZone*> zones = ThreeUpgrades({false, false, true});
        const std::vector<TackingMoneyZone*> watched{zones[0], zones[1]};
        HideByBuyingZone* hidden = Watching<HideByBuyingZone>(watched);
        ShowByBuyingZone* shown = Watching<ShowByBuyingZone>(watched);
        EXPECT_FALSE(hidden->Owner().ActiveSelf());
        EXPECT_TRUE(shown->Owner().ActiveSelf());

        PayZoneAt(nearFirst ? 5.0f : 9.0f);
        EXPECT_FALSE(hidden->Owner().ActiveSelf()) << "one of two paid";
        EXPECT_TRUE(shown->Owner().ActiveSelf());

        WalkLeftTo(nearFirst ? 5.5f : 2.0f); // out of the far volume, or back before the near one
        // After the near zone the player walks on from 4.5 to 8.5. After the far one it has gone
        // back to 2.0, and enters the near volume again from the left.
        if (nearFirst) WalkRightTo(8.5f);
        else WalkRightTo(4.5f);
        StopHere();
        Frames(kSecond);
        EXPECT_TRUE(hidden->Owner().ActiveSelf()) << "both paid";
        EXPECT_FALSE(shown->Owner().ActiveSelf());

        // PayZoneAt only walks right, so the next round has to start to the left of every volume.
        WalkLeftTo(-2.0f);
        // Zones, volumes and watchers all go, or the second round would have two sets standing in
        // the same places.
        for (UpgradeZone* zone : zones) {
            world.Destroy(&zone->Owner());
            world.Destroy(&zone->TriggerZone->Owner());
        }
        world.Destroy(&hidden->Owner());
        world.Destroy(&shown->Owner());
        engine.Frame();
    }
}

TEST_F(WatchingZonesTest, HideByLevel_SwitchesOnAtTheLevelUpThatReachesItsLevel)
{
    // Thresholds 10, 25, 50: level 2 at 10 stars, level 3 at 25.
    HideByLevel* gated = CreateConfigured<HideByLevel>("Gated", {0.0f, 0.0f, 0.0f}, [&](HideByLevel& h) {
        h._levelForUnlock = 3;
        h._zooInfo = zoo;
    });
    EXPECT_FALSE(gated->Owner().ActiveSelf());
    zoo->AddStars(10);
    ASSERT_EQ(zoo->ZooLevel(), 2);
    EXPECT_FALSE(gated->Owner().ActiveSelf()) << "not at the level-up to 2";
    // 10 + 15 = 25 stars, exactly the threshold of level 3, so reaching it is enough.
    zoo->AddStars(15);
    ASSERT_EQ(zoo->ZooLevel(), 3);
    EXPECT_TRUE(gated->Owner().ActiveSelf());
    EXPECT_FALSE(zoo->OnLevelUp.HasListeners()) << "it stopped listening";
}

TEST_F(WatchingZonesTest, HideByLevel_AtOrAboveItsLevel_StaysOn)
{
    zoo->AddStars(25);
    // The zoo is at level 3 by now: 1 is a level already passed, 3 the one just reached. Neither
    // has anything to wait for, so no listener may remain.
    for (const int level : {1, 3}) {
        HideByLevel* gated = CreateConfigured<HideByLevel>("Gated", {0.0f, 0.0f, 0.0f}, [&](HideByLevel& h) {
            h._levelForUnlock = level;
            h._zooInfo = zoo;
        });
        EXPECT_TRUE(gated->Owner().ActiveSelf()) << level;
    }
    EXPECT_FALSE(zoo->OnLevelUp.HasListeners());
}

} // namespace
} // namespace Game::testing
