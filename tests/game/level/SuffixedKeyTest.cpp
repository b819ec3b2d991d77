// Store keys read every frame: built once per save key, so a read allocates nothing, and a
// renamed object reads the values under its new name.
#include <gtest/gtest.h>

#include "game/level/SuffixedKey.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/AviaryFixture.h"
#include "support/AllocationCounter.h"

namespace Game {
namespace {

TEST(SuffixedKey, ReadAgain_AllocatesNothing_AndFollowsANewSaveKey)
{
    const SuffixedKey key("_savedState");
    EXPECT_EQ(key.For("Aviary_1"), "Aviary_1_savedState");
    const std::size_t before = testing_support::HeapAllocations();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(key.For("Aviary_1").size(), 19u);
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0u);
    EXPECT_EQ(key.For("Aviary_12"), "Aviary_12_savedState");
    EXPECT_EQ(key.For(""), "_savedState");
}

class SuffixedKeyAviaryTest : public ::testing::Test, public AviaryZoo {};

TEST_F(SuffixedKeyAviaryTest, AnAviarysState_ReadWithoutAllocating_AndUnderItsNewNameOnceRenamed)
{
    Aviary* aviary = Start(Build("Aviary_1"));
    ASSERT_EQ(aviary->State(), EAviaryState::Free);
    const std::size_t before = testing_support::HeapAllocations();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(aviary->State(), EAviaryState::Free);
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0u);

    Prefs().SetInt(std::string("Aviary_7") + Aviary::kStateSuffix, static_cast<int>(EAviaryState::Contaminated));
    aviary->SetSaveKey("Aviary_7");
    EXPECT_EQ(aviary->State(), EAviaryState::Contaminated);
}

} // namespace
} // namespace Game
