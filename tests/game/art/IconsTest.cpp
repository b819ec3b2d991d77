// The game's icons: added to the engine's table at set-up, and drawn as smooth shapes.
#include "platform/render/UiDrawTest.h"

#include <set>

#include "game/art/Icons.h"
#include "render/Sprites.h"

namespace Game::testing {
namespace {

using platform::Image;
using platform::Sprite;
using platform::SpriteShape;
using platform::SpriteTable;
using platform::testing::kWhite;
using platform::testing::PixelBox;
using GameIcons = platform::testing::UiDrawTest;

// The five names both tests run through. Their number is also the expected growth of the table, so
// an icon added to the game has to be added here too.
const char* const kGameIcons[] = {"icon.coin", "icon.star", "icon.paper", "icon.lock", "icon.person"};

TEST(GameIconTable, TheGameAddsItsIconsToTheEngineTable_EachItsOwn_SettingUpTwiceChangesNothing)
{
    SpriteTable sprites;
    for (const char* name : kGameIcons) EXPECT_FALSE(sprites.Find(name).has_value()) << name << ": not the engine's";
    // Counted before the game adds anything, so the later check expects this number plus 5. A
    // second set-up that added the icons again would give plus 10.
    const size_t stock = sprites.Icons().size();
    RegisterGameIcons(sprites);
    RegisterGameIcons(sprites);
    EXPECT_EQ(sprites.Icons().size(), stock + std::size(kGameIcons));
    // A set keeps equal icon numbers once, so two names sharing one icon would leave fewer than 5
    // entries.
    std::set<int> icons;
    for (const char* name : kGameIcons) {
        const std::optional<Sprite> sprite = sprites.Find(name);
        ASSERT_TRUE(sprite.has_value()) << name;
        EXPECT_EQ(sprite->shape, SpriteShape::Icon) << name;
        icons.insert(sprite->icon);
    }
    EXPECT_EQ(icons.size(), std::size(kGameIcons));
}

TEST_F(GameIcons, EachDrawsASmoothShapeInItsSquare)
{
    RegisterGameIcons(engine.GetRender().Sprites());
    Image* square = MakeImage(root, {100, 40}, {100, 100}, kWhite);
    // The box is given by its edges, not its size: a corner at (100, 40) and 100 by 100 px end at
    // (200, 140).
    for (const char* name : kGameIcons) ExpectSmoothShapeInside(*square, name, {100, 40, 200, 140});

    // In a wide rectangle an icon keeps to the square at its middle.
    square->Owner().SetActive(false);
    // The rectangle is 200 by 60, so the square has a side of 60 and its middle at x = 60 + 100 =
    // 160. That gives 130 to 190 across and 60 to 120 down.
    Image* wide = MakeImage(root, {60, 60}, {200, 60}, kWhite);
    for (const char* name : kGameIcons) ExpectSmoothShapeInside(*wide, name, {130, 60, 190, 120});
    EXPECT_EQ(engine.Captured().Count("unknown sprite"), 0u);
}

} // namespace
} // namespace Game::testing
