// The carried-items stack: where items go, the order they leave in, the events, the capacity,
// and items that are still jumping when the stack changes.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

#include "PlayerFixture.h"
#include "game/player/Inventory.h"
#include "game/player/Item.h"

namespace Game::testing {
namespace {

const glm::vec3 kShelf{-3.0f, 1.0f, 5.0f}; // where new items appear, in the world

class InventoryTest : public PlayerTest {
protected:
    InventoryTest()
    {
        inventory->OnAdd.Add([this] {
            ++adds;
            // Raised once the item is in: the stack already counts it.
            countsAtAdd.push_back(inventory->Count());
        });
        inventory->OnRemove.Add([this] { ++removes; });
    }

    // Adds items of these types from the shelf and lets every jump land.
    std::vector<Item*> Fill(const std::vector<EItemType>& types)
    {
        std::vector<Item*> items;
        for (EItemType type : types) {
            // Items the stack refuses are returned as well, at their own index. With a capacity of
            // 5 and six types, the sixth is in the result but was never parented.
            items.push_back(SpawnItem(kShelf, type));
            inventory->AddItem(items.back());
        }
        // All the jumps begin in the same frame, so waiting the length of one jump lands every
        // item.
        Frames(kTweenFrames);
        return items;
    }

    static float Height(const Item* item) { return item->Owner().LocalPosition().y; }

    // Runs before the constructor body, which subscribes to this carrier's events, and after the
    // PlayerTest base is complete.
    Inventory* inventory = MakeCarrier();
    int adds = 0;
    int removes = 0;
    std::vector<size_t> countsAtAdd;
};

constexpr EItemType kPaper = EItemType::ToiletPapper;
// None serves as the second type. The stack treats it like any other type: it can be carried, and
// asked for by TryGetItem.
constexpr EItemType kOther = EItemType::None;

TEST_F(InventoryTest, AddItem_ParentsToTheContainerWhereItIs_ThenJumpsOntoTheStackPlace)
{
    Item* item = SpawnItem(kShelf);
    inventory->AddItem(item);

    // Parenting keeps the world position, so the local position starts far from zero. The jump
    // then brings the local position to the item's place, which is zero for the first one.
    EXPECT_EQ(item->Owner().Parent(), &ContainerOf(*inventory));
    EXPECT_TRUE(Near(item->Owner().Position(), kShelf)) << "kept its world position for the moment";
    EXPECT_EQ(adds, 1);

    // A hop, not a straight line: half way it is well above both ends.
    const glm::vec3 start = item->Owner().LocalPosition();
    Frames(kTweenFrames / 2);
    EXPECT_GT(Height(item), std::max(start.y, 0.0f) + 1.0f);
    // Stops one frame short of the full jump. For a jump of 24 frames that is 12 + 11 = 23, and
    // the single frame that follows must land it.
    Frames(kTweenFrames / 2 - 1);
    EXPECT_FALSE(Near(item->Owner().LocalPosition(), glm::vec3(0.0f))) << "not landed before 0.4 s";
    Frames(1);
    EXPECT_TRUE(Near(item->Owner().LocalPosition(), glm::vec3(0.0f)));
    Frames(10);
    EXPECT_TRUE(Near(item->Owner().LocalPosition(), glm::vec3(0.0f))) << "stays where it landed";
}

TEST_F(InventoryTest, ThreeItemsStackUpByTheOffset_InTheContainersSpace_EachAddRaisedOnce)
{
    const std::vector<Item*> items = Fill({kPaper, kPaper, kPaper});

    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        // Place i is at height 0.35 * i, so three items rest at 0, 0.35 and 0.7, measured from the
        // container and not from the world.
        EXPECT_TRUE(Near(items[i]->Owner().LocalPosition(), {0.0f, 0.35f * static_cast<float>(i), 0.0f}));
    }
    EXPECT_NEAR(Height(items[2]), 0.7f, 1e-4f);
    // The container turns with the carrier: the top item is 0.7 above the container in the world.
    EXPECT_TRUE(Near(items[2]->Owner().Position(), ContainerOf(*inventory).Position() + glm::vec3(0.0f, 0.7f, 0.0f)));
    EXPECT_EQ(adds, 3);
    EXPECT_EQ(countsAtAdd, (std::vector<size_t>{1, 2, 3}));
    EXPECT_TRUE(inventory->IsFull());
    EXPECT_FALSE(inventory->IsEmpty());
}

TEST_F(InventoryTest, AFullStackIgnoresAnotherItem_NotParentedNotMovedNoEvent)
{
    Fill({kPaper, kPaper, kPaper});
    Item* fourth = SpawnItem(kShelf);
    inventory->AddItem(fourth);
    // Waits out a full jump although none is expected, since a jump started by mistake would show
    // only after some frames.
    Frames(kTweenFrames);

    // A refused item keeps no tie to the stack. It remains a root object where it was spawned, and
    // what becomes of it is up to the caller.
    EXPECT_EQ(fourth->Owner().Parent(), nullptr);
    EXPECT_TRUE(Near(fourth->Owner().Position(), kShelf));
    EXPECT_EQ(adds, 3);
    EXPECT_EQ(inventory->Count(), 3u);
}

TEST_F(InventoryTest, AMissingItemOrOneAlreadyHeldIsIgnored)
{
    const std::vector<Item*> items = Fill({kPaper});
    inventory->AddItem(nullptr);
    // If the item were accepted twice it would count as the second one and jump to 0.35, so the
    // height is checked as well as the count.
    inventory->AddItem(items[0]);
    Frames(kTweenFrames);

    EXPECT_EQ(inventory->Count(), 1u);
    EXPECT_EQ(adds, 1);
    EXPECT_TRUE(Near(items[0]->Owner().LocalPosition(), glm::vec3(0.0f))) << "not sent to a second place";
}

TEST_F(InventoryTest, TryGetItem_TakesTheLowestOfTheType_TheItemsAboveDropOnePlaceAtOnce)
{
    struct Case {
        const char* name;
        std::vector<EItemType> stack;
        EItemType wanted;
        int taken;                  // index in the stack; -1: none
        std::vector<float> heights; // of the items left, bottom first
    };
    // Items below the one taken keep their places and those above go down by one. In "from the
    // middle", index 1 leaves, the item at 0 stays, and the one at 0.7 drops to 0.35.
    const std::vector<Case> cases = {
        {"three rolls: the bottom one", {kPaper, kPaper, kPaper}, kPaper, 0, {0.0f, 0.35f}},
        {"from the middle", {kOther, kPaper, kOther}, kPaper, 1, {0.0f, 0.35f}},
        {"the top one: nothing above moves", {kOther, kOther, kPaper}, kPaper, 2, {0.0f, 0.35f}},
        {"the lowest of two", {kOther, kPaper, kPaper}, kPaper, 1, {0.0f, 0.35f}},
        {"none of the type: nothing moves", {kOther, kOther, kOther}, kPaper, -1, {0.0f, 0.35f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a carrier of its own, named after it, so no case inherits items from
        // another and the fixture's counters are not touched.
        Inventory* carrier = MakeCarrier(c.name);
        int removed = 0;
        carrier->OnRemove.Add([&] { ++removed; });
        std::vector<Item*> items;
        for (EItemType type : c.stack) {
            items.push_back(SpawnItem(kShelf, type));
            carrier->AddItem(items.back());
        }
        Frames(kTweenFrames);

        // No frame may run between this call and the height checks, because the drop is expected
        // to happen inside the call and not as an animation.
        Item* got = carrier->TryGetItem(c.wanted);

        if (c.taken < 0) {
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(removed, 0);
        } else {
            // An ASSERT and not an EXPECT, because the lines below dereference the returned item
            // and would crash on null.
            ASSERT_EQ(got, items[static_cast<size_t>(c.taken)]);
            EXPECT_EQ(removed, 1);
            EXPECT_EQ(got->Owner().Parent(), carrier->_itemsContainer.Get()) << "stays with the container";
            // Leaves only the items still stacked, bottom first, so that index i lines up with
            // c.heights[i]. When nothing was taken, the list stays whole.
            items.erase(items.begin() + c.taken);
        }
        // At once: no frame has passed.
        ASSERT_EQ(items.size(), c.heights.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_TRUE(Near(items[i]->Owner().LocalPosition(), {0.0f, c.heights[i], 0.0f})) << "item " << i;
        }
        EXPECT_EQ(carrier->Count(), items.size());
    }
}

TEST_F(InventoryTest, TryGetLastItem_TakesFromTheTopDown_TheOthersStay)
{
    // Mixed types show that taking from the top ignores the type: the order out is simply the
    // reverse of the order in.
    const std::vector<Item*> items = Fill({kPaper, kOther, kPaper});

    EXPECT_EQ(inventory->TryGetLastItem(), items[2]);
    EXPECT_TRUE(Near(items[0]->Owner().LocalPosition(), glm::vec3(0.0f)));
    EXPECT_TRUE(Near(items[1]->Owner().LocalPosition(), {0.0f, 0.35f, 0.0f}));
    // Being taken does not detach an item. It stays a child of the container until the caller
    // moves it elsewhere.
    EXPECT_EQ(items[2]->Owner().Parent(), &ContainerOf(*inventory));
    EXPECT_EQ(inventory->TryGetLastItem(), items[1]);
    EXPECT_EQ(inventory->TryGetLastItem(), items[0]);
    EXPECT_EQ(removes, 3);
    EXPECT_TRUE(inventory->IsEmpty());

    EXPECT_EQ(inventory->TryGetLastItem(), nullptr);
    EXPECT_EQ(removes, 3) << "an empty stack raises nothing";
}

TEST_F(InventoryTest, AnEmptyStack_IsEmptyNotFull_GivesNothingAndRaisesNothing)
{
    EXPECT_TRUE(inventory->IsEmpty());
    EXPECT_FALSE(inventory->IsFull());
    EXPECT_EQ(inventory->Count(), 0u);
    EXPECT_EQ(inventory->TryGetItem(kPaper), nullptr);
    // None is not a wildcard or a special request here. On an empty stack it gives null like any
    // other type.
    EXPECT_EQ(inventory->TryGetItem(kOther), nullptr);
    EXPECT_EQ(inventory->TryGetLastItem(), nullptr);
    EXPECT_EQ(adds + removes, 0);
}

TEST_F(InventoryTest, AnItemAddedAfterARemovalTakesTheNextFreePlace)
{
    const std::vector<Item*> items = Fill({kPaper, kPaper, kPaper});
    // Takes the bottom roll, so the two left settle at 0 and 0.35. The new item is then third, and
    // its place is 2 * 0.35 = 0.7.
    inventory->TryGetItem(kPaper);
    Item* next = SpawnItem(kShelf);
    inventory->AddItem(next);
    Frames(kTweenFrames);

    EXPECT_TRUE(Near(next->Owner().LocalPosition(), {0.0f, 0.7f, 0.0f}));
    EXPECT_TRUE(Near(items[1]->Owner().LocalPosition(), glm::vec3(0.0f)));
    EXPECT_TRUE(Near(items[2]->Owner().LocalPosition(), {0.0f, 0.35f, 0.0f}));
}

TEST_F(InventoryTest, SetCapacity_KeepsItemsBeyondIt_AndCountsFromThen)
{
    Fill({kPaper, kPaper, kPaper});
    // The stack is full when it holds at least its capacity, not only when the two are equal: 3
    // items against 1 is full, and so is 1 against 1 after two removals.
    inventory->SetCapacity(1);
    EXPECT_EQ(inventory->Count(), 3u) << "nothing is dropped";
    EXPECT_TRUE(inventory->IsFull());
    inventory->TryGetLastItem();
    inventory->TryGetLastItem();
    EXPECT_TRUE(inventory->IsFull()) << "one item fills a capacity of 1";
    inventory->TryGetLastItem();
    EXPECT_FALSE(inventory->IsFull());

    inventory->SetCapacity(5);
    // Six are offered to a capacity of 5. The fifth lands at 4 * 0.35 = 1.4 and the sixth is
    // refused.
    std::vector<Item*> items = Fill({kPaper, kPaper, kPaper, kPaper, kPaper, kPaper});
    EXPECT_EQ(inventory->Count(), 5u);
    EXPECT_TRUE(Near(items[4]->Owner().LocalPosition(), {0.0f, 1.4f, 0.0f}));
    EXPECT_EQ(items[5]->Owner().Parent(), nullptr);

    inventory->SetCapacity(0);
    // Lowering the capacity drops nothing, so the five items must be taken out first. With none
    // left and a capacity of 0, the stack is both full and empty.
    while (inventory->TryGetLastItem()) {
    }
    EXPECT_TRUE(inventory->IsFull()) << "a capacity of 0 takes nothing";
    inventory->AddItem(SpawnItem(kShelf));
    EXPECT_TRUE(inventory->IsEmpty());
}

TEST_F(InventoryTest, AnItemTakenOutWhileJumping_KeepsItsJump_UntilTheCallersOwnMoveReplacesIt)
{
    Item* kept = SpawnItem(kShelf);
    inventory->AddItem(kept);
    Frames(6);
    // Six frames into the jump, the item leaves the list but its movement is not cancelled. The
    // remaining kTweenFrames - 6 frames still bring it to the place it was heading for.
    ASSERT_EQ(inventory->TryGetLastItem(), kept);
    Frames(kTweenFrames - 6);
    EXPECT_TRUE(Near(kept->Owner().LocalPosition(), glm::vec3(0.0f))) << "its jump went on";

    Item* redirected = SpawnItem(kShelf);
    inventory->AddItem(redirected);
    Frames(6);
    ASSERT_EQ(inventory->TryGetLastItem(), redirected);
    const glm::vec3 bin{10.0f, 0.0f, 10.0f};
    // The target is given in world space while the item is still a child of the container, so the
    // checks read the world position.
    redirected->JumpTo(bin);
    Frames(kTweenFrames);
    EXPECT_TRUE(Near(redirected->Owner().Position(), bin));
    // If the first jump were still running beside the new one, it would pull the item back towards
    // the stack. The extra frames would reveal that.
    Frames(10);
    EXPECT_TRUE(Near(redirected->Owner().Position(), bin)) << "the stack's jump never comes back";
}

TEST_F(InventoryTest, AnItemStillJumpingWhenTheOnesBelowLeave_EndsOnItsNewPlace)
{
    const std::vector<Item*> bottom = Fill({kOther});
    Item* flying = SpawnItem(kShelf, kPaper);
    inventory->AddItem(flying); // on its way to 0.35
    Frames(6);

    // Taking the item below moves the flying one to place 0 at once and must end its jump too.
    // Otherwise the jump would go on to 0.35, the place that no longer belongs to it.
    inventory->TryGetItem(kOther);
    EXPECT_TRUE(Near(flying->Owner().LocalPosition(), glm::vec3(0.0f)));
    Frames(kTweenFrames);
    EXPECT_TRUE(Near(flying->Owner().LocalPosition(), glm::vec3(0.0f))) << "not back up on the place it left";
}

TEST_F(InventoryTest, AHeldItemDestroyedBySomeoneElseIsNoLongerCarried)
{
    const std::vector<Item*> items = Fill({kPaper, kPaper, kPaper});
    world.Destroy(&items[2]->Owner());
    // The destruction takes effect during this frame. From then on items[2] points to a dead item
    // and must not be used.
    Frames(1);

    EXPECT_EQ(inventory->Count(), 2u);
    EXPECT_FALSE(inventory->IsFull());
    Item* next = SpawnItem(kShelf);
    inventory->AddItem(next);
    Frames(kTweenFrames);
    // Two live items remain, so the new one takes the third place at 0.7. The destroyed item
    // leaves neither a gap in the heights nor an empty entry for TryGetLastItem to return.
    EXPECT_TRUE(Near(next->Owner().LocalPosition(), {0.0f, 0.7f, 0.0f}));
    EXPECT_EQ(inventory->TryGetLastItem(), next);
    EXPECT_EQ(inventory->TryGetLastItem(), items[1]);
}

// Based on PlayerTest and not InventoryTest, whose ready-made carrier already has a container.
TEST_F(PlayerTest, Inventory_WithoutAContainer_StacksOnTheCarrierAndSaysSoOnce)
{
    platform::SceneObject* carrier = world.CreateObject("Porter");
    Inventory* inventory = carrier->AddComponent<Inventory>();
    Item* first = SpawnItem(kShelf);
    Item* second = SpawnItem(kShelf);
    inventory->AddItem(first);
    inventory->AddItem(second);
    Frames(kTweenFrames);

    EXPECT_EQ(first->Owner().Parent(), carrier);
    // The fallback changes only the parent. Offsets work as usual, with heights measured from the
    // carrier itself.
    EXPECT_TRUE(Near(second->Owner().LocalPosition(), {0.0f, 0.35f, 0.0f}));
    size_t errors = 0;
    // Every error in the log is counted, whatever its source, and each must name this inventory.
    // Two adds with a total of one error show that the missing container is reported once and not
    // per item.
    for (const platform::LogEntry& entry : engine.Captured().Entries()) {
        if (entry.level == platform::LogLevel::Error) {
            ++errors;
            EXPECT_NE(entry.text.find("Inventory on 'Porter'"), std::string::npos) << entry.text;
        }
    }
    EXPECT_EQ(errors, 1u);
}

} // namespace
} // namespace Game::testing
