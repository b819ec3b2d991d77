// The axes the game reads: keyboard mapping, which source wins, when changes take effect, and
// the joystick driven by the engine's real input phase (UI controls, canvas scale).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "input/Input.h"
#include "input/KeyboardAxes.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace platform::testing {
namespace {

// The text passed as what names the step, since a failure is reported at the lines in here and not
// at the caller's. The tolerance leaves room for the rounding of square roots and divisions.
void ExpectAxes(const Input& input, glm::vec2 expected, const std::string& what)
{
    EXPECT_NEAR(input.Axis("Horizontal"), expected.x, 1e-5f) << what;
    EXPECT_NEAR(input.Axis("Vertical"), expected.y, 1e-5f) << what;
}

TEST(KeyboardAxes, EachKeyPushesItsAxis_OppositesCancel_DiagonalsHaveLengthOne)
{
    // Two keys at right angles give (1, 1), whose length is the root of 2. Scaled to length one,
    // each part is about 0.707.
    const float half = std::sqrt(0.5f);
    struct Case {
        bool left, right, down, up;
        glm::vec2 axes;
    };
    // The flags run left, right, down, up. The row with left, right and up expects a full {0, 1}:
    // opposites must cancel before the length is brought to one, or the upward push would come out
    // short.
    const Case cases[] = {
        {false, false, false, false, {0, 0}},  {true, false, false, false, {-1, 0}},
        {false, true, false, false, {1, 0}},   {false, false, true, false, {0, -1}},
        {false, false, false, true, {0, 1}},   {true, true, false, false, {0, 0}},
        {true, false, false, true, {-half, half}}, {false, true, true, false, {half, -half}},
        {true, true, false, true, {0, 1}},     {true, true, true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec2 axes = KeyboardAxes(c.left, c.right, c.down, c.up);
        EXPECT_NEAR(axes.x, c.axes.x, 1e-6f) << c.left << c.right << c.down << c.up;
        EXPECT_NEAR(axes.y, c.axes.y, 1e-6f) << c.left << c.right << c.down << c.up;
    }
}

class InputTest : public ::testing::Test {
protected:
    // A UI control covering the screen's lower-left 200 × 200 pixels.
    void MakeControl()
    {
        SceneObject* root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        RectTransform* rt = world.CreateObject("Button", root)->AddComponent<RectTransform>();
        // With both anchors on the same point the control has no stretch, so sizeDelta is its
        // whole size. A pivot at zero makes it grow right and up from the corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->sizeDelta = {200, 200};
        rt->Owner().AddComponent<Image>();
    }

    // The engine must stay declared before the two references, because members are initialised in
    // declaration order and both are taken from it.
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    Input& input = engine.GetInput();
};

TEST_F(InputTest, ScriptedAndKeyboardAxesTakeEffectAtTheNextFrameAndHold)
{
    // (0.3, 0.4) has length 0.5, inside the unit circle, so it must come through unchanged.
    input.SetAxes(0.3f, 0.4f);
    ExpectAxes(input, {0, 0}, "before the frame");
    engine.Frame();
    ExpectAxes(input, {0.3f, 0.4f}, "from the next frame");
    engine.Frame();
    engine.Frame();
    ExpectAxes(input, {0.3f, 0.4f}, "until changed");
    input.SetAxes(2.0f, 0.0f);
    engine.Frame();
    ExpectAxes(input, {1, 0}, "clamped to the unit circle");
    // The script's (2, 0) is still set and loses to the keyboard. (5, 5) keeps its direction and
    // is cut to length one, about 0.707 on each axis.
    input.SetKeyboardAxes({5, 5});
    engine.Frame();
    ExpectAxes(input, {std::sqrt(0.5f), std::sqrt(0.5f)}, "keyboard clamped too");
    // An axis name that isn't known reads as zero.
    EXPECT_EQ(input.Axis("Jump"), 0.0f);
}

TEST_F(InputTest, NonFiniteScriptedAxesNeverReachTheGame)
{
    // One NaN discards the whole pair: the valid 0.5 on the other axis is not let through either.
    input.SetAxes(std::nanf(""), 0.5f);
    engine.Frame();
    ExpectAxes(input, {0, 0}, "NaN");
    // An infinite push keeps its direction at full length, and the finite 0.5 beside it counts for
    // nothing.
    input.SetAxes(-INFINITY, 0.5f);
    engine.Frame();
    ExpectAxes(input, {-1, 0}, "infinite");
}

// The rule: the on-screen joystick while held, else the keyboard while pushed, else the script.
TEST_F(InputTest, HeldJoystickBeatsKeyboardWhichBeatsScript)
{
    // This value stays set for the whole test, so it is what shows through again once the stronger
    // sources let go.
    input.SetAxes(0.0f, -0.5f);
    engine.Frame();
    ExpectAxes(input, {0, -0.5f}, "script alone");

    input.SetKeyboardAxes(KeyboardAxes(false, true, false, false));
    engine.Frame();
    ExpectAxes(input, {1, 0}, "a key pushed beats the script");

    // The joystick centres where the press lands, so a finger that hasn't moved gives zero. That
    // zero must still win over the pushed key, which shows that being held decides and not the
    // size of the deflection.
    input.PressPointer({640, 360});
    engine.Frame();
    ExpectAxes(input, {0, 0}, "a finger held at rest beats the keyboard: stand still");
    // 45 pixels up, with a radius of 90 at this screen size, is half deflection.
    input.MovePointer({640, 405});
    engine.Frame();
    ExpectAxes(input, {0, 0.5f}, "the joystick while held");

    input.ReleasePointer();
    engine.Frame();
    ExpectAxes(input, {1, 0}, "released: the keyboard again");

    // Axes of zero count as no key pushed, which lets the script through.
    input.SetKeyboardAxes(KeyboardAxes(false, false, false, false));
    engine.Frame();
    ExpectAxes(input, {0, -0.5f}, "no key: the script again");

    input.SetAxes(0.0f, 0.0f);
    engine.Frame();
    ExpectAxes(input, {0, 0}, "stick 0 0 releases");
}

TEST_F(InputTest, APressOverAControlLeavesTheJoystickHidden_EvenDraggedAway)
{
    MakeControl();
    input.SetAxes(0.25f, 0.0f);
    // The place of the press decides who owns the pointer until its release. The moves below leave
    // the control, cross free screen and come back, and none of them may wake the joystick.
    input.PressPointer({100, 100});
    engine.Frame();
    EXPECT_FALSE(input.GetJoystick().State().visible);
    for (const glm::vec2 p : {glm::vec2(300, 100), glm::vec2(640, 360), glm::vec2(100, 100)}) {
        input.MovePointer(p);
        engine.Frame();
        EXPECT_FALSE(input.GetJoystick().Held());
        ExpectAxes(input, {0.25f, 0}, "the script still drives, the joystick never moves");
    }
    input.ReleasePointer();
    engine.Frame();

    input.PressPointer({640, 360});
    // The centre must stay at the press although the move comes before any frame: 550 - 640 = -90
    // pixels, full deflection to the left.
    input.MovePointer({550, 360});
    engine.Frame();
    EXPECT_TRUE(input.GetJoystick().Held()) << "a press on free screen still works";
    ExpectAxes(input, {-1, 0}, "press and move within one frame");
}

TEST_F(InputTest, TheCanvasScaleScalesTheRadius)
{
    // The radius is 90 canvas units, so at 2 pixels a unit it becomes 180 pixels.
    engine.GetUi().SetScreenSize({2560, 1440}); // 2 pixels a unit
    input.PressPointer({1000, 700});
    engine.Frame();
    EXPECT_FLOAT_EQ(input.GetJoystick().State().radius, 180.0f);
    input.MovePointer({1090, 700});
    engine.Frame();
    ExpectAxes(input, {0.5f, 0}, "90 px of 180");

    // The pointer is still held, so the new scale must reach a drag already under way. The radius
    // is now 45 pixels, measured from the same centre at x 1000.
    engine.GetUi().SetScreenSize({640, 360}); // 0.5 pixels a unit
    input.MovePointer({1000 + 45, 700});
    engine.Frame();
    ExpectAxes(input, {1, 0}, "half the push reaches full deflection on a smaller screen");

    engine.GetUi().SetScreenSize({1080, 1920}); // portrait: its own reference, 1.5 pixels a unit
    input.MovePointer({1000 + 135, 700});
    engine.Frame();
    ExpectAxes(input, {1, 0}, "135 px is full deflection upright");
}

TEST_F(InputTest, ReleaseReturnsTheAxesToZeroAndHides)
{
    // The drag goes 60 right and 60 down, a real deflection, and the joystick is asserted visible
    // before the release. Without that, the final zeros and the hidden state would prove nothing.
    input.PressPointer({640, 360});
    input.MovePointer({700, 300});
    engine.Frame();
    ASSERT_TRUE(input.GetJoystick().State().visible);
    input.ReleasePointer();
    engine.Frame();
    EXPECT_FALSE(input.GetJoystick().State().visible);
    ExpectAxes(input, {0, 0}, "released");
}

} // namespace
} // namespace platform::testing
