// The game's render layers, and its set-up putting its layers, icons and portraits into the
// engine's tables.
#include <gtest/gtest.h>

#include "core/LayerTable.h"
#include "engine/Engine.h"
#include "game/GameSetup.h"
#include "game/art/Layers.h"
#include "log/Log.h"

namespace Game::testing {
namespace {

TEST(GameLayers, AviaryCameraIgnoreIsLayerEight_UnknownToTheEngineUntilTheGameAddsIt)
{
    // A log and a table of their own, without an engine, so that the number of logged lines can be
    // checked exactly.
    platform::Log log;
    platform::CapturingSink sink;
    log.AddSink(&sink);
    platform::LayerTable layers(log);
    // Looking up an unknown name returns -1 and logs one line with the name in quotes.
    EXPECT_EQ(layers.Find(kAviaryCameraIgnoreLayer), -1);
    EXPECT_EQ(sink.Count("\"AviaryCameraIgnore\""), 1u);

    RegisterGameLayers(layers);
    RegisterGameLayers(layers); // set up twice: nothing changes
    EXPECT_EQ(layers.Find("AviaryCameraIgnore"), 8);
    EXPECT_EQ(layers.Find("Default"), 0);
    EXPECT_EQ(layers.Find("UI"), 5);
    // Still the single line from the first lookup: neither the repeated registration nor the three
    // successful lookups logged anything.
    EXPECT_EQ(sink.Entries().size(), 1u);
}

TEST(GameContent, FillsTheWorldsLayersAndTheRenderSystemsSprites)
{
    platform::Engine engine{platform::EngineSettings{}};
    RegisterGameContent(engine);
    EXPECT_EQ(engine.GetWorld().LayerFromName("AviaryCameraIgnore"), 8);
    const std::optional<platform::Sprite> coin = engine.GetRender().Sprites().Find("icon.coin");
    // Must stop the test when the sprite is missing, because the next line dereferences the
    // optional.
    ASSERT_TRUE(coin.has_value());
    EXPECT_EQ(coin->shape, platform::SpriteShape::Icon);
    const std::optional<platform::Sprite> giraffe = engine.GetRender().Sprites().Find("portrait.Giraffe");
    ASSERT_TRUE(giraffe.has_value());
    EXPECT_EQ(giraffe->shape, platform::SpriteShape::Picture);
    // Checked last, so it covers the set-up as well as the layer lookup above.
    EXPECT_FALSE(engine.Captured().Contains("no layer is named"));
}

} // namespace
} // namespace Game::testing
