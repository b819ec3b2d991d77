/*
 * Checks how CharacterPose turns the Animator's parameters into rotations and positions of a
 * figure's parts. The fixture builds a small figure, the tests set parameters and run engine
 * frames, and helpers read the limbs back as angles in degrees. Most tests set the transition time
 * to zero, so that a state shows in full after one frame; others cover fading, drift, offsets,
 * differently shaped figures and disabling. Motion is measured against the rest placement given
 * when the parts are made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"

namespace platform {
namespace {

// Turns the pose's times, which are in seconds, into frames to run: a transition of 0.2 s takes 12
// frames.
constexpr int kFramesPerSecond = 60;

// Degrees a limb hanging along -y points forward (towards +z) in its parent's space.
float ForwardSwing(const SceneObject& limb)
{
    // A limb at rest gives (0, -1, 0) and so atan2(0, 1), 0 degrees. One held straight forward
    // gives (0, 0, 1) and so atan2(1, 0), 90 degrees. Swinging back gives a negative angle.
    const glm::vec3 along = limb.LocalRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    return glm::degrees(std::atan2(along.z, -along.y));
}

// Degrees a limb pointing forward is turned towards +x.
float InwardTurn(const SceneObject& limb)
{
    const glm::vec3 along = limb.LocalRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    // Straight ahead reads 0. Towards +x is inward for the left arm, which sits at negative x, so
    // the right arm turned inward reads negative. The angle says little about a limb that hangs
    // down, where x and z are both near zero.
    return glm::degrees(std::atan2(along.x, along.z));
}

// A visitor: the character object holds the Animator, its model child is the figure with the
// pose on it.
class CharacterPoseTest : public ::testing::Test {
public: // the cases' checks reach the figure through the fixture
    CharacterPoseTest()
    {
        character = world.CreateObject("Visitor");
        animator = character->AddComponent<Animator>();
        model = world.CreateObject("Model", character);
        // Only the head is a child of the body. The arms and legs hang from the model, so raising
        // or lowering the body does not carry them, and the pose has to move them itself.
        body = Part("Body", model, {0.0f, 1.0f, 0.0f});
        head = Part("Head", body, {0.0f, 0.5f, 0.0f});
        leftArm = Part("LeftArm", model, {-0.3f, 1.4f, 0.0f});
        rightArm = Part("RightArm", model, {0.3f, 1.4f, 0.0f});
        leftLeg = Part("LeftLeg", model, {-0.12f, 0.8f, 0.0f});
        rightLeg = Part("RightLeg", model, {0.12f, 0.8f, 0.0f});
        pose = model->AddComponent<CharacterPose>();
        pose->transitionTime = 0.0f; // most cases look at the states themselves
    }

    SceneObject* Part(const std::string& name, SceneObject* parent, glm::vec3 position)
    {
        SceneObject* part = world.CreateObject(name, parent);
        part->SetLocalPosition(position);
        return part;
    }

    std::array<SceneObject*, 6> Parts() const { return {body, head, leftArm, rightArm, leftLeg, rightLeg}; }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    // Runs `frames` frames and gives what `read` says after each.
    std::vector<float> Sample(int frames, const std::function<float()>& read)
    {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            engine.Frame();
            values.push_back(read());
        }
        return values;
    }

    // Like Min below, this dereferences the found element, so the samples must not be empty.
    static float Max(const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()); }
    static float Min(const std::vector<float>& v) { return *std::min_element(v.begin(), v.end()); }

    // Declared before world, which is a reference taken from it during initialization.
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    SceneObject* character = nullptr;
    Animator* animator = nullptr;
    SceneObject* model = nullptr;
    SceneObject *body = nullptr, *head = nullptr, *leftArm = nullptr, *rightArm = nullptr, *leftLeg = nullptr,
                *rightLeg = nullptr;
    CharacterPose* pose = nullptr;
};

TEST_F(CharacterPoseTest, Standing_KeepsEveryPartAtRest)
{
    std::vector<glm::vec3> rest;
    for (SceneObject* part : Parts()) rest.push_back(part->LocalPosition());
    // Standing, and values that must read as standing rather than spoil the pose.
    for (float moveState : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(moveState);
        animator->SetFloat("MoveState", moveState);
        // The NaN pass spoils the offset too, so a bad value in either parameter must leave the
        // figure at rest.
        animator->SetFloat("AnimOffset", std::isnan(moveState) ? moveState : 0.5f);
        RunFrames(kFramesPerSecond);
        for (size_t i = 0; i < rest.size(); ++i) {
            SCOPED_TRACE(Parts()[i]->Name());
            // Compared exactly, here and for the positions: standing must give back the rest
            // values themselves, not something close to them.
            EXPECT_EQ(Parts()[i]->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_EQ(Parts()[i]->LocalPosition(), rest[i]);
        }
        EXPECT_EQ(model->LocalPosition(), glm::vec3(0.0f));
    }
}

TEST_F(CharacterPoseTest, Walking_SwingsLegsInOpposition_WithArmsAgainstTheirLegs)
{
    struct Case {
        float moveState;
        float legSwing; // degrees each way
    };
    // Half the move state gives half the swing: 35 * 0.5 = 17.5 degrees.
    for (const Case& c : {Case{1.0f, 35.0f}, Case{0.5f, 17.5f}}) {
        SCOPED_TRACE(c.moveState);
        animator->SetFloat("MoveState", c.moveState);
        // Over two full strides at the slowest pace.
        std::vector<float> left, right, arm, lift;
        for (int i = 0; i < 2 * kFramesPerSecond; ++i) {
            engine.Frame();
            left.push_back(ForwardSwing(*leftLeg));
            right.push_back(ForwardSwing(*rightLeg));
            arm.push_back(ForwardSwing(*leftArm));
            lift.push_back(body->LocalPosition().y - 1.0f);
            // The legs mirror each other at each frame: when the left reads 20, the right must
            // read -20.
            ASSERT_NEAR(left.back(), -right.back(), 1e-3f) << "frame " << i;
            // Each arm goes back while its leg goes forward.
            if (std::fabs(left.back()) > 1.0f) {
                // A negative product means opposite signs. Below one degree the sign says nothing,
                // which is why frames near the middle of the swing are skipped.
                ASSERT_LT(left.back() * arm.back(), 0.0f) << "frame " << i;
                ASSERT_LT(right.back() * ForwardSwing(*rightArm), 0.0f) << "frame " << i;
            }
        }
        // The frames may fall just beside the turning point of the swing, hence the tolerance of a
        // degree.
        EXPECT_NEAR(Max(left), c.legSwing, 1.0f);
        EXPECT_NEAR(Min(left), -c.legSwing, 1.0f);
        // A small bob, never below the ground.
        EXPECT_GE(Min(lift), -1e-6f);
        // The least bob asked for shrinks with the pace: 0.01 at full pace, 0.005 at half.
        EXPECT_GT(Max(lift), 0.01f * c.moveState);
        EXPECT_LT(Max(lift), 0.1f);
    }
}

TEST_F(CharacterPoseTest, Carrying_HoldsBothArmsForward_WhileTheLegsWalk)
{
    animator->SetFloat("MoveState", 1.0f);
    animator->SetBool("Carrying", true);
    // The lowest and the highest angle over a second are both about 80, so the arm is held still
    // and the walking swing does not show through.
    const auto leftArmSwing = Sample(kFramesPerSecond, [&] { return ForwardSwing(*leftArm); });
    EXPECT_NEAR(Min(leftArmSwing), 80.0f, 0.5f);
    EXPECT_NEAR(Max(leftArmSwing), 80.0f, 0.5f);
    EXPECT_NEAR(ForwardSwing(*rightArm), 80.0f, 0.5f);
    const auto legSwing = Sample(kFramesPerSecond, [&] { return ForwardSwing(*leftLeg); });
    // A full walk covers about 70 degrees, from -35 to 35, so more than 50 shows that carrying
    // does not damp the legs.
    EXPECT_GT(Max(legSwing) - Min(legSwing), 50.0f);
}

TEST_F(CharacterPoseTest, States_ShowTheirMotion)
{
    struct Case {
        const char* parameter;
        std::function<void(CharacterPoseTest&)> check; // after the state has been on for a frame
    };
    // Each check receives the fixture because the table's lambdas capture nothing. They sample
    // further frames themselves, with the state still on.
    const std::vector<Case> cases{
        {"Interacting",
         [](CharacterPoseTest& t) {
             // Quick strokes: the arms sweep up and down within a second, out of step.
             const auto left = t.Sample(kFramesPerSecond, [&] { return ForwardSwing(*t.leftArm); });
             // Sampling a full second catches the stroke near both its ends, whatever point of the
             // cycle the check starts at.
             EXPECT_GT(Max(left) - Min(left), 40.0f);
             EXPECT_GT(Min(left), 10.0f); // in front of the body all along
             // The two angles add up to 100 at the same frame, so one arm is as far above 50
             // degrees as the other is below: 70 goes with 30.
             EXPECT_NEAR(ForwardSwing(*t.leftArm) + ForwardSwing(*t.rightArm), 100.0f, 0.5f);
             // The dot product with the identity is the cosine of half the turning angle. Less
             // than 0.999 means that the head is turned by more than about 5 degrees.
             EXPECT_LT(glm::dot(t.head->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 0.999f);
         }},
        {"Clapping",
         [](CharacterPoseTest& t) {
             const auto inward = t.Sample(kFramesPerSecond, [&] { return InwardTurn(*t.leftArm); });
             EXPECT_GT(Min(inward), 0.0f); // towards the other hand
             EXPECT_GT(Max(inward) - Min(inward), 10.0f);
             // Mirrored arms turn by the same amount with opposite signs, because inward is +x for
             // the left and -x for the right.
             EXPECT_NEAR(InwardTurn(*t.rightArm), -InwardTurn(*t.leftArm), 1e-3f);
             EXPECT_GT(ForwardSwing(*t.leftArm), 45.0f);
         }},
        {"Sitting",
         [](CharacterPoseTest& t) {
             EXPECT_NEAR(ForwardSwing(*t.leftLeg), 90.0f, 0.5f);
             EXPECT_NEAR(ForwardSwing(*t.rightLeg), 90.0f, 0.5f);
             // Sitting lowers the figure by 0.4, taking the body from 1.0 to 0.6 and the legs
             // below from 0.8 to 0.4.
             EXPECT_NEAR(t.body->LocalPosition().y, 1.0f - 0.4f, 1e-4f);
             EXPECT_NEAR(t.leftLeg->LocalPosition().y, 0.8f - 0.4f, 1e-4f); // the hips come down too
         }},
        {"Happy",
         [](CharacterPoseTest& t) {
             const auto lift = t.Sample(kFramesPerSecond, [&] { return t.body->LocalPosition().y - 1.0f; });
             EXPECT_GE(Min(lift), -1e-6f);
             EXPECT_NEAR(Max(lift), 0.12f, 0.01f);
         }},
        {"Jumping",
         [](CharacterPoseTest& t) {
             // Measured on a leg, which is not a child of the body, so a jump that raised only the
             // body would fail here.
             const auto lift = t.Sample(kFramesPerSecond, [&] { return t.leftLeg->LocalPosition().y - 0.8f; });
             EXPECT_GE(Min(lift), -1e-6f);
             EXPECT_NEAR(Max(lift), 0.35f, 0.02f);
         }},
        {"Moving",
         [](CharacterPoseTest& t) {
             std::vector<float> lean;
             const auto lift = t.Sample(kFramesPerSecond, [&] {
                 // Sample keeps one value per frame, so the lean is collected on the side. The
                 // angle is the whole turn from no rotation, about whatever axis, and so has no
                 // direction.
                 lean.push_back(glm::degrees(glm::angle(t.body->LocalRotation())));
                 return t.body->LocalPosition().y - 1.0f;
             });
             EXPECT_GT(Max(lift), 0.03f);
             EXPECT_GT(Max(lean), 3.0f); // it rocks as it goes
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        // One state is on at a time, and it is switched off again below, so each check sees its
        // own motion alone.
        animator->SetBool(c.parameter, true);
        RunFrames(1);
        c.check(*this);
        // The character object itself is never moved or turned.
        EXPECT_EQ(character->LocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(model->LocalPosition(), glm::vec3(0.0f));
        animator->SetBool(c.parameter, false);
        RunFrames(1);
        // With no transition time a single frame must bring the figure back, which also gives the
        // next case a clean start.
        EXPECT_NEAR(ForwardSwing(*leftArm), 0.0f, 1e-4f);
        EXPECT_NEAR(body->LocalPosition().y, 1.0f, 1e-6f);
    }
}

TEST_F(CharacterPoseTest, States_FadeInAndOutOverTheTransitionTime)
{
    pose->transitionTime = 0.2f;
    // The figure stands for a frame first, so the fade that follows starts from the standing pose.
    RunFrames(1);
    animator->SetBool("Carrying", true);
    RunFrames(6); // 0.1 s: halfway
    // After 0.1 s of 0.2 s the state counts half: 80 * 0.5 = 40 degrees. Six more frames complete
    // it.
    EXPECT_NEAR(ForwardSwing(*leftArm), 40.0f, 1.0f);
    RunFrames(6);
    EXPECT_NEAR(ForwardSwing(*leftArm), 80.0f, 0.5f);
    animator->SetBool("Carrying", false);
    // Fading out takes as long as fading in: 12 frames are the full 0.2 s.
    RunFrames(12);
    EXPECT_NEAR(ForwardSwing(*leftArm), 0.0f, 1e-4f);
}

TEST_F(CharacterPoseTest, ManyFramesOfMotion_LeaveNoDrift)
{
    // Rest rotations that are not identity: the pose is rest * animated, never accumulated.
    const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    std::vector<glm::quat> rest;
    for (SceneObject* part : Parts()) {
        // The pose is already on the model, but no frame has run. The tilt must still count as
        // rest, so rest cannot be fixed when the component is added.
        part->SetLocalRotation(tilt);
        rest.push_back(tilt);
    }
    pose->transitionTime = 0.15f;
    animator->SetFloat("MoveState", 1.0f);
    animator->SetBool("Carrying", true);
    animator->SetBool("Happy", true);
    RunFrames(10 * kFramesPerSecond);
    // Carrying is still on, so states that each want the arms now overlap, the harder case for
    // returning to rest.
    animator->SetBool("Interacting", true);
    animator->SetBool("Clapping", true);
    RunFrames(10 * kFramesPerSecond);

    animator->SetFloat("MoveState", 0.0f);
    for (const char* state : {"Carrying", "Happy", "Interacting", "Clapping"}) animator->SetBool(state, false);
    // One second is far longer than the 0.15 s transition, so the states have faded out
    // completely.
    RunFrames(kFramesPerSecond);
    for (size_t i = 0; i < rest.size(); ++i) {
        SCOPED_TRACE(Parts()[i]->Name());
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped; 1 means equal rotations.
        EXPECT_NEAR(std::fabs(glm::dot(Parts()[i]->LocalRotation(), rest[i])), 1.0f, 1e-6f);
    }
    // The positions must come back exactly, which sums of small steps over 20 seconds would hardly
    // do.
    EXPECT_EQ(body->LocalPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(leftLeg->LocalPosition(), glm::vec3(-0.12f, 0.8f, 0.0f));
}

TEST_F(CharacterPoseTest, AnimOffset_ShiftsTheCycle)
{
    // A second figure, alike but for its offset.
    SceneObject* other = world.CreateObject("Other");
    Animator* otherAnimator = other->AddComponent<Animator>();
    SceneObject* otherBody = Part("Body", other, {0.0f, 1.0f, 0.0f});
    // Here the pose and its Animator share one object, while the fixture's pose finds its Animator
    // on the parent.
    other->AddComponent<CharacterPose>()->transitionTime = 0.0f;

    for (Animator* a : {animator, otherAnimator}) a->SetBool("Jumping", true);
    animator->SetFloat("AnimOffset", 0.3f);
    otherAnimator->SetFloat("AnimOffset", 0.3f);
    RunFrames(10);
    // Equal offsets must give equal heights, which makes sure that the difference below comes from
    // the offset and from nothing else.
    EXPECT_FLOAT_EQ(body->LocalPosition().y, otherBody->LocalPosition().y);

    otherAnimator->SetFloat("AnimOffset", 0.8f);
    RunFrames(10);
    // The offsets are now 0.5 apart. The heights are compared at one frame, where they must differ
    // by more than 0.05.
    EXPECT_GT(std::fabs(body->LocalPosition().y - otherBody->LocalPosition().y), 0.05f);
}

TEST_F(CharacterPoseTest, OtherShapes_MoveWhatTheyHave)
{
    // An animal: a body and wings, no limbs, with the pose and the Animator on one object.
    SceneObject* bird = world.CreateObject("Bird");
    Animator* birdAnimator = bird->AddComponent<Animator>();
    SceneObject* birdBody = Part("Body", bird, {0.0f, 0.3f, 0.0f});
    // A sibling of the body, not its child, so it rises in a jump only if the pose moves it as
    // well.
    SceneObject* wing = Part("Wing", bird, {0.2f, 0.35f, 0.0f});
    bird->AddComponent<CharacterPose>()->transitionTime = 0.0f;
    // And a shape with nothing to move and no Animator at all.
    SceneObject* rock = world.CreateObject("Rock");
    rock->AddComponent<CharacterPose>();

    birdAnimator->SetBool("Jumping", true);
    // Walking and carrying act on limbs, and the bird has none. The wing's rotation below must
    // stay untouched by them.
    birdAnimator->SetFloat("MoveState", 1.0f);
    birdAnimator->SetBool("Carrying", true);
    // The rock is in the world while these frames run, so getting through them also covers a pose
    // without an Animator or parts.
    const auto lift = Sample(kFramesPerSecond, [&] { return wing->LocalPosition().y - 0.35f; });
    EXPECT_GT(Max(lift), 0.3f);
    // Everything the bird has rises together.
    EXPECT_NEAR(birdBody->LocalPosition().y - 0.3f, wing->LocalPosition().y - 0.35f, 1e-5f);
    EXPECT_EQ(wing->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bird->LocalPosition(), glm::vec3(0.0f));
}

TEST_F(CharacterPoseTest, ConfiguredFigure_IsPosedFromTheCharactersObject)
{
    // The pose may sit on the character with the figure named, as well as on the figure.
    pose->SetEnabled(false);
    CharacterPose* onCharacter = character->AddComponent<CharacterPose>();
    onCharacter->figure = model;
    onCharacter->transitionTime = 0.0f;
    animator->SetBool("Sitting", true);
    RunFrames(1);
    EXPECT_NEAR(ForwardSwing(*leftLeg), 90.0f, 0.5f);
}

TEST_F(CharacterPoseTest, Disabled_LeavesTheFigureAtRest)
{
    animator->SetFloat("MoveState", 1.0f);
    animator->SetBool("Jumping", true);
    RunFrames(20);
    // Makes sure that the figure is really in motion, since finding it at rest afterwards would
    // otherwise mean little.
    ASSERT_GT(std::fabs(ForwardSwing(*leftLeg)), 1.0f);
    // No frame runs after this, so the rest pose has to be restored by the disabling itself.
    pose->SetEnabled(false);
    for (SceneObject* part : Parts()) EXPECT_EQ(part->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << part->Name();
    EXPECT_EQ(body->LocalPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace
} // namespace platform
