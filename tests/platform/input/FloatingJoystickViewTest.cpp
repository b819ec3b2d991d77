// The joystick's view, driven by real frames: its canvas and images, hidden and shown, where
// base and knob sit, sizes under canvas scale, and that it never catches a touch.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "input/FloatingJoystickView.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace platform::testing {
namespace {

// The label goes into the failure message, so one test can compare several points and still show
// which one was off.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

class FloatingJoystickViewTest : public ::testing::Test {
protected:
    // The view is created as soon as it is added to an active object, so its base and knob exist
    // before the first frame.
    FloatingJoystickViewTest() { view = world.CreateObject("Joystick")->AddComponent<FloatingJoystickView>(); }

    RectTransform& Rect(Image* image) { return *image->Owner().GetComponent<RectTransform>(); }
    // Not the opposite of Hidden: with only one of the two images visible both return false, so a
    // half-shown joystick fails either check.
    bool Shown() { return view->Base()->Owner().ActiveInHierarchy() && view->Knob()->Owner().ActiveInHierarchy(); }
    bool Hidden() { return !view->Base()->Owner().ActiveInHierarchy() && !view->Knob()->Owner().ActiveInHierarchy(); }

    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    Input& input = engine.GetInput();
    FloatingJoystickView* view = nullptr;
};

TEST_F(FloatingJoystickViewTest, BuildsATopCanvasWithTwoTranslucentCirclesThatAreNoTouchTargets)
{
    const Canvas* canvas = view->Owner().GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder, 1000);
    ASSERT_NE(view->Base(), nullptr);
    ASSERT_NE(view->Knob(), nullptr);
    EXPECT_EQ(world.Find("Joystick/JoystickBase"), &view->Base()->Owner());
    EXPECT_EQ(world.Find("Joystick/JoystickKnob"), &view->Knob()->Owner());
    for (const Image* image : {view->Base(), view->Knob()}) {
        EXPECT_EQ(image->sprite, "circle");
        EXPECT_FALSE(image->raycastTarget) << image->Owner().Name();
        // Converting to vec3 drops alpha, so this checks for plain white; the two alpha values are
        // checked below.
        EXPECT_EQ(glm::vec3(image->color), glm::vec3(1.0f));
    }
    EXPECT_NEAR(view->Base()->color.a, 0.35f, 1e-6f);
    EXPECT_NEAR(view->Knob()->color.a, 0.8f, 1e-6f);
    EXPECT_TRUE(Hidden()) << "nothing shows before a press";
}

TEST_F(FloatingJoystickViewTest, ShowsAtThePressFollowsTheFingerWithinReachAndHidesOnRelease)
{
    engine.Frame();
    EXPECT_TRUE(Hidden());

    input.PressPointer({400, 300});
    engine.Frame();
    ASSERT_TRUE(Shown());
    ExpectNear(Rect(view->Base()).ScreenCenter(), {400, 300}, "base at the press");
    ExpectNear(Rect(view->Knob()).ScreenCenter(), {400, 300}, "knob at rest");
    EXPECT_NEAR(Rect(view->Base()).ScreenRect().size.x, 180.0f, 1e-3f) << "the base spans the reach";
    EXPECT_NEAR(Rect(view->Knob()).ScreenRect().size.x, 80.0f, 1e-3f);

    // The offset (30, 40) is 50 px long, inside the reach of 90, which is half the base's 180, so
    // the knob sits exactly under the finger.
    input.MovePointer({430, 340});
    engine.Frame();
    ExpectNear(Rect(view->Knob()).ScreenCenter(), {430, 340}, "knob under the finger");
    // Now 300 px to the right of the press, so the knob is held at 400 + 90 = 490.
    input.MovePointer({700, 300});
    engine.Frame();
    ExpectNear(Rect(view->Base()).ScreenCenter(), {400, 300}, "the base stays");
    ExpectNear(Rect(view->Knob()).ScreenCenter(), {490, 300}, "the knob stops at the radius");

    input.ReleasePointer();
    engine.Frame();
    EXPECT_TRUE(Hidden());

    input.PressPointer({900, 100});
    engine.Frame();
    ASSERT_TRUE(Shown());
    ExpectNear(Rect(view->Base()).ScreenCenter(), {900, 100}, "a new press moves the base");
}

TEST_F(FloatingJoystickViewTest, ShownImagesNeverCatchATouch)
{
    input.PressPointer({640, 360});
    engine.Frame();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(engine.GetUi().RaycastAll({640, 360}).empty());
    // This point is 40 px from the centre, at the knob's edge and well inside the base, so the
    // base is tested apart from the knob's middle.
    EXPECT_TRUE(engine.GetUi().RaycastAll({680, 360}).empty());
}

TEST_F(FloatingJoystickViewTest, StaysHiddenForAPressOverAControl)
{
    SceneObject* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    RectTransform* rt = world.CreateObject("Button", root)->AddComponent<RectTransform>();
    // With anchors and pivot at zero the button covers 0 to 200 on both axes, so the press at
    // (100, 100) lands in its middle.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->sizeDelta = {200, 200};
    rt->Owner().AddComponent<Image>();

    input.PressPointer({100, 100});
    engine.Frame();
    // Dragging into open space must not bring the joystick up: where the press began decides.
    input.MovePointer({640, 360});
    engine.Frame();
    EXPECT_TRUE(Hidden());
}

TEST_F(FloatingJoystickViewTest, SizesFollowTheCanvasScale)
{
    engine.GetUi().SetScreenSize({2560, 1440}); // 2 pixels a unit
    input.PressPointer({1280, 720});
    // Press and move arrive before a single frame, and the base must still sit at the press. The
    // finger is 280 px away, past the reach of 90 units times 2 pixels, so the knob stops at 720 +
    // 180 = 900.
    input.MovePointer({1280, 1000});
    engine.Frame();
    ASSERT_TRUE(Shown());
    ExpectNear(Rect(view->Base()).ScreenCenter(), {1280, 720}, "base");
    EXPECT_NEAR(Rect(view->Base()).ScreenRect().size.x, 360.0f, 1e-3f);
    EXPECT_NEAR(Rect(view->Knob()).ScreenRect().size.x, 160.0f, 1e-3f);
    ExpectNear(Rect(view->Knob()).ScreenCenter(), {1280, 900}, "knob at 180 px reach");
}

TEST_F(FloatingJoystickViewTest, ACopyOfACreatedViewKeepsOneBaseAndOneKnob)
{
    // The original has already built its two images, and the copy brings them along. Building them
    // again on creation would give 4 children instead of 2.
    SceneObject* copy = world.Instantiate(view->Owner());
    ASSERT_NE(copy, nullptr);
    const FloatingJoystickView* copied = copy->GetComponent<FloatingJoystickView>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy->Children().size(), 2u);
    ASSERT_NE(copied->Base(), nullptr);
    // The copied view must point at its own children, not at those of the original.
    EXPECT_EQ(copied->Base()->Owner().Parent(), copy);
    EXPECT_EQ(copied->Knob()->Owner().Parent(), copy);
}

} // namespace
} // namespace platform::testing
