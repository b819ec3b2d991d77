/*
 * Checks tweens of a scene object's position, rotation and scale on a real engine stepped in 1/60
 * s frames, so a duration in seconds times 60 is the frame on which an end value is due. A test
 * poses an object, starts a tween through the fixture's `tweens`, steps frames and reads the pose
 * back. Posing comes before the first frame, because a tween reads its start when it starts.
 * Landings are compared exactly where hitting the target is the point, and with a tolerance where
 * interpolation or trigonometry gives the value. The closing tests destroy objects and then step
 * frames, since a destruction is carried out at the end of a frame.
 */
#include <cmath>
#include <vector>

#include "core/SceneObject.h"
#include "platform/tween/TweenFixture.h"

namespace platform::testing {
namespace {

// --- Moves -----------------------------------------------------------------------------------

TEST_F(TweenTest, MoveIsInWorldSpaceAndLocalMoveInTheParentsSpace)
{
    SceneObject* parent = MakeObject("parent");
    // The offset makes the two spaces differ: the same target triple ends at world x 1 for one
    // child and at world x 1 + 10 = 11 for the other.
    parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
    SceneObject* inWorld = world.CreateObject("inWorld", parent);
    SceneObject* local = world.CreateObject("local", parent);
    tweens.Move(*inWorld, {1.0f, 2.0f, 3.0f}, 0.5f);
    tweens.LocalMove(*local, {1.0f, 2.0f, 3.0f}, 0.5f);
    Frames(30);
    EXPECT_EQ(inWorld->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(local->LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(local->Position(), glm::vec3(11.0f, 2.0f, 3.0f));
}

struct AxisCase {
    const char* name;
    // Indexes a glm::vec3: 0 is x, 1 is y, 2 is z.
    int axis;
    // Picks both the tween call and the position the test reads and writes, so the two stay in one
    // space.
    bool local;
};

Tween MoveAlong(Tweens& tweens, SceneObject& object, const AxisCase& c, float end, float seconds)
{
    // Any index other than 0 or 1 moves z. The handle is returned so that the caller can still set
    // the ease before the first frame.
    switch (c.axis) {
    case 0: return c.local ? tweens.LocalMoveX(object, end, seconds) : tweens.MoveX(object, end, seconds);
    case 1: return c.local ? tweens.LocalMoveY(object, end, seconds) : tweens.MoveY(object, end, seconds);
    default: return c.local ? tweens.LocalMoveZ(object, end, seconds) : tweens.MoveZ(object, end, seconds);
    }
}

class AxisMoves : public TweenTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisMoves, MoveOneAxisAndLeaveTheOthersToWhoeverSetsThem)
{
    const AxisCase& c = GetParam();
    SceneObject* parent = MakeObject("parent");
    // World and local y differ by 100, so a tween that mixed up the spaces would end at 105
    // instead of 5 in the MoveY row, or at -95 in the LocalMoveY row. On x and z the parent adds
    // nothing.
    parent->SetLocalPosition({0.0f, 100.0f, 0.0f});
    SceneObject* object = world.CreateObject("object", parent);
    MoveAlong(tweens, *object, c, 5.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // Someone else moves the object meanwhile: the other axes keep what they were given.
    glm::vec3 moved = c.local ? object->LocalPosition() : object->Position();
    // The tweened axis is written back just as it was read, so this outside move disturbs only the
    // two axes the tween doesn't own.
    for (int i = 0; i < 3; ++i) {
        if (i != c.axis) moved[i] = 7.0f;
    }
    if (c.local) object->SetLocalPosition(moved);
    else object->SetPosition(moved);
    Frames(15);
    const glm::vec3 p = c.local ? object->LocalPosition() : object->Position();
    // A tween that wrote back the whole vector it read at its start would return the other axes to
    // 0 (or world y to 100) instead of leaving them at 7.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], i == c.axis ? 5.0f : 7.0f, 1e-4f) << "axis " << i;
}

INSTANTIATE_TEST_SUITE_P(Transforms, AxisMoves,
                         ::testing::Values(AxisCase{"MoveX", 0, false}, AxisCase{"MoveY", 1, false},
                                           AxisCase{"MoveZ", 2, false}, AxisCase{"LocalMoveX", 0, true},
                                           AxisCase{"LocalMoveY", 1, true}, AxisCase{"LocalMoveZ", 2, true}),
                         RowName<AxisCase>);

TEST_F(TweenTest, AKilledMoveLeavesItsObjectWhereItIs)
{
    SceneObject* object = MakeObject();
    Tween move = tweens.Move(*object, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    move.Kill();
    // Without the kill these 30 frames would finish the 60 frame move and bring x to 10.
    Frames(30);
    EXPECT_FLOAT_EQ(object->Position().x, 5.0f);
}

TEST_F(TweenTest, ANewMoveLeavesFromWhereTheOldOneStopped)
{
    // The flying-item rule: a second jump replaces the first and never lands on its target.
    SceneObject* object = MakeObject();
    // The arguments after the end point are the hop height, the number of hops and the seconds. At
    // 0.4 s the jump takes 24 frames, so the kill after 12 leaves it short of x = 4.
    Tween jump = tweens.Jump(*object, {4.0f, 0.0f, 0.0f}, 2.0f, 1, 0.4f);
    Frames(12);
    const glm::vec3 reached = object->Position();
    jump.Kill();
    tweens.Jump(*object, {-4.0f, 0.0f, 0.0f}, 2.0f, 1, 0.4f).SetEase(Ease::Linear);
    Frames(1);
    // One linear frame covers 1/24 of the way from where the first jump stopped. If that were x =
    // 3, the result would be 3 - 7/24, about 2.708; starting from the old target 4 would give
    // about 3.667.
    EXPECT_NEAR(object->Position().x, reached.x + (-4.0f - reached.x) / 24.0f, 1e-4f);
    Frames(23);
    EXPECT_EQ(object->Position(), glm::vec3(-4.0f, 0.0f, 0.0f));
}

// --- Jumps -----------------------------------------------------------------------------------

TEST_F(TweenTest, AJumpPeaksAtItsHeightHalfwayAndLandsExactly)
{
    SceneObject* object = MakeObject();
    // Start and end share y = 1, so the arc stands on a level line and its top is 1 + 2 = 3 at
    // frame 30 of 60.
    object->SetPosition({0.0f, 1.0f, 0.0f});
    const glm::vec3 end{10.0f, 1.0f, -4.0f};
    tweens.Jump(*object, end, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(object->Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(object->Position().x, 5.0f, 1e-5f);
    Frames(30);
    EXPECT_EQ(object->Position(), end);
}

TEST_F(TweenTest, AJumpLandsExactlyWhateverItsEase)
{
    // These eases don't all approach the end steadily: OutBack overshoots it and OutBounce falls
    // back from it. The exact comparison below lets neither that nor a remainder of the arc show
    // at the landing.
    for (Ease ease : {Ease::OutQuad, Ease::InOutFlash, Ease::OutBack, Ease::OutBounce}) {
        SceneObject* object = MakeObject();
        const glm::vec3 end{3.3f, -1.7f, 2.9f};
        tweens.LocalJump(*object, end, 2.0f, 2, 0.4f).SetEase(ease);
        Frames(24);
        EXPECT_EQ(object->LocalPosition(), end) << EaseName(ease);
    }
}

TEST_F(TweenTest, AJumpMakesAsManyHopsAsAsked)
{
    SceneObject* object = MakeObject();
    tweens.Jump(*object, {6.0f, 0.0f, 0.0f}, 1.5f, 3, 1.0f).SetEase(Ease::Linear);
    // Holds the height before the first frame, so heights[i] is the height after frame i.
    std::vector<float> heights{0.0f};
    for (int i = 0; i < 60; ++i) {
        engine.Frame();
        heights.push_back(object->Position().y);
    }
    int peaks = 0;
    // The first and last samples are skipped as they lack a neighbour. Three hops in 60 frames
    // take 20 frames each, so the tops fall right on frames 10, 30 and 50, where a strict
    // comparison on both sides finds them at full height.
    for (size_t i = 1; i + 1 < heights.size(); ++i) {
        if (heights[i] > heights[i - 1] && heights[i] > heights[i + 1]) {
            ++peaks;
            EXPECT_NEAR(heights[i], 1.5f, 1e-4f) << "peak at frame " << i;
        }
    }
    EXPECT_EQ(peaks, 3);
    EXPECT_NEAR(heights[20], 0.0f, 1e-4f); // landings between the hops
    EXPECT_NEAR(heights[40], 0.0f, 1e-4f);
    for (float h : heights) EXPECT_GE(h, -1e-5f);
}

// --- Rotations -------------------------------------------------------------------------------

TEST_F(TweenTest, TheShortestWayFrom350To10GoesUpBy20)
{
    SceneObject* object = MakeObject();
    object->SetRotation(Euler(0.0f, 0.0f, 350.0f));
    tweens.Rotate(*object, {0.0f, 0.0f, 10.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    // AngleAboutZ answers within -180 to 180, so 350 reads as -10 and a quarter of the 20 degrees
    // brings it to -5. The long way down would read -95 here.
    EXPECT_NEAR(AngleAboutZ(object->Rotation()), -5.0f, 1e-3f); // 355
    Frames(15);
    EXPECT_NEAR(AngleAboutZ(object->Rotation()), 0.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(AngleAboutZ(object->Rotation()), 10.0f, 1e-3f);
}

// Sums the turn about z frame by frame (each step is under 180 degrees).
float SweptAboutZ(const SceneObject& object, int frames, const std::function<void()>& frame)
{
    // Signed, so turning back subtracts. The caller passes in how to step a frame because `engine`
    // is a protected member of the fixture, which a free function can't reach.
    float swept = 0.0f;
    float previous = AngleAboutZ(object.Rotation());
    for (int i = 0; i < frames; ++i) {
        frame();
        const float now = AngleAboutZ(object.Rotation());
        float step = now - previous;
        // Undoes the jump where the angle wraps at 180. Going from 174 up by 12 reads as -174, a
        // step of -348, and adding 360 gives 12 again.
        if (step > 180.0f) step -= 360.0f;
        if (step < -180.0f) step += 360.0f;
        swept += step;
        previous = now;
    }
    return swept;
}

TEST_F(TweenTest, Beyond360TurnsThroughEveryDegree)
{
    SceneObject* object = MakeObject();
    // Two full turns end in the orientation they began in, so the end pose can't tell them from no
    // turn at all. Only the sum of 60 steps of 12 degrees can.
    tweens.Rotate(*object, {0.0f, 0.0f, 720.0f}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    EXPECT_NEAR(SweptAboutZ(*object, 60, [&] { engine.Frame(); }), 720.0f, 0.05f);
}

TEST_F(TweenTest, Beyond360FromAnOffsetSpinsIntoPlace)
{
    // A page icon shown with a 720 degree offset spins two turns back to where it sits.
    SceneObject* object = MakeObject();
    object->SetLocalRotation(Euler(0.0f, 0.0f, 30.0f));
    tweens.LocalRotate(*object, {0.0f, 0.0f, 30.0f}, 0.5f, RotateMode::Beyond360)
        .From(glm::vec3(0.0f, 0.0f, 750.0f))
        .SetEase(Ease::Linear);
    // This frame both puts the object at the offset and takes the first step of -24 degrees, so it
    // stays out of the sum. The other 29 steps should sweep -696.
    engine.Frame();
    const float swept = SweptAboutZ(*object, 29, [&] { engine.Frame(); });
    EXPECT_NEAR(swept, -720.0f * 29.0f / 30.0f, 0.05f);
    EXPECT_TRUE(SameRotation(object->LocalRotation(), Euler(0.0f, 0.0f, 30.0f)));
}

struct AddCase {
    const char* name;
    RotateMode mode;
    // Tells which order of multiplication the test expects, so it has to agree with `mode`.
    bool aboutWorld;
};

class AddRotations : public TweenTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddRotations, TurnByTheAnglesAboutTheirAxes)
{
    SceneObject* object = MakeObject();
    // A quarter turn about y parts the object's own x axis from the world's. Starting from no
    // rotation, both modes would give the same result and the test would prove nothing.
    const glm::quat start = Euler(0.0f, 90.0f, 0.0f);
    object->SetRotation(start);
    tweens.Rotate(*object, {90.0f, 0.0f, 0.0f}, 0.5f, GetParam().mode);
    Frames(30);
    const glm::quat turn = Euler(90.0f, 0.0f, 0.0f);
    // A quaternion product applies its right factor first: turn * start turns about the world axis
    // after the start rotation, start * turn about the object's own axis.
    const glm::quat expected = GetParam().aboutWorld ? turn * start : start * turn;
    const glm::quat other = GetParam().aboutWorld ? start * turn : turn * start;
    EXPECT_TRUE(SameRotation(object->Rotation(), expected));
    EXPECT_FALSE(SameRotation(object->Rotation(), other));
}

INSTANTIATE_TEST_SUITE_P(Transforms, AddRotations,
                         ::testing::Values(AddCase{"AboutWorldAxis", RotateMode::AddWorldAxis, true},
                                           AddCase{"AboutLocalAxis", RotateMode::AddLocalAxis, false}),
                         RowName<AddCase>);

TEST_F(TweenTest, AddingMoreThanATurnSpinsThatFar)
{
    SceneObject* object = MakeObject();
    // 540 degrees ends where 180 would, so the sum of 9 degree steps is what shows the extra turn.
    tweens.Rotate(*object, {0.0f, 0.0f, 540.0f}, 1.0f, RotateMode::AddLocalAxis).SetEase(Ease::Linear);
    EXPECT_NEAR(SweptAboutZ(*object, 60, [&] { engine.Frame(); }), 540.0f, 0.05f);
}

TEST_F(TweenTest, LocalRotateSetsTheRotationInTheParentsSpace)
{
    SceneObject* parent = MakeObject("parent");
    parent->SetRotation(Euler(0.0f, 90.0f, 0.0f));
    SceneObject* door = world.CreateObject("door", parent);
    // OutBack swings past 45 degrees on the way and has to settle on it by frame 18. Both turns
    // are about y, so the parent's 90 simply adds up to 135 in the world.
    tweens.LocalRotate(*door, {0.0f, 45.0f, 0.0f}, 0.3f).SetEase(Ease::OutBack);
    Frames(18);
    EXPECT_TRUE(SameRotation(door->LocalRotation(), Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(door->Rotation(), Euler(0.0f, 135.0f, 0.0f)));
}

TEST_F(TweenTest, LookAtTurnsTheForwardAxisTowardsThePoint)
{
    SceneObject* visitor = MakeObject("visitor");
    visitor->SetPosition({1.0f, 0.0f, 1.0f});
    // The point has the visitor's own x and y, so the direction to it is straight along -z.
    tweens.LookAt(*visitor, {1.0f, 0.0f, -9.0f}, 0.2f);
    Frames(12);
    const glm::vec3 forward = visitor->Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
}

TEST_F(TweenTest, LookAtAPointStraightUpStillEndsFacingIt)
{
    SceneObject* object = MakeObject();
    // A look rotation that takes y as its up vector breaks down here: the direction is parallel to
    // it and their cross product is zero.
    tweens.LookAt(*object, {0.0f, 5.0f, 0.0f}, 0.1f);
    Frames(6);
    EXPECT_NEAR(object->Forward().y, 1.0f, 1e-4f);
}

// --- Scale -----------------------------------------------------------------------------------

TEST_F(TweenTest, ScalesByVectorOrUniformly)
{
    SceneObject* a = MakeObject("a");
    SceneObject* b = MakeObject("b");
    tweens.Scale(*a, glm::vec3(1.0f, 1.0f, 0.0f), 0.5f);
    tweens.Scale(*b, 0.4f, 0.5f);
    Frames(30);
    EXPECT_EQ(a->LocalScale(), glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(b->LocalScale(), glm::vec3(0.4f));
}

TEST_F(TweenTest, APopFromNothingWaitsForItsDelayBeforeShrinkingToZero)
{
    SceneObject* object = MakeObject();
    int starts = 0;
    // The delay covers 60 frames. Frame 60 runs OnStart and writes the From value with no play
    // time used yet, and the 12 frames after it grow the scale to 1.
    tweens.Scale(*object, 1.0f, 0.2f).SetDelay(1.0f).From(glm::vec3(0.0f)).OnStart([&] { ++starts; });
    Frames(59);
    EXPECT_EQ(object->LocalScale(), glm::vec3(1.0f)); // the start value waits for the start
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(object->LocalScale(), glm::vec3(0.0f));
    Frames(12);
    EXPECT_EQ(object->LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, AYoyoPulseReturnsToItsForcedStart)
{
    SceneObject* label = MakeObject();
    label->SetLocalScale(glm::vec3(1.2f)); // an interrupted earlier pulse
    // One play is 6 frames. The forced start also sets where the way back ends: at 1.0, not at the
    // 1.2 the label had, so repeated interruptions can't make it creep larger.
    Tween pulse = tweens.Scale(*label, 1.3f, 0.1f).From(glm::vec3(1.0f)).SetLoops(2, LoopType::Yoyo);
    Frames(6);
    EXPECT_EQ(label->LocalScale(), glm::vec3(1.3f));
    Frames(6);
    EXPECT_EQ(label->LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(pulse.IsActive());
}

// --- Destroyed targets -----------------------------------------------------------------------

TEST_F(TweenTest, ATransformTweenDiesWithItsObject)
{
    SceneObject* object = MakeObject();
    int completions = 0;
    Tween move = tweens.Move(*object, {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    // Endless, so nothing but the loss of its object can end it.
    Tween spin = tweens.Rotate(*object, {0.0f, 0.0f, 360.0f}, 1.0f, RotateMode::Beyond360).SetLoops(-1);
    Frames(30);
    world.Destroy(object);
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(spin.IsPlaying());
    Frames(60); // with the object's memory gone, any advance that reached it would fault
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    move.Complete(); // stale: nothing happens
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ADestroyedParentTakesItsChildsTweensWithIt)
{
    SceneObject* parent = MakeObject("parent");
    SceneObject* child = world.CreateObject("child", parent);
    // The tween watches the child alone; the parent is never named to it.
    Tween scale = tweens.Scale(*child, 2.0f, 1.0f);
    world.Destroy(parent);
    Frames(2);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AnotherTargetKeepsTheTransformObjectsOwnCheck)
{
    // Giving a transform tween a different target must not stop it watching its own object.
    SceneObject* object = MakeObject("object");
    SceneObject* owner = MakeObject("owner");
    // `owner` stays alive and two frames are far from the 60 the move needs, so only the check on
    // `object` can have ended it.
    Tween move = tweens.Move(*object, {1.0f, 0.0f, 0.0f}, 1.0f).SetTarget(owner);
    world.Destroy(object);
    Frames(2);
    EXPECT_FALSE(move.IsActive());
}

} // namespace
} // namespace platform::testing
