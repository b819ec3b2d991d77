// The sprite names and the catalog that resolves them.
#include <gtest/gtest.h>

#include <set>

#include "log/Log.h"
#include "render/Sprites.h"

namespace platform {
namespace {

// Keeps the list of names and the table of sprites in step from both sides. Every name here must
// resolve to a shape of its own, and the table may hold nothing beyond these 17, so a new sprite
// has to be added here too. The empty name counts as one of them and means a plain rectangle.
TEST(Sprites, EveryNameTheUiUsesIsKnownOnce)
{
    const char* names[] = {"",          "circle",     "ring",       "rounded",    "pill",       "icon.coin",
                           "icon.star", "icon.paper", "icon.lock",  "icon.gear",  "icon.arrow", "icon.check",
                           "icon.cross", "icon.sound", "icon.music", "icon.vibration", "icon.person"};
    std::set<SpriteShape> shapes;
    for (const char* name : names) {
        const std::optional<SpriteShape> shape = FindSprite(name);
        ASSERT_TRUE(shape.has_value()) << name;
        shapes.insert(*shape);
    }
    EXPECT_EQ(shapes.size(), std::size(names)) << "each name its own shape";
    EXPECT_EQ(KnownSprites().size(), std::size(names));
    EXPECT_EQ(FindSprite(""), SpriteShape::Rectangle);
    EXPECT_FALSE(FindSprite("icon.Star").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(FindSprite("icon.").has_value());
}

TEST(Sprites, TheCatalogWarnsOncePerUnknownName)
{
    Log log;
    CapturingSink sink;
    log.AddSink(&sink);
    SpriteCatalog catalog(&log);
    EXPECT_EQ(catalog.Resolve("icon.coin"), SpriteShape::Coin);
    // Three lookups fail here, but the catalog remembers the names it has warned about, so banana
    // twice and cherry once leave two entries. Callers get a rectangle each time and need not
    // check for failure.
    EXPECT_EQ(catalog.Resolve("banana"), SpriteShape::Rectangle);
    EXPECT_EQ(catalog.Resolve("banana"), SpriteShape::Rectangle);
    EXPECT_EQ(catalog.Resolve("cherry"), SpriteShape::Rectangle);
    ASSERT_EQ(sink.Entries().size(), 2u);
    EXPECT_EQ(sink.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(sink.Count("\"banana\""), 1u);
    EXPECT_EQ(sink.Count("\"cherry\""), 1u);

    SpriteCatalog silent(nullptr);
    EXPECT_EQ(silent.Resolve("banana"), SpriteShape::Rectangle) << "no log, no trouble";
}

} // namespace
} // namespace platform
