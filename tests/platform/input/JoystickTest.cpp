// The floating joystick as a pure mapping: deflection from the press point to axes, clamping at
// the radius, presses over controls, release, canvas scale, dead zone and hostile values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>

#include "input/Input.h"
#include "input/Joystick.h"

namespace platform::testing {
namespace {

// Feeds hand-made pointer states to a Joystick, one Follow call standing for one frame, and checks
// its axes, base and knob without an engine. The four small helpers build the states of a press, a
// hold, a release and no touch. Follow also takes whether a control lies under the press, and the
// pixels per unit that scale the radius. The joystick keeps its state between calls, so they must
// come in the order of a real touch.
PointerState Down(glm::vec2 p) { return {true, true, false, p, p}; }
// Gives no press point, unlike Down, so the joystick has to remember its base from the frame of
// the press.
PointerState Held(glm::vec2 p) { return {false, true, false, p}; }
PointerState Up(glm::vec2 p) { return {false, false, true, p}; }
PointerState Idle(glm::vec2 p) { return {false, false, false, p}; }

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
}

// Press at `press`, drag by `drag` pixels: the axes and the knob, for radius 90 units × scale.
TEST(Joystick, DeflectionIsOffsetOverRadius_ClampedAtTheRadiusAlongTheSameDirection)
{
    struct Case {
        const char* name;
        glm::vec2 press;
        glm::vec2 drag;
        float pixelsPerUnit;
        glm::vec2 axes;
        glm::vec2 knobOffset; // from the press point
        float tolerance;
    };
    // Axes are the drag over the radius, and the knob stops at the radius. A drag of 300, 400 has
    // length 500, so the axes are 0.6, 0.8 and the knob sits at 54, 72. The last row presses near
    // the origin because floats around 640 are about 0.00006 apart, too coarse for a push of
    // 0.0009 checked to 1e-8.
    const Case cases[] = {
        {"at rest", {640, 360}, {0, 0}, 1.0f, {0, 0}, {0, 0}, 1e-6f},
        {"half right", {640, 360}, {45, 0}, 1.0f, {0.5f, 0}, {45, 0}, 1e-6f},
        {"a third down", {200, 500}, {0, -30}, 1.0f, {0, -1.0f / 3}, {0, -30}, 1e-6f},
        {"inside, diagonal", {640, 360}, {-27, 36}, 1.0f, {-0.3f, 0.4f}, {-27, 36}, 1e-6f},
        {"at the radius", {640, 360}, {54, 72}, 1.0f, {0.6f, 0.8f}, {54, 72}, 1e-6f},
        {"at the radius, left", {640, 360}, {-90, 0}, 1.0f, {-1, 0}, {-90, 0}, 1e-6f},
        {"beyond, clamped", {640, 360}, {300, 400}, 1.0f, {0.6f, 0.8f}, {54, 72}, 1e-6f},
        {"far beyond, clamped", {100, 100}, {-3000, 0}, 1.0f, {-1, 0}, {-90, 0}, 1e-6f},
        {"scale 2: 90 px is half", {640, 360}, {90, 0}, 2.0f, {0.5f, 0}, {90, 0}, 1e-6f},
        {"scale 2: clamped at 180 px", {640, 360}, {0, 500}, 2.0f, {0, 1}, {0, 180}, 1e-6f},
        {"scale 0.5: 45 px is full", {300, 300}, {45, 0}, 0.5f, {1, 0}, {45, 0}, 1e-6f},
        // The smallest push still reaches the game: no hidden threshold.
        {"0.00001 deflection", {0.5f, 0.25f}, {0.0009f, -0.0009f}, 1.0f, {1e-5f, -1e-5f}, {0.0009f, -0.0009f}, 1e-8f},
    };
    for (const Case& c : cases) {
        // A fresh joystick for each row, so no press carries over into the next.
        Joystick joystick;
        joystick.Follow(Down(c.press), false, c.pixelsPerUnit);
        joystick.Follow(Held(c.press + c.drag), false, c.pixelsPerUnit);
        ASSERT_TRUE(joystick.Held()) << c.name;
        const JoystickState& state = joystick.State();
        EXPECT_TRUE(state.visible) << c.name;
        EXPECT_FLOAT_EQ(state.radius, 90.0f * c.pixelsPerUnit) << c.name;
        ExpectNear(state.baseCenter, c.press, 0.0f, std::string(c.name) + ": base");
        ExpectNear(joystick.Axes(), c.axes, c.tolerance, std::string(c.name) + ": axes");
        // Looser than the axes: the knob is an absolute position in the hundreds, and subtracting
        // the press point exposes its rounding.
        ExpectNear(state.knobPosition - c.press, c.knobOffset, 1e-3f, std::string(c.name) + ": knob");
        // The slack allows for rounding when a clamped vector is brought to length one.
        EXPECT_LE(glm::length(joystick.Axes()), 1.0f + 1e-6f) << c.name;
        if (c.axes.x != 0.0f) {
            EXPECT_NE(joystick.Axes().x, 0.0f) << c.name;
        }
    }
}

TEST(Joystick, TheBaseStaysWhereThePressWentDownWhileTheKnobFollows)
{
    Joystick joystick;
    joystick.Follow(Down({500, 300}), false, 1.0f);
    joystick.Follow(Held({545, 300}), false, 1.0f);
    // Measured from the first press this is 90 straight down, hence 0, -1. A base that had moved
    // to the previous point would add a push to the left.
    joystick.Follow(Held({500, 210}), false, 1.0f);
    ExpectNear(joystick.State().baseCenter, {500, 300}, 0.0f, "base");
    ExpectNear(joystick.State().knobPosition, {500, 210}, 1e-4f, "knob");
    ExpectNear(joystick.Axes(), {0, -1}, 1e-6f, "axes");
}

TEST(Joystick, APressAndAMoveInOneFrameDeflectFromWhereThePressWentDown)
{
    Joystick joystick;
    // The fourth value is where the pointer is now, the fifth where it went down: 30 pixels up of
    // 90 gives a third.
    joystick.Follow({true, true, false, {500, 330}, {500, 300}}, false, 1.0f);
    ExpectNear(joystick.State().baseCenter, {500, 300}, 0.0f, "base");
    ExpectNear(joystick.Axes(), {0, 1.0f / 3}, 1e-6f, "axes");
}

TEST(Joystick, ReleaseResetsTheAxesAndHides_AndTheNextPressStartsAfresh)
{
    Joystick joystick;
    joystick.Follow(Down({400, 400}), false, 1.0f);
    joystick.Follow(Held({460, 400}), false, 1.0f);
    ASSERT_GT(joystick.Axes().x, 0.0f);
    // The finger lifts 60 pixels from the base, so the zero has to come from the release and not
    // from the position.
    joystick.Follow(Up({460, 400}), false, 1.0f);
    EXPECT_FALSE(joystick.Held());
    EXPECT_FALSE(joystick.State().visible);
    ExpectNear(joystick.Axes(), {0, 0}, 0.0f, "after release");
    joystick.Follow(Idle({460, 400}), false, 1.0f);
    ExpectNear(joystick.Axes(), {0, 0}, 0.0f, "frames later");

    joystick.Follow(Down({100, 100}), false, 1.0f);
    ExpectNear(joystick.State().baseCenter, {100, 100}, 0.0f, "a new base");
    ExpectNear(joystick.Axes(), {0, 0}, 0.0f, "a new press starts at rest");
}

TEST(Joystick, APressOverAControlNeverMovesIt_EvenDraggedOntoFreeScreen)
{
    Joystick joystick;
    // The refusal given here has to be remembered, since the Held calls below pass false.
    joystick.Follow(Down({50, 50}), true, 1.0f);
    EXPECT_FALSE(joystick.State().visible);
    // The engine reports the control only in the frame of the press.
    for (const glm::vec2 p : {glm::vec2(150, 50), glm::vec2(600, 400), glm::vec2(50, 50)}) {
        joystick.Follow(Held(p), false, 1.0f);
        EXPECT_FALSE(joystick.Held());
        ExpectNear(joystick.Axes(), {0, 0}, 0.0f, "dragged");
    }
    // Ends the refused touch, so that the next press is judged afresh.
    joystick.Follow(Up({50, 50}), false, 1.0f);
    joystick.Follow(Down({600, 400}), false, 1.0f);
    EXPECT_TRUE(joystick.Held()) << "the next press on free screen works";
}

TEST(Joystick, ATapWithinOneFrameLeavesNothingBehind)
{
    Joystick joystick;
    // Pressed, held and released in the same state: the release has the last word, so nothing is
    // left held until a later frame.
    joystick.Follow({true, true, true, {300, 300}, {300, 300}}, false, 1.0f);
    EXPECT_FALSE(joystick.State().visible);
    ExpectNear(joystick.Axes(), {0, 0}, 0.0f, "tap");
}

TEST(Joystick, ADeadZoneReadsZeroUpToItsEdgeAndReachesOneAtTheRadius)
{
    struct Case {
        float drag; // pixels right, radius 90
        float axis;
    };
    // Beyond the dead zone the rest of the travel is stretched to the full range: 54 of 90 is 0.6,
    // and (0.6 - 0.2) / (1 - 0.2) = 0.5. A drag of 18 is 0.2, right on the edge, and still reads
    // zero. Without the stretch the axis would jump from 0 to 0.2 there.
    const Case cases[] = {{9, 0}, {18, 0}, {54, 0.5f}, {90, 1}, {900, 1}};
    for (const Case& c : cases) {
        Joystick joystick;
        joystick.settings.deadZone = 0.2f;
        joystick.Follow(Down({640, 360}), false, 1.0f);
        joystick.Follow(Held({640 + c.drag, 360}), false, 1.0f);
        EXPECT_NEAR(joystick.Axes().x, c.axis, 1e-5f) << "drag " << c.drag;
        EXPECT_NEAR(joystick.State().knobPosition.x, 640 + std::min(c.drag, 90.0f), 1e-3f)
            << "the knob follows inside the dead zone too, drag " << c.drag;
    }
}

TEST(Joystick, ADegenerateScaleGivesZeroAxesNotNaN)
{
    // The radius is scaled by these: zero would mean a division by zero, a negative one would turn
    // the push around, and NaN would spread to the axes. EXPECT_NEAR fails on NaN, so the check
    // for zero covers that too.
    for (const float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Joystick joystick;
        joystick.Follow(Down({640, 360}), false, scale);
        joystick.Follow(Held({700, 360}), false, scale);
        ExpectNear(joystick.Axes(), {0, 0}, 0.0f, "scale " + std::to_string(scale));
        EXPECT_FALSE(std::isnan(joystick.State().knobPosition.x));
    }
    // The plain function has to guard against a zero radius by itself, without a Joystick around
    // it.
    ExpectNear(JoystickAxes({10, 0}, 0.0f), {0, 0}, 0.0f, "radius 0");
}

TEST(Joystick, ClampToUnitCircleKeepsDirectionForHugeInfiniteAndRejectsNaN)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float half = std::sqrt(0.5f);
    struct Case {
        const char* name;
        glm::vec2 in;
        glm::vec2 out;
    };
    // The length cannot simply be taken from the squares: 1e30 squared is beyond float's range of
    // about 3.4e38. For two parts of 3e38 even the length itself is too large, so the vector must
    // be scaled down first. Infinite parts count as one and finite ones beside them as zero, which
    // makes (-inf, inf) a diagonal.
    const Case cases[] = {
        {"inside", {0.3f, -0.4f}, {0.3f, -0.4f}},
        {"on the circle", {0.6f, 0.8f}, {0.6f, 0.8f}},
        {"corner of the square", {1, 1}, {half, half}},
        {"beyond", {-3, 4}, {-0.6f, 0.8f}},
        {"huge, would overflow a square", {1e30f, 0}, {1, 0}},
        {"largest floats", {3e38f, -3e38f}, {half, -half}},
        {"infinite x", {inf, 5}, {1, 0}},
        {"both infinite", {-inf, inf}, {-half, half}},
        {"NaN", {nan, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) ExpectNear(ClampToUnitCircle(c.in), c.out, 1e-6f, c.name);
}

} // namespace
} // namespace platform::testing
