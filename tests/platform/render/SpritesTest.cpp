// The sprite table (the engine's names and the icons and pictures added to it) and the catalog
// that resolves names through it.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "core/World.h"
#include "log/Log.h"
#include "render/ModelBuilder.h"
#include "render/Sprites.h"

namespace platform {
namespace {

// Gives -1 both for an unknown name and for a sprite that is no icon, so a comparison with a real
// index fails in either case.
int IconOf(const SpriteTable& table, std::string_view name)
{
    const std::optional<Sprite> sprite = table.Find(name);
    return sprite && sprite->shape == SpriteShape::Icon ? sprite->icon : -1;
}

TEST(SpriteTable, HoldsTheEngineShapesAndStockIcons_EachNameItsOwnSprite)
{
    const SpriteTable table;
    const char* names[] = {"",          "circle",     "ring",       "rounded",    "pill",       "icon.gear",
                           "icon.arrow", "icon.check", "icon.cross", "icon.sound", "icon.music", "icon.vibration"};
    // Sprites are told apart by shape and icon index together, since the icons share one shape.
    // Two names for the same sprite would merge here and leave fewer than the 12 names listed.
    std::set<std::pair<SpriteShape, int>> sprites;
    for (const char* name : names) {
        const std::optional<Sprite> sprite = table.Find(name);
        // Stops the test when a name is missing, because the next line reads the optional's value.
        ASSERT_TRUE(sprite.has_value()) << name;
        sprites.insert({sprite->shape, sprite->icon});
    }
    EXPECT_EQ(sprites.size(), std::size(names));
    // The table's own count must match too, so a name added to the engine has to be added to the
    // list above.
    EXPECT_EQ(table.Names().size(), std::size(names));
    // The empty name is a real entry and stands for the default sprite, the same one the catalog
    // falls back to for unknown names.
    EXPECT_EQ(table.Find(""), Sprite{});
    EXPECT_EQ(table.Find("circle"), Sprite{SpriteShape::Circle});
    EXPECT_FALSE(table.Find("icon.Gear").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(table.Find("icon.").has_value());
}

TEST(SpriteTable, KnowsNoGameIcon)
{
    const SpriteTable table;
    // A new table holds the engine's names alone; icons such as these exist only once AddIcon has
    // been called on that table.
    for (const char* name : {"icon.coin", "icon.star", "icon.paper", "icon.lock", "icon.person"}) {
        EXPECT_FALSE(table.Find(name).has_value()) << name;
    }
}

TEST(SpriteTable, AddedIconsComeAfterTheStockOnes_AddingOneAgainChangesNothing)
{
    SpriteTable table;
    // Taken from the table instead of written as a number, so that the test holds when the engine
    // gains a stock icon.
    const size_t stock = table.Icons().size();
    table.AddIcon("icon.disc", "return sd_circle(q, 0.5);");
    table.AddIcon("icon.square", "return sd_box(q, vec2(0.5));");
    // The same name with the same code is accepted and ignored, so setup code may run twice. The
    // same name with other code is refused, as the next test shows.
    table.AddIcon("icon.disc", "return sd_circle(q, 0.5);");
    ASSERT_EQ(table.Icons().size(), stock + 2);
    // An icon's number is its index in Icons(). The first added icon gets the old size and the
    // second one more, and the repeated call uses up no number.
    EXPECT_EQ(IconOf(table, "icon.disc"), static_cast<int>(stock));
    EXPECT_EQ(IconOf(table, "icon.square"), static_cast<int>(stock) + 1);
    EXPECT_EQ(table.Icons()[stock].distanceGlsl, "return sd_circle(q, 0.5);");
    EXPECT_EQ(table.Names().back(), "icon.square");
}

TEST(SpriteTable, RefusesAnEmptyNameAndANameTakenByAnotherSprite)
{
    SpriteTable table;
    table.AddIcon("icon.disc", "return sd_circle(q, 0.5);");
    const size_t icons = table.Icons().size();
    EXPECT_THROW(table.AddIcon("", "return 0.0;"), std::invalid_argument);
    EXPECT_THROW(table.AddIcon("icon.disc", "return sd_circle(q, 0.9);"), std::invalid_argument);
    EXPECT_THROW(table.AddIcon("icon.gear", "return 0.0;"), std::invalid_argument);
    EXPECT_THROW(table.AddIcon("circle", "return 0.0;"), std::invalid_argument);
    // A refused call must leave the table as it was, with no icon added and the taken name still
    // leading to its old sprite.
    EXPECT_EQ(table.Icons().size(), icons);
    EXPECT_EQ(table.Find("circle"), Sprite{SpriteShape::Circle});
}

// This builder and the next stand for two different models. The tests compare their addresses and
// do not run them.
SceneObject* BuildPost(World& world, SceneObject* parent)
{
    return &AddModelNode(world, parent, "Post");
}

SceneObject* BuildStone(World& world, SceneObject* parent)
{
    return &AddModelNode(world, parent, "Stone");
}

TEST(SpriteTable, AddedPicturesAreFoundByName_EachItsOwnNumber_AddingOneAgainChangesNothing)
{
    SpriteTable table;
    const size_t icons = table.Icons().size();
    EXPECT_TRUE(table.Pictures().empty()) << "the engine has no pictures of its own";
    table.AddPicture("picture.post", &BuildPost);
    table.AddPicture("picture.stone", &BuildStone);
    table.AddPicture("picture.post", &BuildPost);
    // Names must be unique but models need not be: this takes a number of its own though the
    // builder is already in the table.
    table.AddPicture("picture.stone.again", &BuildStone); // one model may have two names
    ASSERT_EQ(table.Pictures().size(), 3u);
    EXPECT_EQ(table.Icons().size(), icons);
    struct Case {
        const char* name;
        std::optional<Sprite> sprite;
    };
    // The last field is the picture's index in Pictures(), counted in order of first adding. The
    // repeated calls for the post and the stone leave no gap or extra entry, and the icon field
    // stays -1.
    const Case cases[] = {
        {"picture.post", Sprite{SpriteShape::Picture, -1, 0}},
        {"picture.stone", Sprite{SpriteShape::Picture, -1, 1}},
        {"picture.stone.again", Sprite{SpriteShape::Picture, -1, 2}},
        {"picture.Post", std::nullopt},
        {"picture.", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(table.Find(c.name), c.sprite) << c.name;
    EXPECT_EQ(table.Pictures()[1].build, &BuildStone);
    EXPECT_EQ(table.Names().back(), "picture.stone.again") << "pictures come last";
    EXPECT_EQ(DrawingOf(SpriteShape::Picture, {30.0f, 10.0f}).form, SpriteForm::Picture);
}

TEST(SpriteTable, RefusesAPictureWithoutANameOrModel_OrUnderATakenName)
{
    SpriteTable table;
    table.AddPicture("picture.post", &BuildPost);
    table.AddIcon("icon.disc", "return sd_circle(q, 0.5);");
    EXPECT_THROW(table.AddPicture("", &BuildPost), std::invalid_argument);
    EXPECT_THROW(table.AddPicture("picture.none", nullptr), std::invalid_argument);
    // The name is taken and the builder differs, so this is a conflict and not a harmless repeat.
    EXPECT_THROW(table.AddPicture("picture.post", &BuildStone), std::invalid_argument) << "another model";
    EXPECT_THROW(table.AddPicture("icon.disc", &BuildPost), std::invalid_argument);
    EXPECT_THROW(table.AddPicture("ring", &BuildPost), std::invalid_argument);
    // Icons and pictures share one set of names, so a clash is refused in both directions.
    EXPECT_THROW(table.AddIcon("picture.post", "return 0.0;"), std::invalid_argument);
    EXPECT_EQ(table.Pictures().size(), 1u);
    EXPECT_EQ(table.Pictures()[0].build, &BuildPost);
}

TEST(SpriteCatalog, WarnsOncePerUnknownName)
{
    Log log;
    CapturingSink sink;
    log.AddSink(&sink);
    const SpriteTable table;
    SpriteCatalog catalog(table, &log);
    // A known name goes through without a warning, which the count of entries below relies on.
    EXPECT_EQ(catalog.Resolve("icon.gear"), table.Find("icon.gear"));
    EXPECT_EQ(catalog.Resolve("banana"), Sprite{});
    EXPECT_EQ(catalog.Resolve("banana"), Sprite{});
    EXPECT_EQ(catalog.Resolve("cherry"), Sprite{});
    // Three failed lookups but two different names give two entries. The check also guards the
    // access to the first entry.
    ASSERT_EQ(sink.Entries().size(), 2u);
    EXPECT_EQ(sink.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(sink.Count("\"banana\""), 1u);
    EXPECT_EQ(sink.Count("\"cherry\""), 1u);

    // The log is optional: a catalog without one still falls back to the default sprite.
    SpriteCatalog silent(table, nullptr);
    EXPECT_EQ(silent.Resolve("banana"), Sprite{}) << "no log, no trouble";
}

} // namespace
} // namespace platform
