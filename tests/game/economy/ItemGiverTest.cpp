// The paper shelf: the player walks in, stops, and receives an item every half second until the
// stack is full; leaving stops it; the porter's direct GiveItem.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "core/World.h"
#include "game/economy/ItemGiver.h"
#include "game/economy/SeparateTrigger.h"
#include "game/player/WalkingPlayerFixture.h"

namespace Game::testing {
namespace {

using Frames_t = std::vector<int64_t>;

// The shelf's volume spans x 4..6 (the capsule touches it from x 3.5); the shelf itself stands
// behind it with its spawn point on top.
class ItemGiverTest : public WalkingPlayerTest {
protected:
    ItemGiverTest()
    {
        platform::SceneObject* spawn = world.CreateObject("Spawn");
        spawn->SetPosition(kSpawn);
        spawn->SetRotation(kSpawnRotation);
        SeparateTrigger* volume = Volume<SeparateTrigger>("ShelfVolume", {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
        shelf = CreateConfigured<ItemGiver>("Shelf", {5.0f, 0.0f, 3.0f}, [&](ItemGiver& giver) {
            giver.TriggerZone = volume;
            giver._itemPrefab = &RollTemplate();
            giver._itemSpawnPoint = spawn;
        });
        inventory->OnAdd.Add([this] { addFrames.push_back(FrameNow()); });
    }

    // Frames after `from` at which items arrived.
    Frames_t AddedSince(int64_t from) const
    {
        Frames_t since;
        for (int64_t frame : addFrames) since.push_back(frame - from);
        return since;
    }

    static constexpr glm::vec3 kSpawn{5.0f, 1.5f, 3.0f};
    const glm::quat kSpawnRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    ItemGiver* shelf = nullptr;
    Frames_t addFrames;
};

TEST_F(ItemGiverTest, StoppingInside_ItemsAt0And05And1Second_ThenTheRoutineEnds)
{
    WalkRightTo(4.5f);
    ASSERT_TRUE(addFrames.empty()) << "nothing while walking in";
    const int64_t stopped = StopHere();
    Frames(120);
    EXPECT_EQ(AddedSince(stopped), (Frames_t{0, 30, 60}));
    EXPECT_TRUE(inventory->IsFull());
    EXPECT_EQ(Sounds(), 3) << "each item sounds";
    EXPECT_EQ(PulseFrames(platform::HapticPreset::LightImpact).size(), 3u);

    // The routine has ended: room on the stack is not filled while the player stays.
    ASSERT_NE(inventory->TryGetLastItem(), nullptr);
    Frames(120);
    EXPECT_EQ(addFrames.size(), 3u);

    // Coming back fills it again.
    WalkLeftTo(2.0f);
    WalkRightTo(4.5f);
    StopHere();
    Frames(60);
    EXPECT_EQ(addFrames.size(), 4u);
    EXPECT_TRUE(inventory->IsFull());
}

TEST_F(ItemGiverTest, NeverStoppingInside_GivesNothing)
{
    WalkRightTo(8.0f);
    StopHere();
    Frames(120);
    EXPECT_TRUE(addFrames.empty());
    EXPECT_TRUE(inventory->IsEmpty());
}

TEST_F(ItemGiverTest, LeavingAfter07Seconds_GivesTwo)
{
    WalkRightTo(3.6f); // just inside: two frames of walking back take it out
    const int64_t stopped = StopHere();
    Frames(42 - 1);
    WalkLeftTo(3.4f);
    EXPECT_LE(FrameNow() - stopped, 45) << "left well before the third item was due";
    StopHere();
    Frames(120);
    EXPECT_EQ(AddedSince(stopped), (Frames_t{0, 30}));
}

TEST_F(ItemGiverTest, AfterTheFirstStop_WalkingAboutInsideKeepsReceiving)
{
    WalkRightTo(4.2f);
    const int64_t stopped = StopHere();
    Stick(0.1f, 0.0f); // half a metre a second, staying inside for the next second
    Frames(70);
    ASSERT_LT(Position().x, 6.0f);
    EXPECT_EQ(AddedSince(stopped), (Frames_t{0, 30, 60}));
}

// Movement switched off (a camera shot) takes the body out of the volume silently; switched on
// again it enters anew, and the giving starts over instead of running twice.
TEST_F(ItemGiverTest, EnteringAgainWithoutLeaving_RestartsTheGivingInsteadOfDoublingIt)
{
    WalkRightTo(4.5f);
    const int64_t stopped = StopHere();
    Frames(12);
    movement->DisableMovement();
    Frames(6);
    movement->EnableMovement();
    engine.Frame(); // the physics phase reports the body entering
    const int64_t entered = FrameNow() - stopped;
    Frames(120);
    EXPECT_EQ(AddedSince(stopped), (Frames_t{0, entered, entered + 30}));
}

TEST_F(ItemGiverTest, ItemsStartAtTheSpawnPointAndJumpOntoTheStack)
{
    WalkRightTo(4.5f);
    StopHere();
    ASSERT_EQ(inventory->Count(), 1u);
    Item* item = inventory->Owner().FindChild("Stack")->Children().front()->GetComponent<Item>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Type(), EItemType::ToiletPapper);
    EXPECT_LT(glm::distance(item->Owner().Position(), kSpawn), 1.0f) << "still near the shelf as the jump begins";
    Frames(24);
    EXPECT_LT(glm::length(item->Owner().LocalPosition()), 1e-4f) << "landed on the bottom place of the stack";
}

TEST_F(ItemGiverTest, GiveItem_CreatesAtTheSpawnPoint_AndNothingForAFullStack)
{
    shelf->GiveItem(*inventory);
    ASSERT_EQ(inventory->Count(), 1u);
    const platform::SceneObject& item = *inventory->Owner().FindChild("Stack")->Children().front();
    EXPECT_LT(glm::distance(item.Position(), kSpawn), 1e-4f) << "created where the spawn point is";
    EXPECT_GT(std::abs(glm::dot(item.Rotation(), kSpawnRotation)), 0.99999f) << "and turned as it is";

    shelf->GiveItem(*inventory);
    shelf->GiveItem(*inventory);
    ASSERT_TRUE(inventory->IsFull());
    const size_t full = world.ObjectCount();
    shelf->GiveItem(*inventory);
    EXPECT_EQ(world.ObjectCount(), full) << "a full stack gets no item made for it";
    EXPECT_EQ(inventory->Count(), 3u);
}

TEST_F(ItemGiverTest, WithoutAnItemTemplate_ItGivesNothingAndSaysSoOnce)
{
    shelf->_itemPrefab = nullptr;
    shelf->GiveItem(*inventory);
    shelf->GiveItem(*inventory);
    EXPECT_TRUE(inventory->IsEmpty());
    EXPECT_EQ(engine.Captured().Count("ItemGiver on 'Shelf': no _itemPrefab set"), 1u);
}

} // namespace
} // namespace Game::testing
