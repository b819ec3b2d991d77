// Masks of named render layers.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "render/RenderLayers.h"

namespace platform {
namespace {

TEST(RenderLayers, AMaskHasTheBitsOfTheNamedLayers_AnUnknownNameAddsNothingAndIsLogged)
{
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    world.Layers().Add("Water", 4);
    // Default is bit 0, UI bit 5 and the added Water bit 4, so the mask is 1 + 32 + 16 = 49; the
    // order of the names does not matter.
    EXPECT_EQ(MaskOf(world, {"Default", "UI", "Water"}), (1u << 0) | (1u << 5) | (1u << 4));
    EXPECT_EQ(MaskOf(world, {"UI", "NoSuchLayer"}), 1u << 5);
    EXPECT_EQ(MaskOf(world, {}), 0u);
    EXPECT_EQ(engine.Captured().Count("\"NoSuchLayer\""), 1u);
    EXPECT_TRUE(MaskHas(MaskOf(world, {"Water"}), 4));
    // Layers run from 0 to 31. Even the full mask must answer no outside that range, since
    // shifting a 32-bit value by -1 or 32 is undefined in C++.
    EXPECT_FALSE(MaskHas(kEverything, -1));
    EXPECT_FALSE(MaskHas(kEverything, 32));
}

} // namespace
} // namespace platform
