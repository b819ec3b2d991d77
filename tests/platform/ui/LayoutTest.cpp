// Rectangles from anchors, pivot, anchored position and size delta; the canvas scale; turning,
// scaling and placing an element at a screen point.
#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"

namespace platform::testing {
namespace {

constexpr float kPi = 3.14159265f;

// glm takes radians. With y up, a positive angle turns counter-clockwise.
glm::quat TurnZ(float degrees)
{
    return glm::angleAxis(degrees * kPi / 180.0f, glm::vec3(0.0f, 0.0f, 1.0f));
}

// The root is taken from the canvas when the fixture is built, so canvas has to stay declared
// before it.
class Layout : public UiTest {
protected:
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject& root = canvas->Owner();

    // The rectangle keeps its default anchors and pivot. Tests that set just a size rely on these
    // being the centre of the parent.
    RectTransform* Add(const std::string& name, SceneObject& parent)
    {
        return world.CreateObject(name, &parent)->AddComponent<RectTransform>();
    }
};

TEST_F(Layout, AnchorsPivotPositionAndSizeDelta_PlaceTheRectUnderTheCanvas)
{
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect screen;
    };
    // The size is the anchors' span of the parent plus sizeDelta. The pivot lies at its own
    // fraction between the anchors, moved by anchoredPosition, and the rectangle spreads around
    // it. For the left column: 200 wide, 720 - 100 = 620 high, pivot at (40, 360), so its lower
    // left is at (40, 360 - 310) = (40, 50).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{590, 335}, {100, 50}}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {100, 50}}},
        {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{1170, 650}, {100, 50}}},
        {"pivot at its right edge", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 0}, {200, 100}, {{540, 360}, {200, 100}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{10, 20}, {1260, 680}}},
        {"stretched and moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, -10}, {0, 0}, {{30, -10}, {1280, 720}}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{0, 640}, {1280, 80}}},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {40, 0}, {200, -100}, {{40, 50}, {200, 620}}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Add(c.name, root);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectNear(rt->ScreenRect(), c.screen, c.name);
        // The own rectangle sits around the pivot.
        ExpectNear(rt->GetRect().min, -c.pivot * c.screen.size, std::string(c.name) + ": local min");
    }
}

TEST_F(Layout, NestedRects_LayOutAgainstTheirParent_SkippingPlainObjects)
{
    RectTransform* panel = Add("Panel", root); // 400 × 200 with its lower left at (100, 50)
    panel->anchorMin = panel->anchorMax = panel->pivot = glm::vec2(0.0f);
    panel->anchoredPosition = {100, 50};
    panel->sizeDelta = {400, 200};
    SceneObject* plain = world.CreateObject("Plain", &panel->Owner());
    plain->SetLocalPosition({999, 999, 0}); // an object without a rectangle does not move its children

    // The plain object passes on the panel's rectangle: the panel's centre is (300, 150), less
    // half of 40 × 20 gives (280, 140). Had the plain object's position counted, the result would
    // be 999 off.
    RectTransform* centred = Add("Centred", *plain);
    centred->sizeDelta = {40, 20};
    RectTransform* filled = Add("Filled", panel->Owner());
    filled->anchorMin = {0, 0};
    filled->anchorMax = {0.5f, 1};
    // Half of the panel is 200 × 200; taking 10 from both sizes about the centred pivot leaves a
    // margin of 5 all round, so the lower left is (105, 55).
    filled->sizeDelta = {-10, -10};
    RectTransform* grandchild = Add("Grandchild", filled->Owner());
    grandchild->anchorMin = grandchild->anchorMax = {1, 1};
    grandchild->pivot = {1, 1};
    grandchild->sizeDelta = {10, 10};

    ExpectNear(centred->ScreenRect(), {{280, 140}, {40, 20}}, "centred in the panel");
    ExpectNear(filled->ScreenRect(), {{105, 55}, {190, 190}}, "left half of the panel, inset");
    ExpectNear(grandchild->ScreenRect(), {{285, 235}, {10, 10}}, "upper right corner of the half");

    // The child's lower left was (180, 90) from the panel's pivot; doubled that is (360, 180), and
    // added to (100, 50) it gives (460, 230).
    panel->Owner().SetLocalScale({2, 2, 1}); // about the panel's pivot, its lower left corner
    ExpectNear(centred->ScreenRect(), {{460, 230}, {80, 40}}, "in the scaled panel");
}

// Landscape screens fit 1280 × 720, portrait ones 720 × 1280; the canvas keeps the reference's
// short side on a longer screen and its long side on a stubbier one, and the two rules meet at
// a square.
TEST_F(Layout, CanvasFitsTheReferenceOfTheScreensOrientation)
{
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 canvasSize;
    };
    // The expected scale is the smaller of the two ratios of screen to reference, and the canvas
    // size is the screen divided by it. For 2560 × 1080 the ratios are 2 and 1.5, so the scale is
    // 1.5 and the canvas 1706.7 × 720. For 1024 × 768 they are 0.8 and 1.07, so 0.8 and 1280 ×
    // 960.
    const Case cases[] = {
        {{1280, 720}, 1.0f, {1280, 720}},
        {{1920, 1080}, 1.5f, {1280, 720}},
        {{2560, 1080}, 1.5f, {2560 / 1.5f, 720}},      // wide: 720 units high, wider
        {{1024, 768}, 0.8f, {1280, 960}},              // stubby landscape: 1280 across, taller
        {{720, 1280}, 1.0f, {720, 1280}},              // portrait: its own reference
        {{1080, 1920}, 1.5f, {720, 1280}},
        {{1080, 2400}, 1.5f, {720, 1600}},             // a long phone: 720 across, taller
        {{768, 1024}, 0.8f, {960, 1280}},              // a tablet upright: 1280 high, wider
        {{1000, 1000}, 1000 / 1280.0f, {1280, 1280}},  // square: landscape's rule...
        {{999, 1000}, 1000 / 1280.0f, {1278.72f, 1280}}, // ...and portrait's agree beside it
    };
    RectTransform* full = Add("Full", root);
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    RectTransform* box = Add("Box", root);
    box->sizeDelta = {100, 100};
    // The same two elements are measured at one screen size after another, so their layout must
    // follow the change and not keep results from the row before.
    for (const Case& c : cases) {
        ui.SetScreenSize(c.screen);
        const std::string what = fmt::format("{}x{}", c.screen.x, c.screen.y);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << what;
        ExpectNear(canvas->Size(), c.canvasSize, what + " canvas");
        ExpectNear(full->ScreenRect(), {{0, 0}, c.screen}, what + " stretched");
        ExpectNear(box->ScreenRect().size, glm::vec2(100 * c.scale), what + " box size");
        ExpectNear(box->ScreenCenter(), c.screen / 2.0f, what + " box centre");
    }
}

TEST_F(Layout, RotationTurnsAboutThePivot_ScaleZIsIgnored)
{
    RectTransform* bar = Add("Bar", root); // 200 × 100 centred on the screen
    bar->sizeDelta = {200, 100};
    bar->Owner().SetLocalRotation(TurnZ(90));
    // A z scale of 0 would make a full 3D matrix impossible to invert; a flat rectangle must come
    // out as if it were 1.
    bar->Owner().SetLocalScale({1, 1, 0});
    ExpectNear(bar->ScreenRect(), {{590, 260}, {100, 200}}, "turned about its centre");

    RectTransform* flag = MakeRect("Flag", root, {100, 100}, {200, 100}); // pivot at its lower left
    // The width now points up and the height to the left, so from the pivot at (100, 100) the flag
    // covers x 0 to 100 and y 100 to 300.
    flag->Owner().SetLocalRotation(TurnZ(90));
    ExpectNear(flag->ScreenRect(), {{0, 100}, {100, 200}}, "turned counter-clockwise about its lower left");
    ExpectNear(flag->ScreenPosition(), {100, 100}, "the pivot stays put");
}

// Placing a pivot means taking a screen point back through the canvas scale, the parent's turn and
// its uneven scale, and then allowing for anchors and pivot. The setup makes each of these differ
// from its plain value, and one of the points lies off the screen.
TEST_F(Layout, SetScreenPosition_PutsThePivotOnThePoint_InAnyParent)
{
    ui.SetScreenSize({1920, 1080});
    RectTransform* panel = MakeRect("Panel", root, {100, 100}, {600, 300});
    panel->Owner().SetLocalRotation(TurnZ(30));
    panel->Owner().SetLocalScale({2, 0.5f, 0});
    RectTransform* marker = Add("Marker", panel->Owner());
    marker->anchorMin = {0.2f, 0.7f};
    marker->anchorMax = {0.9f, 0.8f};
    marker->pivot = {0.3f, 0.6f};

    const glm::vec2 points[] = {{0, 0}, {960, 540}, {1900, 30}, {-50, 2000}};
    for (const glm::vec2 point : points) {
        ASSERT_TRUE(marker->SetScreenPosition(point));
        ExpectNear(marker->ScreenPosition(), point, fmt::format("({}, {})", point.x, point.y));
    }

    // With an x scale of 0 the way back from the screen does not exist. The call must report that
    // and leave the position as it was, not store an infinite or undefined number.
    panel->Owner().SetLocalScale({0, 1, 1});
    const glm::vec2 before = marker->anchoredPosition;
    EXPECT_FALSE(marker->SetScreenPosition({10, 10})) << "a flattened parent has no point to aim at";
    EXPECT_EQ(marker->anchoredPosition, before);
}

TEST_F(Layout, EqualAnchorsOverAFullScreenContainer_PlaceThePivotAtThatFraction)
{
    // How world-anchored views place themselves: both anchors at a viewport point.
    ui.SetScreenSize({1920, 1080});
    RectTransform* container = Add("Views", root);
    container->anchorMin = {0, 0};
    container->anchorMax = {1, 1};
    container->sizeDelta = {0, 0};
    RectTransform* view = Add("View", container->Owner());
    // With both anchors on one point and no offset, the pivot lands there whatever the element's
    // size: 0.25 × 1920 = 480 and 0.75 × 1080 = 810.
    view->anchorMin = view->anchorMax = {0.25f, 0.75f};
    ExpectNear(view->ScreenPosition(), {480, 810}, "pivot");
}

// The object's local position is added on top of the layout: 10 - 300 = -290 and 20 + 5 = 25. The
// z of 7 does not show in the rectangle.
TEST_F(Layout, LocalPositionOffsetsTheElement)
{
    RectTransform* rt = MakeRect("Slide", root, {10, 20}, {50, 50});
    rt->Owner().SetLocalPosition({-300, 5, 7});
    ExpectNear(rt->ScreenRect().min, {-290, 25}, "moved by x and y");
}

// On the canvas object itself the rectangle is the whole canvas, so the sizeDelta of 5 × 5 has no
// effect, and a change of screen size made afterwards is still followed.
TEST_F(Layout, ACanvasObjectsOwnRectIsTheCanvas)
{
    RectTransform* own = root.AddComponent<RectTransform>();
    own->sizeDelta = {5, 5};
    ui.SetScreenSize({1920, 1080});
    ExpectNear(own->ScreenRect(), {{0, 0}, {1920, 1080}}, "canvas rect");
    EXPECT_EQ(own->GetCanvas(), canvas);
}

} // namespace
} // namespace platform::testing
