// The player as its collaborators see it: one sound and one light pulse for every item taken or
// given, and the animator following the inventory and the working calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "WalkingPlayerFixture.h"
#include "core/World.h"

namespace Game::testing {
namespace {

using platform::HapticPreset;

// GoogleTest builds a new fixture, with its own engine and player, for each case, so no items or
// listeners carry over from one to the next.
class PlayerComponentTest : public WalkingPlayerTest {};

TEST_F(PlayerComponentTest, MovementAndInventoryAreTheOnesOnItsObject)
{
    EXPECT_EQ(player->Movement(), movement);
    EXPECT_EQ(player->Inventory(), player->Owner().GetComponent<Inventory>());
    EXPECT_FALSE(engine.Captured().Contains("Player on")) << "a complete template reports nothing";
}

TEST_F(PlayerComponentTest, TwoItemsInOneFrame_TwoSoundsAndTwoLightPulsesInThatFrame)
{
    // Stops the case here if the sound is not in the library, so that a wrong count further down
    // means a sound was not played.
    ASSERT_NE(Tovrin::SFXManager::Instance()->Find("TakeItem"), nullptr) << "the game's library has the sound";
    engine.Frame();
    // No frame runs between the two adds, so both pulses must carry the same frame number and
    // neither may be merged or put off.
    inventory->AddItem(NewRoll());
    inventory->AddItem(NewRoll());

    EXPECT_EQ(Sounds(), 2);
    const std::vector<int64_t> frames = PulseFrames(HapticPreset::LightImpact);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], FrameNow());
    EXPECT_EQ(frames[1], FrameNow());
    EXPECT_EQ(engine.GetHaptics().Played().size(), 2u) << "no other pulse";
}

TEST_F(PlayerComponentTest, EveryItemTakenOutSoundsAndPulsesOnce_ARefusedChangeNeither)
{
    // Three rolls fill the stack. The fourth must be refused without feedback, so the count stays
    // at 3.
    for (int i = 0; i < 3; ++i) inventory->AddItem(NewRoll());
    inventory->AddItem(NewRoll()); // the stack is full
    EXPECT_EQ(Sounds(), 3);
    ASSERT_NE(inventory->TryGetItem(EItemType::ToiletPapper), nullptr);
    ASSERT_NE(inventory->TryGetLastItem(), nullptr);
    EXPECT_EQ(inventory->TryGetItem(EItemType::None), nullptr);
    // Three adds and two successful takes make 5. The refused add and the request for None add
    // nothing.
    EXPECT_EQ(Sounds(), 5);
    EXPECT_EQ(PulseFrames(HapticPreset::LightImpact).size(), 5u);
}

TEST_F(PlayerComponentTest, TheAnimatorShowsCarryingWhileTheStackHoldsSomething)
{
    engine.Frame(); // the driver listens from its first frame
    EXPECT_FALSE(animator->GetBool("Carrying"));
    inventory->AddItem(NewRoll());
    // Checked without running a frame, so the flag has to change during AddItem itself.
    EXPECT_TRUE(animator->GetBool("Carrying"));
    inventory->AddItem(NewRoll());
    ASSERT_NE(inventory->TryGetLastItem(), nullptr);
    EXPECT_TRUE(animator->GetBool("Carrying")) << "one left";
    // Takes the last roll by type, where the one before went by TryGetLastItem, so both ways out
    // must update the flag.
    ASSERT_NE(inventory->TryGetItem(EItemType::ToiletPapper), nullptr);
    EXPECT_FALSE(animator->GetBool("Carrying"));
}

TEST_F(PlayerComponentTest, ItemsGivenBeforeTheFirstFrameShowAsCarried)
{
    // The driver is not listening yet and misses this change, so it must read what the stack
    // already holds when it starts.
    inventory->AddItem(NewRoll());
    engine.Frame();
    EXPECT_TRUE(animator->GetBool("Carrying"));
}

TEST_F(PlayerComponentTest, InteractingFollowsStartAndStop_AndEachRaisesItsEvent)
{
    int starts = 0;
    int stops = 0;
    // Both counters are checked after each call, so a start that also raised the stop event would
    // show.
    player->OnStartInteracting.Add([&] { ++starts; });
    player->OnStopInteracting.Add([&] { ++stops; });
    engine.Frame();

    player->StartInteracting();
    EXPECT_TRUE(animator->GetBool("Interacting"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 0);
    Frames(5);
    EXPECT_TRUE(animator->GetBool("Interacting")) << "held until stopped";
    player->StopInteracting();
    EXPECT_FALSE(animator->GetBool("Interacting"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
}

// Without its driver the player still works, and nothing calls the driver that is gone.
TEST_F(PlayerComponentTest, ADestroyedAnimationDriverIsNoLongerCalled)
{
    // The driver must have begun listening before it is destroyed, or the case would not show that
    // its listeners are gone.
    engine.Frame();
    world.Destroy(player->Owner().GetComponent<PlayerAnimatorController>());
    engine.Frame();
    inventory->AddItem(NewRoll());
    player->StartInteracting();
    EXPECT_FALSE(animator->GetBool("Carrying"));
    EXPECT_FALSE(animator->GetBool("Interacting"));
    EXPECT_EQ(Sounds(), 1) << "the player's own feedback goes on";
}

TEST_F(PlayerComponentTest, ATemplateWithoutMovementOrInventoryIsReported)
{
    platform::SceneObject* bare = world.CreateObject("Bare");
    // No frame runs before the checks, so the missing parts have to be reported while the
    // component is being added.
    bare->AddComponent<Player>();
    EXPECT_TRUE(engine.Captured().Contains("Player on 'Bare': no MovementInfo"));
    EXPECT_TRUE(engine.Captured().Contains("Player on 'Bare': no Inventory"));
    EXPECT_EQ(bare->GetComponent<Player>()->Movement(), nullptr);
}

} // namespace
} // namespace Game::testing
