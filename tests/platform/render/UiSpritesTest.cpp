// The vector sprites as drawn: inside their rectangles, smooth, in their proportions.
#include <string>

#include "UiDrawTest.h"
#include "render/Sprites.h"

namespace platform::testing {
namespace {

TEST_F(UiDrawTest, EverySpriteDrawsASmoothShapeInsideItsRect)
{
    Image* image = MakeImage(root, {100, 40}, {100, 100}, kWhite);
    for (const std::string_view name : engine.GetRender().Sprites().Names()) {
        ExpectSmoothShapeInside(*image, name, {100, 40, 200, 140});
    }
}

TEST_F(UiDrawTest, IconsKeepTheirProportionsAndShapesStretch)
{
    // A wide 200 x 60 rectangle: icons stay in the 60 x 60 square at its middle.
    Image* image = MakeImage(root, {60, 60}, {200, 60}, kWhite);
    for (const char* icon : {"icon.gear", "icon.check", "icon.cross", "icon.vibration"}) {
        image->sprite = icon;
        Draw();
        const PixelBox ink = Ink();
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
    Image* image = MakeImage(root, {60, 60}, {200, 60}, kWhite, "icon.gear");
    image->type = ImageType::Filled;
    image->SetFillAmount(0.5f);
    Draw();
    const PixelBox ink = Ink();
    EXPECT_GE(ink.minX, 130);
    EXPECT_LE(ink.maxX, 161);
    EXPECT_GT(ink.maxX, 155);
}

TEST_F(UiDrawTest, AnIconAddedAfterTheRendererWasMadeDrawsFromTheNextFrame)
{
    // A disc of radius 0.5 in the icon's 100 x 100 square: 50 pixels across, in the middle.
    Image* image = MakeImage(root, {100, 40}, {100, 100}, kWhite, "icon.disc");
    Draw();
    EXPECT_EQ(At(101, 41), glm::ivec3(255)) << "unknown yet: a plain rectangle";

    engine.GetRender().Sprites().AddIcon("icon.disc", "return sd_circle(q, 0.5);");
    Draw();
    const PixelBox ink = Ink();
    EXPECT_NEAR(ink.minX, 125, 1);
    EXPECT_NEAR(ink.maxX, 175, 1);
    EXPECT_NEAR(ink.minY, 65, 1);
    EXPECT_NEAR(ink.maxY, 115, 1);
    EXPECT_EQ(At(150, 90), glm::ivec3(255));
    ExpectSmoothShapeInside(*image, "icon.disc", {100, 40, 200, 140});
    ExpectSmoothShapeInside(*image, "icon.gear", {100, 40, 200, 140}); // the stock icons stay
}

} // namespace
} // namespace platform::testing
