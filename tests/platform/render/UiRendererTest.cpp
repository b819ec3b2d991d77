// Drawing the screen-space UI: places, fills, alpha, shadows, grey, order, visibility, text.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "UiDrawTest.h"
#include "ui/CanvasGroup.h"
#include "ui/Material.h"
#include "ui/Shadow.h"

namespace platform::testing {
namespace {

using Point = glm::ivec2;

// Boxes are half-open: a rectangle at x 40 and 100 wide owns columns 40 to 139. The corner points
// and the exact ink count together catch an edge that is off by one pixel.
TEST_F(UiDrawTest, AnImageShowsItsColourInsideItsRectAndNothingOutside)
{
    MakeImage(root, {40, 20}, {100, 60}, kRed);
    Draw();
    for (const Point p : {Point{40, 20}, Point{139, 79}, Point{90, 50}, Point{40, 79}, Point{139, 20}}) {
        EXPECT_EQ(At(p.x, p.y), glm::ivec3(255, 0, 0)) << p.x << "," << p.y;
    }
    // The first count covers pixels outside the box, the second those inside. Both are needed,
    // since a shifted image could fail one and pass the other.
    EXPECT_EQ(InkCount({40, 20, 140, 80}, false), 0);
    EXPECT_EQ(InkCount({40, 20, 140, 80}), 100 * 60);
}

// One fill setting with sample points that must be coloured and points that must stay black.
// Points are screen pixels counted from the bottom left.
struct FillCase {
    const char* name;
    ImageType type;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    std::vector<Point> filled;
    std::vector<Point> empty;
};

// A 100 x 100 pixel image at (100, 40): its centre is (150, 90); one point in each quarter.
constexpr Point kUpperRight{175, 115}, kUpperLeft{125, 115}, kLowerLeft{125, 65}, kLowerRight{175, 65};

TEST_F(UiDrawTest, FilledImagesShowOnlyTheirFill)
{
    // Sample points keep about two pixels clear of the cut so that rounding cannot decide a case.
    // Half of 100 from the left cuts at x = 150, sampled at 148 and 152; a quarter from the bottom
    // cuts at 40 + 25 = 65, sampled at 63 and 67; a quarter from the top cuts at 140 - 25 = 115,
    // sampled at 117 and 113. Radial cases sample the middle of each quarter, far from the cutting
    // lines.
    const FillCase cases[] = {
        {"horizontal from the left", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Left, true, 0.5f,
         {{100, 90}, {148, 90}}, {{152, 90}, {199, 90}}},
        {"horizontal from the right", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Right, true, 0.5f,
         {{152, 90}, {199, 90}}, {{100, 90}, {148, 90}}},
        {"vertical from the bottom", ImageType::Filled, FillMethod::Vertical, FillOrigin::Bottom, true, 0.25f,
         {{150, 40}, {150, 63}}, {{150, 67}, {150, 139}}},
        {"vertical from the top", ImageType::Filled, FillMethod::Vertical, FillOrigin::Top, true, 0.25f,
         {{150, 139}, {150, 117}}, {{150, 113}, {150, 40}}},
        {"radial from the top, clockwise", ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, true, 0.25f,
         {kUpperRight}, {kUpperLeft, kLowerLeft, kLowerRight}},
        {"radial from the top, anticlockwise", ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, false, 0.25f,
         {kUpperLeft}, {kUpperRight, kLowerLeft, kLowerRight}},
        {"radial from the bottom, clockwise", ImageType::Filled, FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f,
         {kLowerLeft}, {kUpperRight, kUpperLeft, kLowerRight}},
        {"radial from the left, half", ImageType::Filled, FillMethod::Radial360, FillOrigin::Left, true, 0.5f,
         {kUpperLeft, kUpperRight}, {kLowerLeft, kLowerRight}},
        {"radial from the right, three quarters anticlockwise", ImageType::Filled, FillMethod::Radial360,
         FillOrigin::Right, false, 0.75f, {kUpperRight, kUpperLeft, kLowerLeft}, {kLowerRight}},
        {"nothing at a fill of 0", ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, true, 0.0f,
         {}, {kUpperRight, kUpperLeft, kLowerLeft, kLowerRight, {150, 90}}},
        {"a simple image ignores its fill", ImageType::Simple, FillMethod::Horizontal, FillOrigin::Left, true, 0.2f,
         {{100, 90}, {199, 90}, kUpperRight, kLowerLeft}, {}},
    };
    // A single image is reused for the whole table, so the loop must set every fill property for
    // each case or a value would leak in from the case before.
    Image* image = MakeImage(root, {100, 40}, {100, 100}, kGreen);
    for (const FillCase& c : cases) {
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Draw();
        for (const Point p : c.filled) EXPECT_EQ(At(p.x, p.y), glm::ivec3(0, 255, 0)) << c.name << " at " << p.x << "," << p.y;
        for (const Point p : c.empty) EXPECT_TRUE(IsBlack(p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
        // Whatever the fill, nothing may spill past the image's own rectangle.
        EXPECT_EQ(InkCount({100, 40, 200, 140}, false), 0) << c.name;
    }
}

TEST_F(UiDrawTest, CanvasGroupsScaleTheAlphaOfEverythingBelow)
{
    SceneObject& panel = MakeRect(root, {0, 0}, {kWidth, kHeight})->Owner();
    MakeImage(panel, {100, 50}, {50, 50}, kWhite);
    // The outer group sits on the canvas root and the inner one on the panel, so the image lies
    // two levels below the outer group and its alpha must be gathered from both.
    CanvasGroup* outer = root.AddComponent<CanvasGroup>();
    CanvasGroup* inner = panel.AddComponent<CanvasGroup>();
    struct Case {
        const char* name;
        float outerAlpha, innerAlpha;
        bool innerEnabled;
        int expected;
    };
    // Expected values are white blended over black: 255 * 0.5 * 0.5 is 63.75, so about 64. The
    // disabled case keeps an alpha of 0.5 on the inner group, which would show as 128 if the flag
    // were ignored.
    const Case cases[] = {
        {"one group at a half", 1.0f, 0.5f, true, 128},
        {"two groups multiply", 0.5f, 0.5f, true, 64},
        {"a disabled group does nothing", 1.0f, 0.5f, false, 255},
    };
    for (const Case& c : cases) {
        outer->alpha = c.outerAlpha;
        inner->alpha = c.innerAlpha;
        inner->SetEnabled(c.innerEnabled);
        Draw();
        const glm::ivec3 pixel = At(125, 75);
        EXPECT_NEAR(pixel.r, c.expected, 2) << c.name;
        // Equal channels show that only the alpha was scaled and the white was not tinted.
        EXPECT_EQ(pixel.r, pixel.g) << c.name;
        EXPECT_EQ(pixel.g, pixel.b) << c.name;
    }
}

TEST_F(UiDrawTest, AShadowShowsItsTintAtItsOffsetBehindTheImage)
{
    // The image covers x 100 to 139 and y 60 to 99, so its shadow covers x 110 to 149 and y 50 to
    // 89. The points below are chosen from the parts where only one of the two lies, or neither.
    Image* image = MakeImage(root, {100, 60}, {40, 40}, kWhite);
    Shadow* shadow = image->Owner().AddComponent<Shadow>();
    shadow->effectColor = kBlue;
    // Distances are given in canvas units; multiplying by Units() lets the test state them in
    // screen pixels. A negative y points down.
    shadow->effectDistance = glm::vec2(10.0f, -10.0f) * Units(); // 10 pixels right, 10 down
    Draw();
    EXPECT_EQ(At(120, 80), glm::ivec3(255)) << "the image lies over its shadow";
    EXPECT_EQ(At(145, 55), glm::ivec3(0, 0, 255)) << "the shadow's lower-right corner";
    EXPECT_EQ(At(142, 85), glm::ivec3(0, 0, 255)) << "the shadow, right of the image";
    EXPECT_TRUE(IsBlack(105, 55)) << "left of the shadow, below the image";
    EXPECT_TRUE(IsBlack(145, 95)) << "right of the image, above the shadow";
    // This box is the union of the image and its shadow, so nothing may be drawn beyond the two.
    EXPECT_EQ(InkCount({100, 50, 150, 100}, false), 0);

    // The shadow fades with the graphic it belongs to.
    image->color.a = 0.5f;
    Draw();
    // The shadow's own colour is unchanged; the image's alpha alone brings its blue from 255 to
    // about 128.
    EXPECT_NEAR(At(145, 55).b, 128, 2);

    shadow->SetEnabled(false);
    Draw();
    EXPECT_TRUE(IsBlack(145, 55)) << "a disabled shadow";
}

// The colour moves in a straight line from its own value to its luminance. At 0.5, red becomes 255
// * (0.5 + 0.5 * 0.299), about 166, and the other channels 255 * 0.5 * 0.299, about 38. An amount
// of 3 must give the same as 1, so amounts above 1 are clamped.
TEST_F(UiDrawTest, TheMaterialsGrayscaleAmountMixesTowardsGrey)
{
    Image* image = MakeImage(root, {100, 50}, {50, 50}, kRed);
    image->material = std::make_shared<Material>();
    struct Case {
        float amount;
        glm::ivec3 expected;
    };
    // Red's luminance is 0.299.
    const Case cases[] = {{0.0f, {255, 0, 0}}, {1.0f, {76, 76, 76}}, {0.5f, {166, 38, 38}}, {3.0f, {76, 76, 76}}};
    for (const Case& c : cases) {
        image->material->SetFloat("_GrayscaleAmount", c.amount);
        Draw();
        const glm::ivec3 pixel = At(125, 75);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(pixel[i], c.expected[i], 2) << "amount " << c.amount << ", channel " << i;
    }
}

TEST_F(UiDrawTest, HigherCanvasesCoverLowerOnesAndTiesGoToTheLaterEnabled)
{
    MakeImage(root, {100, 50}, {50, 50}, kRed);
    // Both canvases hold an image in the same place, so the colour of one pixel tells which canvas
    // was drawn last.
    Canvas* second = MakeCanvas("Second");
    MakeImage(second->Owner(), {100, 50}, {50, 50}, kGreen);
    struct Case {
        const char* name;
        int firstOrder, secondOrder;
        bool reenableFirst;
        glm::ivec3 expected;
    };
    // The order of the cases matters: enabling the first canvas again makes it the later one for
    // good, so that case has to stay last.
    const Case cases[] = {
        {"the second higher", 0, 1, false, {0, 255, 0}},
        {"the first higher, though enabled earlier", 1, 0, false, {255, 0, 0}},
        {"a tie: the later enabled on top", 0, 0, false, {0, 255, 0}},
        {"a tie after the first is enabled again", 0, 0, true, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        canvas->sortOrder = c.firstOrder;
        second->sortOrder = c.secondOrder;
        if (c.reenableFirst) {
            // Turning the canvas off and on moves it behind the second in enabling order, while
            // both sort orders stay equal.
            canvas->SetEnabled(false);
            canvas->SetEnabled(true);
        }
        Draw();
        EXPECT_EQ(At(125, 75), c.expected) << c.name;
    }
}

TEST_F(UiDrawTest, ChildrenCoverTheirParentsAndLaterSiblingsTheEarlierOnes)
{
    // Child positions are relative to the parent's lower-left corner: the green child covers x 70
    // to 109 and y 50 to 89, the blue one x 90 to 129 and y 70 to 109. The point (105, 85) lies in
    // both, so only sibling order decides its colour; (125, 105) lies in the blue one alone.
    Image* parent = MakeImage(root, {50, 30}, {120, 120}, kRed);
    MakeImage(parent->Owner(), {20, 20}, {40, 40}, kGreen);
    MakeImage(parent->Owner(), {40, 40}, {40, 40}, kBlue);
    Draw();
    EXPECT_EQ(At(55, 35), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(75, 55), glm::ivec3(0, 255, 0)) << "a child over its parent";
    EXPECT_EQ(At(105, 85), glm::ivec3(0, 0, 255)) << "the later sibling over the earlier one";
    EXPECT_EQ(At(125, 105), glm::ivec3(0, 0, 255));
}

// Both nested canvases are created after the red image, so plain hierarchy order would put both on
// top of it. Only their sort orders of -1 and 1 against the parent's explain green being hidden
// and blue visible.
TEST_F(UiDrawTest, ANestedCanvasIsDrawnInItsOwnSortOrder)
{
    MakeImage(root, {0, 0}, {kWidth, kHeight}, kRed);
    SceneObject& below = MakeRect(root, {0, 0}, {kWidth, kHeight}, "Below")->Owner();
    below.AddComponent<Canvas>()->sortOrder = -1;
    MakeImage(below, {20, 20}, {40, 40}, kGreen);
    SceneObject& above = MakeRect(root, {0, 0}, {kWidth, kHeight}, "Above")->Owner();
    above.AddComponent<Canvas>()->sortOrder = 1;
    MakeImage(above, {100, 20}, {40, 40}, kBlue);
    Draw();
    EXPECT_EQ(At(40, 40), glm::ivec3(255, 0, 0)) << "the lower nested canvas lies under its parent";
    EXPECT_EQ(At(120, 40), glm::ivec3(0, 0, 255)) << "the higher one over it";
}

// Each case hides the image in one way, then undoes it and draws again. The second half guards
// against state that sticks once something has been hidden, and it also leaves the scene ready for
// the next case.
TEST_F(UiDrawTest, HiddenThingsAreNotDrawn)
{
    SceneObject& panel = MakeRect(root, {0, 0}, {kWidth, kHeight}, "Panel")->Owner();
    Image* image = MakeImage(panel, {100, 50}, {50, 50}, kWhite);
    struct Case {
        const char* name;
        std::function<void()> hide, show;
    };
    // The lambdas hold references to locals of this test, so they must not outlive it. Each show
    // has to undo its hide completely, because the cases share one scene.
    const Case cases[] = {
        {"object inactive", [&] { image->Owner().SetActive(false); }, [&] { image->Owner().SetActive(true); }},
        {"parent inactive", [&] { panel.SetActive(false); }, [&] { panel.SetActive(true); }},
        {"image disabled", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); }},
        {"canvas disabled", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }},
        {"canvas object inactive", [&] { root.SetActive(false); }, [&] { root.SetActive(true); }},
        {"fully transparent", [&] { image->color.a = 0.0f; }, [&] { image->color.a = 1.0f; }},
        {"squashed flat", [&] { image->Owner().SetLocalScale({1.0f, 0.0f, 1.0f}); },
         [&] { image->Owner().SetLocalScale(glm::vec3(1.0f)); }},
    };
    for (const Case& c : cases) {
        c.hide();
        Draw();
        EXPECT_EQ(InkCount({0, 0, kWidth, kHeight}), 0) << c.name;
        // Black pixels alone would also pass if invisible quads were still sent. The quad count
        // proves that hidden, fully transparent and flat graphics are dropped before drawing.
        EXPECT_EQ(renderer.LastStats().quads, 0u) << c.name;
        c.show();
        Draw();
        EXPECT_EQ(At(125, 75), glm::ivec3(255)) << c.name << ", shown again";
    }
}

TEST_F(UiDrawTest, RotationAndScaleTurnAndSizeTheQuad)
{
    RectTransform* bar = MakeRect(root, {110, 80}, {100, 20});
    // The pivot is the point the bar turns and scales about. With it at the middle and placed at
    // (160, 90), the bar covers x 110 to 209 and y 80 to 99 before any turn.
    bar->pivot = glm::vec2(0.5f);
    bar->anchoredPosition = glm::vec2(160, 90) * Units(); // the pivot at the screen's centre
    bar->Owner().AddComponent<Image>()->color = kWhite;

    // A quarter turn about the centre makes the bar cover x 150 to 169 and y 40 to 139. The point
    // (160, 135) is therefore newly covered, and (200, 90), inside the unturned bar, is now clear.
    bar->Owner().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Draw();
    EXPECT_EQ(At(160, 135), glm::ivec3(255)) << "turned upright";
    EXPECT_TRUE(IsBlack(200, 90));

    // glm's quaternion constructor takes w first, so this is the identity and undoes the turn
    // before the scale is tested alone.
    bar->Owner().SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Half of 100 pixels about x = 160 leaves 135 to 185, so 182 is still inside and 190 is
    // outside.
    bar->Owner().SetLocalScale({0.5f, 1.0f, 1.0f});
    Draw();
    EXPECT_EQ(At(182, 90), glm::ivec3(255));
    EXPECT_TRUE(IsBlack(190, 90)) << "half as wide";
}

TEST_F(UiDrawTest, TextDrawsInkOfItsColourInsideItsRectOnly)
{
    Text* label = MakeText(root, {60, 60}, {200, 60}, "Hello", 32);
    label->color = kGreen;
    Draw();
    const PixelBox rect{60, 60, 260, 120};
    EXPECT_GT(InkCount(rect), 100);
    EXPECT_EQ(InkCount(rect, false), 0);
    // Counts pixels at full green. Blurred or faint glyphs could pass the ink count above without
    // having one pixel of full coverage.
    int full = 0;
    for (int y = rect.minY; y < rect.maxY; ++y) {
        for (int x = rect.minX; x < rect.maxX; ++x) {
            const glm::ivec3 p = At(x, y);
            // Text is green over black, so partly covered edge pixels may be darker but must never
            // pick up red or blue.
            EXPECT_EQ(p.r, 0);
            EXPECT_EQ(p.b, 0);
            if (p.g == 255) ++full;
        }
    }
    EXPECT_GT(full, 50) << "solid strokes, not only soft edges";
}

TEST_F(UiDrawTest, TextSitsWhereItsAlignmentPutsIt)
{
    // A 280 x 100 rectangle at (20, 40); "Hi" at 24 pixels has no descender.
    struct Case {
        TextAlignment alignment;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},   {TextAlignment::UpperCenter, 1, 0}, {TextAlignment::UpperRight, 2, 0},
        {TextAlignment::MiddleLeft, 0, 1},  {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
        {TextAlignment::LowerLeft, 0, 2},   {TextAlignment::LowerCenter, 1, 2}, {TextAlignment::LowerRight, 2, 2},
    };
    Text* label = MakeText(root, {20, 40}, {280, 100}, "Hi", 24);
    // The rectangle spans x 20 to 300 and y 40 to 140, so its middle is (160, 90). Ink is measured
    // rather than the text's box, hence a few pixels of tolerance for the space a glyph leaves at
    // its sides, above and below.
    for (const Case& c : cases) {
        label->alignment = c.alignment;
        Draw();
        const PixelBox ink = Ink();
        // Stops the test here, since the edges of an empty box mean nothing and the checks below
        // would fail with misleading numbers.
        ASSERT_FALSE(ink.Empty());
        const std::string name = "alignment " + std::to_string(static_cast<int>(c.alignment));
        if (c.column == 0) {
            EXPECT_LE(ink.minX - 20, 5) << name;
        }
        if (c.column == 1) {
            EXPECT_NEAR((ink.minX + ink.maxX) / 2, 160, 3) << name;
        }
        if (c.column == 2) {
            EXPECT_LE(300 - ink.maxX, 5) << name;
        }
        if (c.row == 0) {
            // Caps do not reach the top of the line: the ink is expected to end about 5 pixels
            // below the rectangle's upper edge at 140.
            EXPECT_NEAR(ink.maxY, 140 - 5, 3) << name;  // an ascent above the caps
        }
        if (c.row == 1) {
            EXPECT_NEAR((ink.minY + ink.maxY) / 2, 90, 3) << name;
        }
        if (c.row == 2) {
            // The line's lowest part is kept for descenders, which "Hi" lacks, so its ink starts
            // about 6 pixels above the lower edge at 40.
            EXPECT_NEAR(ink.minY, 40 + 6, 3) << name;   // a descent below the baseline
        }
        EXPECT_EQ(InkCount({20, 40, 300, 140}, false), 0) << name;
    }
}

TEST_F(UiDrawTest, LongTextWrapsInsideItsWidth)
{
    Text* label = MakeText(root, {10, 20}, {300, 140}, "one two three four", 20);
    Draw();
    const PixelBox oneLine = Ink();
    // Only the width changes, from 300 to 120 pixels, so the right edge moves to 130 while the
    // font size and the text stay the same.
    label->Owner().GetComponent<RectTransform>()->sizeDelta = glm::vec2(120, 140) * Units();
    Draw();
    const PixelBox wrapped = Ink();
    EXPECT_GE(wrapped.minX, 10);
    EXPECT_LE(wrapped.maxX, 130);
    // Comparing with the single-line height measured before avoids relying on the font's exact
    // metrics; 15 pixels more cannot come from one line at size 20.
    EXPECT_GT(wrapped.maxY - wrapped.minY, oneLine.maxY - oneLine.minY + 15) << "more than one line";
}

// The shadow moves right and down, so the left and top edges of the combined ink still belong to
// the text, while the right and bottom edges move by exactly 6 pixels. Exact equality also shows
// that the shadow has the same glyph shapes and is not blurred or scaled.
TEST_F(UiDrawTest, ATextShadowIsTheTextAgainAtTheOffset)
{
    Text* label = MakeText(root, {60, 60}, {200, 60}, "Hi", 32);
    label->color = kGreen;
    Shadow* shadow = label->Owner().AddComponent<Shadow>();
    shadow->effectColor = kRed;
    shadow->effectDistance = glm::vec2(6.0f, -6.0f) * Units();
    Draw();
    const PixelBox both = Ink();
    shadow->SetEnabled(false);
    Draw();
    const PixelBox text = Ink();
    EXPECT_EQ(both.minX, text.minX);
    EXPECT_EQ(both.maxY, text.maxY);
    EXPECT_EQ(both.maxX, text.maxX + 6);
    EXPECT_EQ(both.minY, text.minY - 6);
}

TEST_F(UiDrawTest, AnElementAnchoredAtTheCentreStaysCentredOnAPortraitScreen)
{
    context.Resize(180, 320);
    // The framebuffer and the UI layout each hold their own size. Both must change before Draw, or
    // the layout would be computed for a screen of another shape.
    ui.SetScreenSize({180, 320});
    RectTransform* rt = world.CreateObject("Centre", &root)->AddComponent<RectTransform>();
    rt->sizeDelta = {400, 400}; // anchors and pivot at the centre
    rt->Owner().AddComponent<Image>()->color = kWhite;
    Draw();
    const PixelBox ink = Ink();
    // The scale comes from the width: 180 / 720 is a quarter, so 400 units become 100 pixels.
    const int side = static_cast<int>(std::round(400 * 180.0f / 720.0f)); // the portrait reference
    EXPECT_NEAR(ink.maxX - ink.minX, side, 1);
    EXPECT_NEAR(ink.maxY - ink.minY, side, 1);
    // The two edges of a centred span add up to the screen's size: x 40 to 140 gives 180 and y 110
    // to 210 gives 320. This checks the centring apart from the size.
    EXPECT_NEAR(ink.minX + ink.maxX, 180, 1);
    EXPECT_NEAR(ink.minY + ink.maxY, 320, 1);
}

TEST_F(UiDrawTest, ACircleSpriteLeavesTheCornersEmpty)
{
    MakeImage(root, {100, 40}, {100, 100}, kWhite, "circle");
    Draw();
    EXPECT_EQ(At(150, 90), glm::ivec3(255));
    EXPECT_EQ(At(150, 136), glm::ivec3(255)) << "near the top of the circle";
    EXPECT_EQ(At(104, 90), glm::ivec3(255)) << "near its left";
    // The circle has its centre at (150, 90) and a radius of 50. The last point, (112, 52), is 38
    // pixels away both ways, about 53.7 in all, so it lies just outside the curve though well
    // inside the rectangle.
    for (const Point p : {Point{101, 41}, Point{198, 41}, Point{101, 138}, Point{198, 138}, Point{112, 52}}) {
        EXPECT_TRUE(IsBlack(p.x, p.y)) << p.x << "," << p.y;
    }
}

// Two images share one missing name and the scene is drawn twice, so the name is met four times
// yet must be reported once. A different missing name still gets its own warning.
TEST_F(UiDrawTest, AnUnknownSpriteDrawsAPlainRectangleAndWarnsOncePerName)
{
    MakeImage(root, {100, 40}, {50, 50}, kWhite, "no.such");
    MakeImage(root, {200, 40}, {50, 50}, kWhite, "no.such");
    MakeImage(root, {20, 40}, {50, 50}, kWhite, "other.missing");
    Draw();
    Draw();
    EXPECT_EQ(At(101, 41), glm::ivec3(255)) << "a corner: a rectangle, not a shape";
    EXPECT_EQ(engine.Captured().Count("unknown sprite \"no.such\""), 1u);
    EXPECT_EQ(engine.Captured().Count("unknown sprite \"other.missing\""), 1u);
}

TEST_F(UiDrawTest, EverythingGoesOutInOneDrawCall)
{
    Image* image = MakeImage(root, {10, 10}, {50, 50}, kRed, "circle");
    // The shadow keeps its default settings; it is here only for the extra quad it adds.
    image->Owner().AddComponent<Shadow>();
    MakeText(root, {70, 10}, {100, 50}, "Hi", 20);
    // A second canvas with another sort order would be a natural place to split the work, so it is
    // included to show that the canvases are batched together.
    Canvas* second = MakeCanvas("Second", 3);
    MakeImage(second->Owner(), {200, 10}, {50, 50}, kGreen, "icon.gear");
    Draw();
    EXPECT_EQ(renderer.LastStats().drawCalls, 1);
    EXPECT_EQ(renderer.LastStats().quads, 5u) << "two images, a shadow and two glyphs";

    // With both canvases off there are no quads, and the renderer must then skip the draw call
    // instead of issuing an empty one.
    for (Canvas* c : {canvas, second}) c->SetEnabled(false);
    Draw();
    EXPECT_EQ(renderer.LastStats().drawCalls, 0) << "nothing to draw";
}

TEST_F(UiDrawTest, PutsBackTheGlStateItChanges)
{
    MakeImage(root, {10, 10}, {50, 50}, kRed);
    // These settings differ from what a flat, blended, full-screen pass would want, so a renderer
    // that forgot to restore one of them would leave a visible difference afterwards.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // This small viewport ends before x = 25, so a pixel drawn at (30, 30) proves that Draw sets a
    // viewport of its own.
    glViewport(5, 5, 20, 20);
    Draw();
    EXPECT_EQ(At(30, 30), glm::ivec3(255, 0, 0)) << "drawn over the whole framebuffer";
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // GL is asked directly, after Draw has returned, for the values set above. The blend factors
    // count even though blending is off, because the next pass to enable blending would use them.
    GLint source = 0, destination = 0, viewport[4] = {};
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE);
    EXPECT_EQ(viewport[0], 5);
    EXPECT_EQ(viewport[2], 20);
}

// The same fixture built with a font path that cannot be opened, to exercise the renderer when no
// font could be loaded.
class UiDrawWithoutFont : public UiDrawTest {
protected:
    UiDrawWithoutFont() : UiDrawTest(UiRendererSettings{"/nonexistent/NoSuchFont.ttf", nullptr, {}}) {}
};

// A missing font must cost only the text: the renderer reports no font, images still draw, and the
// path is mentioned once in the log although two frames try to show the label.
TEST_F(UiDrawWithoutFont, DrawsEverythingButTextAndWarnsOnce)
{
    MakeImage(root, {10, 10}, {50, 50}, kRed);
    MakeText(root, {100, 10}, {200, 100}, "Hello", 32);
    Draw();
    Draw();
    EXPECT_EQ(renderer.GetFont(), nullptr);
    EXPECT_EQ(At(30, 30), glm::ivec3(255, 0, 0));
    // The image's own box holds the only ink allowed, so any mark made for the label would be
    // counted here.
    EXPECT_EQ(InkCount({10, 10, 60, 60}, false), 0) << "no text";
    EXPECT_EQ(engine.Captured().Count("/nonexistent/NoSuchFont.ttf"), 1u);
}

} // namespace
} // namespace platform::testing
