/*
 * Runs a headless engine frame by frame and checks how a brain on the main camera picks a virtual
 * camera and moves the main object to its pose. Tests change cameras, targets or time between
 * frames, and the effects are read after RunFrames, since choosing and blending happen inside a
 * frame. The expected numbers rest on the default blend lasting one second, or 60 frames, with
 * InOutCubic easing. Exact comparisons mark poses that must be reached without rounding left over
 * from a blend, while tolerances are used for poses on the way. The last test needs no engine and
 * fixes the angle convention the others build on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "render/Camera.h"
#include "render/CameraBrain.h"
#include "render/VirtualCamera.h"
#include "tween/Ease.h"

namespace platform {
namespace {

// Headless frames are 1/60 s.
constexpr int kFramesPerSecond = 60;

// Compares axis by axis, so the tolerance bounds each component and not the distance; what names
// the failing case in the message.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

// 1 for the same rotation (either sign), less the further apart they are.
float Alignment(const glm::quat& a, const glm::quat& b)
{
    // q and -q describe the same rotation and give dot products of opposite sign, hence the
    // absolute value.
    return std::fabs(glm::dot(a, b));
}

// The main camera with a brain, and virtual cameras standing at their own objects.
class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest()
    {
        mainObject = world.CreateObject("Main Camera");
        camera = mainObject->AddComponent<Camera>();
        brain = mainObject->AddComponent<CameraBrain>();
    }

    // Priority and angles are set after the component is added but before any frame runs, so the
    // brain's next choice already sees the final values. The new camera is also the last
    // activated, which makes it win a tie with older ones.
    VirtualCamera* MakeVirtualCamera(const std::string& name, int priority, glm::vec3 position = glm::vec3(0.0f),
                                     glm::vec3 angles = glm::vec3(50.0f, 0.0f, 0.0f))
    {
        SceneObject* object = world.CreateObject(name);
        object->SetPosition(position);
        VirtualCamera* virtualCamera = object->AddComponent<VirtualCamera>();
        virtualCamera->priority = priority;
        virtualCamera->angles = angles;
        return virtualCamera;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    glm::vec3 MainPosition() const { return mainObject->Position(); }
    glm::quat MainRotation() const { return mainObject->Rotation(); }

    // Declaration order matters: world refers into engine, so engine must be built first, and both
    // must exist before the constructor body creates the main object.
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    SceneObject* mainObject = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, LiveCamera_HighestPriorityWins_TieGoesToTheLastActivated)
{
    VirtualCamera* low = MakeVirtualCamera("Low", 10, {1.0f, 0.0f, 0.0f});
    VirtualCamera* first = MakeVirtualCamera("First", 20, {2.0f, 0.0f, 0.0f});
    VirtualCamera* second = MakeVirtualCamera("Second", 20, {3.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(brain->LiveCamera(), second);
    // The first live camera is taken at once: no blend from nowhere.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(MainPosition(), glm::vec3(3.0f, 0.0f, 0.0f));

    // Activated again, the first becomes the last activated of the tie.
    first->SetEnabled(false);
    first->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(brain->LiveCamera(), first);

    // Priority is a plain field changed on an active camera; the brain has to compare it afresh in
    // the next frame, without a new activation.
    low->priority = 30;
    RunFrames(1);
    EXPECT_EQ(brain->LiveCamera(), low);

    // A camera on a switched-off object is not active.
    low->Owner().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(brain->LiveCamera(), first);
}

TEST_F(CameraRigTest, LosingTheLiveCamera_BlendsToTheNextBest)
{
    // Three ways for a camera to stop being live. The last one destroys the object, so top must
    // not be dereferenced after lose has run.
    const std::vector<std::pair<std::string, std::function<void(VirtualCamera&)>>> ways{
        {"disabled", [](VirtualCamera& c) { c.SetEnabled(false); }},
        {"object switched off", [](VirtualCamera& c) { c.Owner().SetActive(false); }},
        {"destroyed", [](VirtualCamera& c) { c.GetWorld().Destroy(&c.Owner()); }},
    };
    for (const auto& [way, lose] : ways) {
        SCOPED_TRACE(way);
        VirtualCamera* fallback = MakeVirtualCamera("Fallback " + way, 10, {0.0f, 5.0f, 0.0f});
        VirtualCamera* top = MakeVirtualCamera("Top " + way, 50, {8.0f, 5.0f, 0.0f});
        RunFrames(kFramesPerSecond + 2); // past the blend from the previous case's camera
        ASSERT_EQ(brain->LiveCamera(), top);
        ASSERT_FALSE(brain->IsBlending());

        lose(*top);
        RunFrames(2); // a destroyed camera goes at the end of its frame
        EXPECT_EQ(brain->LiveCamera(), fallback);
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_GT(MainPosition().x, 0.0f);
        // Two frames into the blend at most, easing has covered about 0.00015 of the way, so x is
        // only just under 8. The strict comparison still tells a started blend from a camera that
        // has not moved.
        EXPECT_LT(MainPosition().x, 8.0f);

        RunFrames(kFramesPerSecond);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(MainPosition(), glm::vec3(0.0f, 5.0f, 0.0f));
        fallback->SetEnabled(false); // `top` is gone one way or another
    }
}

TEST_F(CameraRigTest, Blend_IsEasedOnTheWay_AndEndsExactlyOnTheNewPose)
{
    MakeVirtualCamera("From", 10, {0.0f, 10.0f, 0.0f}, {50.0f, 0.0f, 0.0f});
    RunFrames(1);
    VirtualCamera* to = MakeVirtualCamera("To", 20, {20.0f, 10.0f, 0.0f}, {50.0f, 90.0f, 0.0f});
    const glm::quat fromRotation = VirtualCamera::RotationFromAngles({50.0f, 0.0f, 0.0f});
    const glm::quat toRotation = VirtualCamera::RotationFromAngles({50.0f, 90.0f, 0.0f});

    // The switching frame is the blend's first step.
    RunFrames(kFramesPerSecond / 4);
    EXPECT_TRUE(brain->IsBlending());
    const float quarter = EaseValue(Ease::InOutCubic, 0.25f); // well short of a linear 0.25
    // InOutCubic gives 4 * 0.25^3 = 0.0625, so x should be 1.25 here, where linear motion would
    // already be at 5.
    EXPECT_NEAR(MainPosition().x, 20.0f * quarter, 1e-3f);

    RunFrames(kFramesPerSecond / 4);
    ExpectNear(MainPosition(), {10.0f, 10.0f, 0.0f}, 1e-3f, "halfway");
    // Both ends share a pitch of 50 and differ by a turn about the vertical axis, so the halfway
    // slerp equals the pose with half the yaw. The next check states that without using slerp.
    EXPECT_NEAR(Alignment(MainRotation(), glm::slerp(fromRotation, toRotation, 0.5f)), 1.0f, 1e-5f);
    // Halfway in angle: yaw 45 degrees.
    EXPECT_NEAR(Alignment(MainRotation(), VirtualCamera::RotationFromAngles({50.0f, 45.0f, 0.0f})), 1.0f, 1e-5f);

    RunFrames(kFramesPerSecond / 2);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->LiveCamera(), to);
    // Exact equality on purpose: the finished blend must yield the camera's own pose, not an
    // interpolated value close to it.
    EXPECT_EQ(MainPosition(), glm::vec3(20.0f, 10.0f, 0.0f));
    EXPECT_EQ(MainRotation(), toRotation);
}

TEST_F(CameraRigTest, ChangeDuringABlend_StartsFromTheMidBlendPose)
{
    MakeVirtualCamera("A", 10, {0.0f, 0.0f, 0.0f});
    RunFrames(1);
    MakeVirtualCamera("B", 20, {10.0f, 0.0f, 0.0f});
    RunFrames(kFramesPerSecond / 2);
    const glm::vec3 midBlend = MainPosition();
    ASSERT_NEAR(midBlend.x, 5.0f, 1e-3f);

    // C stands at the x where the first blend has got to, so the second one moves along z alone.
    // Leaving from A or from B instead would show up as a jump of 5 in x.
    VirtualCamera* c = MakeVirtualCamera("C", 30, {5.0f, 0.0f, 10.0f});
    RunFrames(1);
    EXPECT_EQ(brain->LiveCamera(), c);
    EXPECT_TRUE(brain->IsBlending());
    // No jump: the new blend leaves from where the old one had got to.
    EXPECT_LT(glm::distance(MainPosition(), midBlend), 0.01f);

    // The frame above was the new blend's first step, so 29 more make 30, half of the second.
    RunFrames(kFramesPerSecond / 2 - 1);
    ExpectNear(MainPosition(), {5.0f, 0.0f, 5.0f}, 1e-3f, "halfway to C");
    RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(MainPosition(), glm::vec3(5.0f, 0.0f, 10.0f));
}

TEST_F(CameraRigTest, Follow_KeepsTheOffsetFromAMovingTarget_AlsoThroughABlend)
{
    SceneObject* target = world.CreateObject("Target");
    VirtualCamera* follower = MakeVirtualCamera("Follower", 10);
    follower->follow = target;
    const glm::vec3 offset = follower->offset; // (0, 10, -8) by default
    for (int frame = 0; frame < 10; ++frame) {
        // The target moves before the frame runs, and the camera must match it in that same frame:
        // without damping there is no lag of one frame.
        target->SetPosition({0.5f * static_cast<float>(frame), 0.0f, 2.0f});
        RunFrames(1);
        ExpectNear(MainPosition(), target->Position() + offset, 1e-5f, "frame " + std::to_string(frame));
    }
    EXPECT_EQ(MainRotation(), VirtualCamera::RotationFromAngles({50.0f, 0.0f, 0.0f}));

    // The blend's end is read live: a target that keeps moving is reached without a jump.
    VirtualCamera* chaser = MakeVirtualCamera("Chaser", 20);
    chaser->follow = target;
    chaser->offset = {0.0f, 4.0f, -4.0f};
    glm::vec3 previous = MainPosition();
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        target->SetPosition(target->Position() + glm::vec3(0.1f, 0.0f, 0.0f));
        RunFrames(1);
        // The two offsets lie about 7.2 apart, and the easing's steepest step is about 3/60 of
        // that, or 0.36 a frame. Adding the target's own movement stays below 0.5, while a cut
        // would exceed it at once.
        EXPECT_LT(glm::distance(MainPosition(), previous), 0.5f) << "frame " << frame;
        previous = MainPosition();
    }
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(MainPosition(), target->Position() + chaser->offset, 1e-5f, "after the blend");
}

TEST_F(CameraRigTest, FollowDamping_LagsBehindAJump_ThenCatchesUp)
{
    SceneObject* target = world.CreateObject("Target");
    VirtualCamera* follower = MakeVirtualCamera("Follower", 10);
    follower->follow = target;
    follower->offset = {0.0f, 0.0f, 0.0f};
    follower->followDamping = 0.5f;
    RunFrames(1);
    // Activated, it starts where it wants to be.
    EXPECT_EQ(MainPosition(), glm::vec3(0.0f));

    target->SetPosition({10.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_GT(MainPosition().x, 0.0f);
    // A first step above 0 but below 2 rules out both a camera that ignores the move and one that
    // snaps to the target.
    EXPECT_LT(MainPosition().x, 2.0f);
    RunFrames(kFramesPerSecond / 2 - 1);
    EXPECT_NEAR(MainPosition().x, 9.5f, 0.05f); // 95% of the gap in followDamping seconds
    // 5% of the gap of 10 was left after the first half second; three more seconds must shrink it
    // to under 0.001.
    RunFrames(3 * kFramesPerSecond);
    EXPECT_NEAR(MainPosition().x, 10.0f, 1e-3f);

    // Activated again somewhere else, it starts there, not where it was switched off.
    follower->SetEnabled(false);
    target->SetPosition({-20.0f, 0.0f, 0.0f});
    follower->SetEnabled(true);
    RunFrames(1);
    // Read from the virtual camera itself, so the result does not depend on how the brain treats
    // the switch off and on.
    EXPECT_EQ(follower->Pose().position, glm::vec3(-20.0f, 0.0f, 0.0f));
}

TEST_F(CameraRigTest, FollowTargetDestroyed_TheViewStaysWhereItWas)
{
    SceneObject* target = world.CreateObject("Target");
    target->SetPosition({4.0f, 0.0f, 4.0f});
    // Its own object stands far off at x = -50, so falling back to it when the target is destroyed
    // could not be mistaken for holding the last view at (4, 10, -4).
    VirtualCamera* follower = MakeVirtualCamera("Follower", 10, {-50.0f, 0.0f, 0.0f});
    follower->follow = target;
    RunFrames(1);
    const glm::vec3 following = MainPosition();
    ASSERT_EQ(following, glm::vec3(4.0f, 0.0f, 4.0f) + follower->offset);

    world.Destroy(target);
    RunFrames(5);
    EXPECT_EQ(MainPosition(), following);

    // With no target at all it stands at its own object.
    follower->follow.Reset();
    follower->followDamping = 0.0f;
    // Reset means no target was asked for, unlike a target that has been destroyed: the held view
    // is given up, and with zero damping the move takes a single frame.
    RunFrames(1);
    EXPECT_EQ(MainPosition(), glm::vec3(-50.0f, 0.0f, 0.0f));
}

TEST_F(CameraRigTest, BlendTime_FollowsGameTimeUnlessTimeScaleIsIgnored)
{
    struct Case {
        bool ignoreTimeScale;
        bool finished; // after a second of frames at time scale 0
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.ignoreTimeScale ? "ignoring time scale" : "game time");
        // The previous case ends with time stopped, so normal speed is restored before the new rig
        // runs its first frame.
        engine.GetTime().SetTimeScale(1.0f);
        // A rig of its own per case, so each starts with its first camera taken at once.
        SceneObject* rig = world.CreateObject("Rig");
        CameraBrain* rigBrain = rig->AddComponent<CameraBrain>();
        rigBrain->ignoreTimeScale = c.ignoreTimeScale;
        VirtualCamera* a = MakeVirtualCamera("A", 10, {0.0f, 0.0f, 0.0f});
        RunFrames(1);
        ASSERT_EQ(rig->Position(), glm::vec3(0.0f));
        VirtualCamera* b = MakeVirtualCamera("B", 20, {6.0f, 0.0f, 0.0f});
        // Stopped only after A has been taken and before any frame sees B, so the whole blend
        // falls under time scale 0.
        engine.GetTime().SetTimeScale(0.0f);
        RunFrames(kFramesPerSecond);
        EXPECT_EQ(rigBrain->LiveCamera(), b);
        EXPECT_EQ(rigBrain->IsBlending(), !c.finished);
        EXPECT_EQ(rig->Position().x, c.finished ? 6.0f : 0.0f);
        // Both must go before the next case: a leftover B with priority 20 would be the next rig's
        // first live camera and put it at x = 6, failing the check for the origin.
        a->SetEnabled(false);
        b->SetEnabled(false);
        rig->SetActive(false);
    }
}

TEST_F(CameraRigTest, FieldOfView_IsTheVirtualCamerasOrTheCamerasOwn)
{
    // Set before the first frame, because the brain writes the blended value into this same field.
    // The camera's own 50 has to be remembered by then, or it could not come back after 70 has
    // overwritten it.
    camera->fieldOfView = 50.0f;
    VirtualCamera* wide = MakeVirtualCamera("Wide", 10);
    wide->fieldOfView = 70.0f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);

    MakeVirtualCamera("Plain", 20); // 0: the camera keeps its own
    RunFrames(kFramesPerSecond / 2);
    // Halfway from 70 back to the camera's own 50. A plain 0 used as the end of the blend would
    // give 35.
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    RunFrames(kFramesPerSecond / 2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(CameraRigTest, NoLiveCamera_TheMainCameraStays_AndALaterOneIsBlendedTo)
{
    VirtualCamera* only = MakeVirtualCamera("Only", 10, {3.0f, 3.0f, 3.0f});
    RunFrames(1);
    only->SetEnabled(false);
    RunFrames(10);
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(MainPosition(), glm::vec3(3.0f, 3.0f, 3.0f));

    // Unlike the very first camera, this one is not cut to: the brain has already placed the main
    // camera, so the blend leaves from the pose it was left in.
    MakeVirtualCamera("Later", 10, {9.0f, 3.0f, 3.0f});
    RunFrames(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_LT(MainPosition().x, 3.1f);
    RunFrames(kFramesPerSecond);
    EXPECT_EQ(MainPosition(), glm::vec3(9.0f, 3.0f, 3.0f));
}

TEST_F(CameraRigTest, NoBlendTime_CutsAtOnce)
{
    MakeVirtualCamera("A", 10, {0.0f, 0.0f, 0.0f});
    RunFrames(1);
    int priority = 20;
    // NaN compares false with everything, so a check such as blend <= 0 would let it through into
    // the blend's arithmetic; it has to end in a cut like zero and negative times.
    for (float blend : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(blend);
        brain->defaultBlend = blend;
        const glm::vec3 place(static_cast<float>(priority), 0.0f, 0.0f);
        // The rising priority makes each new camera outrank the earlier ones, which stay active,
        // and it doubles as the x position: 20, 21, 22.
        MakeVirtualCamera("B", priority++, place);
        RunFrames(1);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(MainPosition(), place);
    }
}

TEST(VirtualCameraAngles, PitchLooksDown_YawTurnsRight_RollTurnsAboutTheView)
{
    // Forward is +z and up is +y before any rotation, so the expected vectors below show where
    // those axes end up.
    const auto forward = [](glm::vec3 angles) { return VirtualCamera::RotationFromAngles(angles) * glm::vec3(0, 0, 1); };
    const auto up = [](glm::vec3 angles) { return VirtualCamera::RotationFromAngles(angles) * glm::vec3(0, 1, 0); };
    ExpectNear(forward({90.0f, 0.0f, 0.0f}), {0.0f, -1.0f, 0.0f}, 1e-6f, "pitch 90");
    ExpectNear(forward({0.0f, 90.0f, 0.0f}), {1.0f, 0.0f, 0.0f}, 1e-6f, "yaw 90");
    // Yaw then pitch: looking down and to the right.
    const float s = std::sqrt(0.5f);
    // Pitch first takes +z to (0, -s, s), then yaw carries the z part to x, giving (s, -s, 0). In
    // the other order yaw would give (1, 0, 0), which a pitch about x leaves as it is.
    ExpectNear(forward({45.0f, 90.0f, 0.0f}), {s, -s, 0.0f}, 1e-6f, "pitch 45 yaw 90");
    // Roll keeps the view's direction and tips its up.
    ExpectNear(forward({45.0f, 90.0f, 30.0f}), {s, -s, 0.0f}, 1e-6f, "rolled forward");
    // A roll of 30 degrees leaves the two up vectors with a dot product of cos 30, about 0.866; an
    // ignored roll would give 1.
    EXPECT_LT(glm::dot(up({45.0f, 90.0f, 30.0f}), up({45.0f, 90.0f, 0.0f})), 0.9f);
}

} // namespace
} // namespace platform
