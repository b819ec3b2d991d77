// The trash bin: the player walks in with a stack, stops, and the bin takes the top item every
// half second, jumping each into itself and destroying it as it lands.
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "core/Object.h"
#include "core/World.h"
#include "game/economy/SeparateTrigger.h"
#include "game/economy/TrashBin.h"
#include "game/player/WalkingPlayerFixture.h"

namespace Game::testing {
namespace {

using Frames_t = std::vector<int64_t>;

// The bin's volume spans x 4..6; the bin stands behind it.
class TrashBinTest : public WalkingPlayerTest {
protected:
    TrashBinTest()
    {
        SeparateTrigger* volume = Volume<SeparateTrigger>("BinVolume", {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
        bin = CreateConfigured<TrashBin>("Bin", kBin, [&](TrashBin& b) { b.TriggerZone = volume; });
        inventory->OnRemove.Add([this] { removeFrames.push_back(FrameNow()); });
    }

    // `count` rolls on the stack, landed.
    std::vector<platform::Ref<Item>> Carry(int count)
    {
        std::vector<platform::Ref<Item>> items;
        for (int i = 0; i < count; ++i) {
            items.emplace_back(NewRoll());
            inventory->AddItem(items.back().Get());
        }
        Frames(30);
        return items;
    }

    Frames_t RemovedSince(int64_t from) const
    {
        Frames_t since;
        for (int64_t frame : removeFrames) since.push_back(frame - from);
        return since;
    }

    static constexpr glm::vec3 kBin{5.0f, 0.5f, 3.0f};
    TrashBin* bin = nullptr;
    Frames_t removeFrames;
};

TEST_F(TrashBinTest, AStackOfThreeLeavesAt0And05And1Second_EachDestroyedAsItLands)
{
    const std::vector<platform::Ref<Item>> items = Carry(3);
    WalkRightTo(4.5f);
    ASSERT_TRUE(removeFrames.empty()) << "nothing while walking in";
    const int soundsBefore = Sounds();
    const int64_t stopped = StopHere();

    std::vector<int64_t> gone(items.size(), -1); // frames after the stop at which each was destroyed
    for (int frame = 1; frame <= 90; ++frame) {
        engine.Frame();
        for (size_t i = 0; i < items.size(); ++i) {
            if (gone[i] < 0 && !items[i].IsAlive()) gone[i] = FrameNow() - stopped;
        }
    }
    EXPECT_EQ(RemovedSince(stopped), (Frames_t{0, 30, 60}));
    // Landing 0.4 s (24 frames) after leaving, destroyed at the end of that frame.
    EXPECT_NEAR(gone[2], 24, 1) << "the top one first";
    EXPECT_NEAR(gone[1], 30 + 24, 1);
    EXPECT_NEAR(gone[0], 60 + 24, 1);
    EXPECT_TRUE(inventory->IsEmpty());
    EXPECT_EQ(Sounds() - soundsBefore, 3) << "each item taken sounds";
}

TEST_F(TrashBinTest, AnItemInFlight_IsTheBinsChild_AndLandsOnTheBin)
{
    const std::vector<platform::Ref<Item>> items = Carry(1);
    WalkRightTo(4.5f);
    StopHere();
    ASSERT_TRUE(inventory->IsEmpty());
    Item* flying = items[0].Get();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->Owner().Parent(), &bin->Owner());
    Frames(12);
    ASSERT_TRUE(items[0].IsAlive()) << "still in the air";
    EXPECT_GT(flying->Owner().Position().y, kBin.y) << "a hop, not a slide";
    Frames(10);
    ASSERT_TRUE(items[0].IsAlive());
    EXPECT_LT(glm::distance(flying->Owner().Position(), kBin), 0.5f) << "coming down on the bin";
    Frames(3);
    EXPECT_FALSE(items[0].IsAlive());
}

TEST_F(TrashBinTest, LeavingStopsTheTaking_TheItemInTheAirStillGoes)
{
    const std::vector<platform::Ref<Item>> items = Carry(3);
    WalkRightTo(3.6f);
    const int64_t stopped = StopHere();
    Frames(11);
    WalkLeftTo(3.0f);
    Frames(120);
    EXPECT_EQ(RemovedSince(stopped), (Frames_t{0}));
    EXPECT_FALSE(items[2].IsAlive());
    EXPECT_EQ(inventory->Count(), 2u);
}

TEST_F(TrashBinTest, AnEmptyStack_NothingHappensAfterTheFirstStop)
{
    WalkRightTo(4.5f);
    StopHere();
    Frames(30);
    // The routine has ended: items given while the player stays are kept.
    inventory->AddItem(NewRoll());
    Frames(120);
    EXPECT_EQ(inventory->Count(), 1u);
    EXPECT_TRUE(removeFrames.empty());
}

} // namespace
} // namespace Game::testing
