// Paying into a zone: portions growing by one coin ten times a second, capped by what is owed and
// what the wallet holds; completion a step after the last portion, and never lost by leaving in
// between; leaving and coming back; the stored remaining cost.
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <numeric>
#include <vector>

#include "game/economy/ZoneFixture.h"
#include "haptics/Haptics.h"

namespace Game::testing {
namespace {

using Frames_t = std::vector<int64_t>;
using Portions_t = std::vector<int>;

constexpr int kStepFrames = 6; // 0.1 s

Portions_t OneTo(int last)
{
    Portions_t portions(static_cast<size_t>(last));
    std::iota(portions.begin(), portions.end(), 1);
    return portions;
}

Frames_t EverySixFrames(size_t count)
{
    Frames_t frames;
    for (size_t i = 0; i < count; ++i) frames.push_back(static_cast<int64_t>(i) * kStepFrames);
    return frames;
}

TEST_F(ZoneTest, A500Zone_PaidIn1To31And4_CompletedAStepAfterTheLastPortion)
{
    wallet->SetMoney(1000);
    BuyingZone* zone = MakeBuyingZone("Zone", 500, 3);
    Watch(*zone);
    WalkRightTo(4.5f);
    ASSERT_TRUE(portions.empty()) << "nothing while walking in";
    const int64_t stopped = StopHere();
    Frames(4 * 60);

    Portions_t expected = OneTo(31);
    expected.push_back(4);
    EXPECT_EQ(portions, expected);
    EXPECT_EQ(Since(portionFrames, stopped), EverySixFrames(32)) << "from the stop to 3.1 s later";
    EXPECT_EQ(Since(takenFrames, stopped), (Frames_t{192})) << "3.2 s after the first portion";
    EXPECT_EQ(zone->CurrentCost(), 0);
    EXPECT_TRUE(zone->AllMoneyTaken());
    EXPECT_EQ(wallet->Money(), 500);
    EXPECT_EQ(SoundCount("GiveMoney"), 32);
    EXPECT_EQ(SoundCount("UnlockZone"), 1);
    EXPECT_EQ(PulseFrames(platform::HapticPreset::SoftImpact).size(), 32u);
    EXPECT_EQ(Since(PulseFrames(platform::HapticPreset::MediumImpact), stopped), (Frames_t{192}));
}

// Each portion is a bundle thrown from above the keeper's head into the zone's volume, where it
// lands 0.4 s later, shrunk, and goes.
TEST_F(ZoneTest, EachPortion_ThrowsABundleFromAboveTheKeeperIntoTheVolume)
{
    wallet->SetMoney(1000);
    BuyingZone* zone = MakeBuyingZone("Zone", 500);
    const auto bundles = [this] {
        std::vector<platform::SceneObject*> found;
        for (platform::SceneObject* root : world.Roots()) {
            if (root->GetComponent<Cash>() && !root->IsDestroyed()) found.push_back(root);
        }
        return found;
    };
    WalkRightTo(4.5f);
    StopHere();
    std::vector<platform::SceneObject*> thrown = bundles();
    ASSERT_EQ(thrown.size(), 1u);
    const glm::vec3 start = thrown.front()->Position();
    // Its flight has run one frame of 24 already.
    EXPECT_LE(glm::distance(start, Position() + glm::vec3(0.0f, 2.0f, 0.0f)), 1.3f)
        << "about a metre from a point 2 m above the keeper";
    EXPECT_EQ(thrown.front()->Parent(), nullptr);

    const platform::Ref<platform::SceneObject> first = thrown.front();
    Frames(22);
    ASSERT_TRUE(first);
    EXPECT_LT(glm::distance(first->Position(), zone->TriggerZone->Owner().Position()), 0.2f) << "nearly landed";
    EXPECT_NEAR(first->LocalScale().x, 0.4f, 0.05f);
    Frames(2);
    EXPECT_FALSE(first) << "gone once it landed";
    EXPECT_EQ(bundles().size(), 4u) << "the bundles of 0.1, 0.2, 0.3 and 0.4 s are still in the air";
}

TEST_F(ZoneTest, AWalletSmallerThanTheCost_IsEmptiedAndTheZoneStaysPartPaid_Silently)
{
    wallet->SetMoney(100);
    BuyingZone* zone = MakeBuyingZone("Zone", 500, 3);
    Watch(*zone);
    WalkRightTo(4.5f);
    StopHere();
    Frames(4 * 60);

    Portions_t expected = OneTo(13); // 91 coins
    expected.push_back(9);
    EXPECT_EQ(portions, expected);
    EXPECT_EQ(wallet->Money(), 0);
    EXPECT_EQ(zone->CurrentCost(), 400);
    EXPECT_TRUE(takenFrames.empty());
    EXPECT_EQ(SoundCount("UnlockZone"), 0);
    EXPECT_EQ(zoo->Stars(), 0);

    // Money earned while standing there is not taken: the routine has ended.
    wallet->AddMoney(50);
    Frames(60);
    EXPECT_EQ(zone->CurrentCost(), 400);
}

TEST_F(ZoneTest, AnEmptyWallet_TakesNothing)
{
    wallet->SetMoney(0);
    BuyingZone* zone = MakeBuyingZone("Zone", 500);
    Watch(*zone);
    WalkRightTo(4.5f);
    StopHere();
    Frames(60);
    EXPECT_TRUE(portions.empty());
    EXPECT_EQ(zone->CurrentCost(), 500);
    EXPECT_EQ(SoundCount("GiveMoney"), 0);
}

TEST_F(ZoneTest, AKeeperWhoNeverStopsInside_PaysNothing)
{
    wallet->SetMoney(1000);
    BuyingZone* zone = MakeBuyingZone("Zone", 500);
    Watch(*zone);
    WalkRightTo(8.0f); // through the volume and out the other side
    StopHere();
    Frames(120);
    EXPECT_TRUE(portions.empty());
    EXPECT_EQ(zone->CurrentCost(), 500);
    EXPECT_EQ(wallet->Money(), 1000);
}

TEST_F(ZoneTest, AfterTheFirstStop_WalkingAboutInsideKeepsPaying)
{
    wallet->SetMoney(1000);
    BuyingZone* zone = MakeBuyingZone("Zone", 500);
    Watch(*zone);
    WalkRightTo(4.2f);
    StopHere();
    Stick(0.1f, 0.0f); // half a metre a second, inside for the next second
    Frames(36);
    ASSERT_LT(Position().x, 6.0f);
    EXPECT_EQ(portions, OneTo(7));
}

TEST_F(ZoneTest, LeavingAndComingBack_StartsAgainAtOne_AndKeepsWhatWasPaid)
{
    wallet->SetMoney(1000);
    BuyingZone* zone = MakeBuyingZone("Zone", 500);
    Watch(*zone);
    WalkRightTo(3.6f); // just inside: two frames of walking back take it out
    const int64_t stopped = StopHere();
    Frames(2 * kStepFrames);
    WalkLeftTo(3.4f);
    ASSERT_LT(FrameNow() - stopped, 3 * kStepFrames) << "left before the fourth portion";
    StopHere();
    Frames(60);
    ASSERT_EQ(portions, (Portions_t{1, 2, 3}));
    EXPECT_EQ(zone->CurrentCost(), 494) << "6 lower than before";
    EXPECT_EQ(wallet->Money(), 994);

    WalkRightTo(4.5f);
    StopHere();
    Frames(2 * kStepFrames - 1);
    EXPECT_EQ(portions, (Portions_t{1, 2, 3, 1, 2})) << "the next portion is 1 again";
}

TEST_F(ZoneTest, TheRemainingCostIsStoredAfterEveryPortion_UnderTheZonesName)
{
    wallet->SetMoney(1000);
    BuyingZone* zone = MakeBuyingZone("BuyingZone_7", 500);
    std::vector<int> stored;
    zone->OnCostChanged.Add([&] { stored.push_back(world.Prefs().GetInt("BuyingZone_7_currentCost", -1)); });
    WalkRightTo(4.5f);
    StopHere();
    Frames(2 * kStepFrames);
    EXPECT_EQ(stored, (std::vector<int>{499, 497, 494}));
}

// What an earlier run left: the zone reads the store, and its label shows it on the first frame.
TEST_F(ZoneTest, APartPaidZone_ShowsItsStoredCostAfterARestart)
{
    StoreCost("Zone", 321);
    BuyingZone* zone = MakeBuyingZone("Zone", 500);
    engine.Frame();
    EXPECT_EQ(zone->CurrentCost(), 321);
    EXPECT_EQ(LabelText(*zone->_tackingMoneyProgressView), "321");
    EXPECT_TRUE(zone->_tackingMoneyProgressView->Owner().ActiveSelf());
    EXPECT_FALSE(zone->_unlockedObj->ActiveSelf());

    wallet->SetMoney(1000);
    Watch(*zone);
    WalkRightTo(4.5f);
    StopHere();
    Frames(2 * kStepFrames);
    EXPECT_EQ(zone->CurrentCost(), 315);
    EXPECT_EQ(LabelText(*zone->_tackingMoneyProgressView), "315") << "the label follows every portion";
}

// --- The last 0.1 s: the purchase is never lost by leaving before the completion step ---

class ZoneCompletionTest : public ZoneTest {
protected:
    // A 6 zone: portions 1, 2, 3 at 0, 0.1 and 0.2 s after the stop, the completion step at 0.3 s.
    // The keeper stands just inside, so walking back takes it out within two frames.
    int64_t PayInFullStandingAtTheEdge()
    {
        wallet->SetMoney(100);
        zone = MakeBuyingZone("Zone", 6, 4);
        Watch(*zone);
        WalkRightTo(3.6f);
        const int64_t stopped = StopHere();
        Frames(2 * kStepFrames);
        EXPECT_EQ(portions, (Portions_t{1, 2, 3}));
        return stopped;
    }

    BuyingZone* zone = nullptr;
};

TEST_F(ZoneCompletionTest, LeavingBetweenTheLastPortionAndTheCompletionStep_CompletesAtOnce_Once)
{
    const int64_t stopped = PayInFullStandingAtTheEdge();
    EXPECT_TRUE(takenFrames.empty());
    int64_t left = -1;
    zone->TriggerZone->TriggerExit.Add([&](platform::Collider&) { left = FrameNow(); });
    WalkLeftTo(3.4f);
    ASSERT_GE(left, 0);
    ASSERT_LT(left - stopped, 3 * kStepFrames) << "left inside the window";
    EXPECT_EQ(Since(takenFrames, stopped), (Frames_t{left - stopped})) << "completed as the keeper left";
    StopHere();
    Frames(60);

    EXPECT_EQ(takenFrames.size(), 1u);
    EXPECT_EQ(SoundCount("UnlockZone"), 1);
    EXPECT_EQ(PulseFrames(platform::HapticPreset::MediumImpact).size(), 1u);
    EXPECT_TRUE(zone->_unlockedObj->ActiveSelf()) << "the subclass's effect ran";
    EXPECT_EQ(zoo->Stars(), 4) << "and its stars once";

    // Back in: a paid zone ignores the keeper.
    WalkRightTo(4.5f);
    StopHere();
    Frames(60);
    EXPECT_EQ(takenFrames.size(), 1u);
    EXPECT_EQ(SoundCount("UnlockZone"), 1);
    EXPECT_EQ(zoo->Stars(), 4);
}

TEST_F(ZoneCompletionTest, StayingInside_CompletesAtTheStepOnce)
{
    const int64_t stopped = PayInFullStandingAtTheEdge();
    Frames(60);
    EXPECT_EQ(Since(takenFrames, stopped), (Frames_t{3 * kStepFrames}));
    WalkLeftTo(3.0f);
    StopHere();
    Frames(30);
    EXPECT_EQ(takenFrames.size(), 1u) << "leaving after the completion completes nothing again";
    EXPECT_EQ(SoundCount("UnlockZone"), 1);
    EXPECT_EQ(zoo->Stars(), 4);
}

// The keeper's body leaves without an exit (movement switched off for a camera shot) and enters
// again inside the window: the routine that is still running completes the purchase, once.
TEST_F(ZoneCompletionTest, EnteringAgainInsideTheWindow_CompletesOnce)
{
    const int64_t stopped = PayInFullStandingAtTheEdge();
    movement->DisableMovement();
    engine.Frame();
    movement->EnableMovement();
    Frames(60);
    EXPECT_EQ(Since(takenFrames, stopped), (Frames_t{3 * kStepFrames}));
    EXPECT_EQ(SoundCount("UnlockZone"), 1);
}

TEST_F(ZoneCompletionTest, TheStarsAreStoredInTheFrameOfTheLastPortion)
{
    int starsAtLastPortion = -1;
    int costAtLastPortion = -1;
    wallet->SetMoney(100);
    zone = MakeBuyingZone("Zone", 6, 4);
    zone->OnCostChanged.Add([&] {
        // The stored cost as the last portion is announced.
        costAtLastPortion = world.Prefs().GetInt("Zone_currentCost", -1);
    });
    WalkRightTo(4.5f);
    StopHere();
    Frames(2 * kStepFrames);
    starsAtLastPortion = zoo->Stars();
    EXPECT_EQ(costAtLastPortion, 0);
    EXPECT_EQ(starsAtLastPortion, 4) << "in the same frame as the paid cost, before the completion";
    EXPECT_EQ(SoundCount("UnlockZone"), 0);
    EXPECT_EQ(world.Prefs().GetInt("hotel_stars_count", -1), 4);
    Frames(kStepFrames);
    EXPECT_EQ(SoundCount("UnlockZone"), 1);
    EXPECT_EQ(zoo->Stars(), 4) << "not given again by the completion";
}

} // namespace
} // namespace Game::testing
