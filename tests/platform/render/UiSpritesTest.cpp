// The vector sprites as drawn: inside their rectangles, smooth, in their proportions.
#include <string>

#include "UiDrawTest.h"
#include "render/Sprites.h"

namespace platform::testing {
namespace {

// Each sprite is drawn in white over black, so a pixel's red channel tells how much of it the
// shape covers: 0 outside, 255 inside, and something between on a softened edge.
TEST_F(UiDrawTest, EverySpriteDrawsASmoothShapeInsideItsRect)
{
    Image* image = MakeImage(root, {100, 40}, {100, 100}, kWhite);
    const PixelBox rect{100, 40, 200, 140};
    for (const SpriteName& sprite : KnownSprites()) {
        image->sprite = std::string(sprite.name);
        Draw();
        const int ink = InkCount(rect);
        EXPECT_EQ(InkCount(rect, false), 0) << sprite.name;
        // The rectangle holds 100 x 100 = 10000 pixels, so a sprite has to ink more than 1250 of
        // them; an empty or nearly empty drawing fails here.
        EXPECT_GT(ink, 100 * 100 / 8) << sprite.name << ": shows a shape";
        int partial = 0;
        for (int y = rect.minY; y < rect.maxY; ++y) {
            for (int x = rect.minX; x < rect.maxX; ++x) {
                const int value = At(x, y).r;
                if (value > 0 && value < 255) ++partial;
            }
        }
        // The sprite with the empty name is let off the minimum of edge pixels, but still has to
        // meet the upper limit below.
        if (!sprite.name.empty()) {
            EXPECT_GT(partial, 20) << sprite.name << ": anti-aliased edges";
        }
        EXPECT_LT(partial, ink / 2) << sprite.name << ": but not blurred";
    }
}

TEST_F(UiDrawTest, IconsKeepTheirProportionsAndShapesStretch)
{
    // A wide 200 x 60 rectangle: icons stay in the 60 x 60 square at its middle.
    Image* image = MakeImage(root, {60, 60}, {200, 60}, kWhite);
    for (const char* icon : {"icon.star", "icon.gear", "icon.person", "icon.coin"}) {
        image->sprite = icon;
        Draw();
        const PixelBox ink = Ink();
        // The centred square starts at 60 + (200 - 60) / 2 = 130 and ends at 130 + 60 = 190.
        EXPECT_GE(ink.minX, 130) << icon;
        EXPECT_LE(ink.maxX, 190) << icon;
    }
    image->sprite = "circle";
    Draw();
    const PixelBox ellipse = Ink();
    EXPECT_EQ(ellipse.minX, 60);
    EXPECT_EQ(ellipse.maxX, 260) << "a circle stretches to an ellipse, as an image would";
}

TEST_F(UiDrawTest, RoundedShapesCutTheirCornersAndRingsTheirMiddle)
{
    Image* image = MakeImage(root, {60, 60}, {200, 60}, kWhite);
    image->sprite = "rounded";
    Draw();
    EXPECT_TRUE(IsBlack(60, 60)) << "rounded corner";
    // With a 12 px radius the straight top edge starts at x = 60 + 12 = 72, the first column where
    // the top row is full.
    EXPECT_EQ(At(72, 60), glm::ivec3(255)) << "its radius is a fifth of the height (12 px)";
    EXPECT_EQ(At(60, 90), glm::ivec3(255));

    image->sprite = "pill";
    Draw();
    // The end's radius is 30 around (90, 90); (66, 64) lies 24 left and 26 up, about 35 away,
    // hence outside.
    EXPECT_TRUE(IsBlack(66, 64)) << "a half-circle end";
    EXPECT_EQ(At(61, 90), glm::ivec3(255));
    EXPECT_EQ(At(90, 60), glm::ivec3(255));

    image->sprite = "ring";
    Draw();
    EXPECT_TRUE(IsBlack(160, 90)) << "the hole";
    EXPECT_EQ(At(62, 90), glm::ivec3(255));
}

TEST_F(UiDrawTest, FillsCutIconsAcrossTheirSquare)
{
    // The icon's square in a wide rectangle is 60 x 60 at (130, 60); half of it shows.
    Image* image = MakeImage(root, {60, 60}, {200, 60}, kWhite, "icon.coin");
    image->type = ImageType::Filled;
    image->SetFillAmount(0.5f);
    Draw();
    const PixelBox ink = Ink();
    EXPECT_GE(ink.minX, 130);
    // Half of the 60 px square ends at 130 + 30 = 160; the bounds leave a little room for the
    // coin's edge.
    EXPECT_LE(ink.maxX, 161);
    EXPECT_GT(ink.maxX, 155);
}

} // namespace
} // namespace platform::testing
