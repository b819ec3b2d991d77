// The recording haptics back end: a long run vibrates for ever, so it counts every pulse but
// keeps only the latest.
#include <gtest/gtest.h>

#include "haptics/Haptics.h"

namespace {

using platform::HapticPreset;
using platform::Haptics;

TEST(HapticsTest, EveryPulseIsCounted_OnlyTheLatestAreKept_OldestFirst)
{
    Haptics haptics;
    // More than three times the bound, and not a multiple of it, so old pulses are dropped many
    // times over and the end falls at an uneven place. With a bound of 100 this would be 307
    // pulses, frames 0 to 306, of which 207 to 306 stay.
    const int64_t pulses = static_cast<int64_t>(Haptics::kKept) * 3 + 7;
    for (int64_t frame = 0; frame < pulses; ++frame) {
        // The frame doubles as the pulse's index, so the oldest kept frame equals the number of
        // pulses dropped.
        haptics.Play(frame % 2 == 0 ? HapticPreset::LightImpact : HapticPreset::Success, frame);
    }
    EXPECT_EQ(haptics.PlayedCount(), pulses);
    ASSERT_EQ(haptics.Played().size(), Haptics::kKept);
    EXPECT_EQ(haptics.Played().front().frame, pulses - static_cast<int64_t>(Haptics::kKept));
    EXPECT_EQ(haptics.Played().back().frame, pulses - 1);
    EXPECT_EQ(haptics.Played().back().preset, (pulses - 1) % 2 == 0 ? HapticPreset::LightImpact : HapticPreset::Success);
}

TEST(HapticsTest, AFewPulses_AreAllKeptInOrder)
{
    Haptics haptics;
    haptics.Play(HapticPreset::Warning, 4);
    haptics.Play(HapticPreset::Failure, 9);
    EXPECT_EQ(haptics.PlayedCount(), 2);
    ASSERT_EQ(haptics.Played().size(), 2u);
    EXPECT_EQ(haptics.Played()[0].preset, HapticPreset::Warning);
    EXPECT_EQ(haptics.Played()[1].frame, 9);
}

} // namespace
