// Pictures of models as UI images: in the square at the middle of their rectangle, in their
// model's colours, tinted, greyed and shadowed as any image is, drawn in the UI's one call.
#include <string>

#include "UiDrawTest.h"
#include "platform/render/ModelPictureKit.h"
#include "render/Sprites.h"
#include "ui/Material.h"
#include "ui/Shadow.h"

namespace platform::testing {
namespace {

// Fixture for the picture tests: the scene already holds one untinted tower image when a test body
// starts. A test changes that image's sprite, colour or material, calls Draw, then measures the
// result, so measurements taken before the next Draw still describe the previous frame.
class UiPicturesTest : public UiDrawTest {
protected:
    // A wide 200 x 100 rectangle: the picture shows in the 100 x 100 square at its middle.
    static constexpr PixelBox kSquare{110, 40, 210, 140};

    UiPicturesTest()
    {
        // Added after the renderer was made: drawn at its next Draw.
        engine.GetRender().Sprites().AddPicture("picture.tower", &BuildTower);
        engine.GetRender().Sprites().AddPicture("picture.snowman", &BuildSnowman);
        // The rectangle spans x 60 to 260 and y 40 to 140. The largest centred square has the
        // height as its side and starts at 60 + (200 - 100) / 2 = 110, which gives kSquare. Change
        // these numbers and kSquare together.
        image = MakeImage(root, {60, 40}, {200, 100}, kWhite, "picture.tower");
    }

    // Scans the whole screen, not just kSquare, so stray pixels outside the picture count too. The
    // parameter is a plain function pointer: a lambda passed here must capture nothing.
    int Count(bool (*test)(glm::ivec3)) const
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) count += test(At(x, y)) ? 1 : 0;
        }
        return count;
    }
    // Red must be more than twice each other channel plus 20, which rules out greys and near-black
    // edge pixels: white fails because 255 is not above 530, and (20, 0, 0) just fails while (21,
    // 0, 0) passes.
    static bool Red(glm::ivec3 p) { return p.r > 2 * p.g + 20 && p.r > 2 * p.b + 20; }
    static bool Blue(glm::ivec3 p) { return p.b > 2 * p.r + 20 && p.b > 2 * p.g + 20; }

    Image* image = nullptr;
};

TEST_F(UiPicturesTest, APictureShowsItsModelInTheSquareAtTheMiddle_InItsColours_OverWhatIsBehind)
{
    Draw();
    const int ink = InkCount(kSquare);
    // Passing false counts the ink outside the box, so the side strips of the wide rectangle must
    // stay empty.
    EXPECT_EQ(InkCount(kSquare, false), 0);
    // The bounds are loose on purpose: of the square's 10000 pixels more than 1250 and fewer than
    // 7500 must be inked, which proves a shape without fixing its exact outline.
    EXPECT_GT(ink, 100 * 100 / 8) << "the tower shows";
    EXPECT_LT(ink, 100 * 100 * 3 / 4) << "and the ground round it is clear";
    const PixelBox box = Ink();
    EXPECT_GT(box.maxY - box.minY, 80) << "the model fills its square";
    EXPECT_TRUE(IsBlack(kSquare.minX, kSquare.minY));
    EXPECT_TRUE(IsBlack(kSquare.maxX - 1, kSquare.maxY - 1));
    EXPECT_GT(Count(&Red), 200) << "its red walls";
    EXPECT_GT(Count(&Blue), 50) << "its blue roof";
    EXPECT_EQ(engine.Captured().Count("unknown sprite"), 0u);

    image->sprite = "picture.snowman";
    // Copied before the next Draw, which replaces the frame the fixture holds.
    const Picture tower = picture;
    Draw();
    EXPECT_EQ(Count(&Red), 0) << "another picture";
    int differing = 0;
    for (int y = kSquare.minY; y < kSquare.maxY; ++y) {
        // At counts rows from the bottom and Picture::At from the top, hence kHeight - 1 - y to
        // reach the same pixel in the saved frame.
        for (int x = kSquare.minX; x < kSquare.maxX; ++x) differing += At(x, y) != glm::ivec3(tower.At(x, kHeight - 1 - y)) ? 1 : 0;
    }
    EXPECT_GT(differing, 100 * 100 / 8);
}

TEST_F(UiPicturesTest, PicturesDrawWithTextAndIconsInOneCall)
{
    MakeText(root, {0, 150}, {320, 30}, "Tower", 20.0f);
    MakeImage(root, {0, 0}, {30, 30}, kWhite, "icon.gear");
    MakeImage(root, {270, 0}, {50, 50}, kWhite, "picture.snowman");
    Draw();
    // Text, an icon and two different pictures share the frame, so a separate call for any of
    // these kinds would raise the count above one.
    EXPECT_EQ(renderer.LastStats().drawCalls, 1);
    EXPECT_GT(InkCount({270, 0, 320, 50}), 50) << "the snowman too";
}

TEST_F(UiPicturesTest, APictureIsTintedAndGreyedAsAnImageIs_ItsShadowIsItsOutline)
{
    image->color = kGreen;
    Draw();
    // Green has no red component, so the multiplied red is 0 everywhere and no pixel can pass Red.
    // The ink check that follows makes sure the picture was tinted and did not simply vanish.
    EXPECT_EQ(Count(&Red), 0) << "the colour multiplies the picture's";
    EXPECT_GT(InkCount(kSquare), 100 * 100 / 8);

    image->color = kWhite;
    image->material = std::make_shared<Material>();
    image->material->SetFloat("_GrayscaleAmount", 1.0f);
    Draw();
    // Neighbouring channels may differ by 1 to allow for rounding.
    EXPECT_EQ(Count([](glm::ivec3 p) { return std::abs(p.r - p.g) > 1 || std::abs(p.g - p.b) > 1; }), 0) << "grey";

    image->material->SetFloat("_GrayscaleAmount", 0.0f);
    Draw();
    // The reference frame is taken with the grey turned off again and before the shadow exists, so
    // any new ink in the next frame comes from the shadow.
    const Picture plain = picture;
    Shadow* shadow = image->Owner().AddComponent<Shadow>();
    shadow->effectDistance = glm::vec2(6.0f, -6.0f) * Units();
    shadow->effectColor = kBlue;
    Draw();
    int outline = 0, notOutline = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::u8vec4 before = plain.At(x, kHeight - 1 - y);
            // Skips pixels the picture already inked and pixels that are still black, leaving
            // those that only the shadow reached.
            if (before.r + before.g + before.b > 0 || IsBlack(x, y)) continue;
            // Where only the shadow shows: the shadow's blue, however much of it covers the pixel.
            const glm::ivec3 p = At(x, y);
            // A half-covered edge pixel is a darker blue but still has no red or green. Had the
            // shadow kept the picture's own colours, those channels would show here.
            if (p.r == 0 && p.g == 0) ++outline;
            else ++notOutline;
        }
    }
    EXPECT_GT(outline, 100);
    EXPECT_EQ(notOutline, 0);
}

TEST_F(UiPicturesTest, AnUnknownPictureNameDrawsAPlainRectangle_ReportedOnce)
{
    image->sprite = "picture.unicorn";
    Draw();
    // The second frame meets the same unknown name again, so the single report expected below
    // covers repeated frames.
    Draw();
    // The fallback fills the full 200 x 100 rectangle, not the centred square a known picture
    // would use.
    EXPECT_EQ(InkCount({60, 40, 260, 140}), 200 * 100);
    EXPECT_EQ(At(61, 41), glm::ivec3(255));
    EXPECT_EQ(engine.Captured().Count("unknown sprite \"picture.unicorn\""), 1u);
}

} // namespace
} // namespace platform::testing
