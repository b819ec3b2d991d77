// The player's walk under the stick, through real frames: speed and direction relative to the
// camera, the camera's pitch, the downward push, stopping, turning, switching movement off and
// sliding along walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "WalkingPlayerFixture.h"
#include "physics/BoxCollider.h"

namespace Game::testing {
namespace {

class TopDownMovementTest : public WalkingPlayerTest {
protected:
    // Holds the stick for a second after the frame that makes it current; returns the velocity.
    glm::vec3 VelocityOverASecond(float horizontal, float vertical)
    {
        Stick(horizontal, vertical);
        engine.Frame();
        const glm::vec3 start = Position();
        Frames(60);
        return Position() - start;
    }

    // Frames until the player faces `direction` (at most `limit`).
    int FramesToFace(const glm::vec3& direction, int limit = 120)
    {
        for (int frames = 1; frames <= limit; ++frames) {
            engine.Frame();
            if (glm::dot(Facing(), direction) > 0.99999f) return frames;
        }
        return -1;
    }

    float MoveState() const { return animator->GetFloat("MoveState"); }
};

TEST_F(TopDownMovementTest, TheStickWalksRelativeToTheCameraAtItsDeflection_PitchNeverSlowsIt)
{
    struct Case {
        const char* name;
        float pitch, yaw;       // camera, degrees
        float stickH, stickV;   // joystick
        glm::vec3 velocity;     // expected, metres per second
    };
    const std::vector<Case> cases = {
        {"full stick up, camera looking down at 45", 45.0f, 0.0f, 0.0f, 1.0f, {0.0f, 0.0f, 5.0f}},
        {"full stick up, steep camera turned right", 70.0f, 90.0f, 0.0f, 1.0f, {5.0f, 0.0f, 0.0f}},
        {"full stick right", 45.0f, 0.0f, 1.0f, 0.0f, {5.0f, 0.0f, 0.0f}},
        {"half stick up", 45.0f, 0.0f, 0.0f, 0.5f, {0.0f, 0.0f, 2.5f}},
        {"0.6 left under a camera turned round", 30.0f, 180.0f, -0.6f, 0.0f, {3.0f, 0.0f, 0.0f}},
        // Turned by the whole camera rotation, then flattened: a diagonal leans to the camera's side.
        {"diagonal stick under a 45 degree camera", 45.0f, 0.0f, 0.7071068f, 0.7071068f,
         {5.0f * 0.8164966f, 0.0f, 5.0f * 0.5773503f}},
        {"almost overhead camera still gives a direction", 89.99f, 0.0f, 0.0f, 1.0f, {0.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AimCamera(c.pitch, c.yaw);
        const glm::vec3 velocity = VelocityOverASecond(c.stickH, c.stickV);
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(velocity.y, 0.0f, 1e-4f) << "stays on the ground";
        EXPECT_NEAR(velocity.z, c.velocity.z, 1e-3f);
        EXPECT_NEAR(MoveState(), glm::length(glm::vec3(c.stickH, 0.0f, c.stickV)), 1e-5f);
        EXPECT_GT(glm::dot(Facing(), glm::normalize(c.velocity)), 0.99999f) << "faces the way it walks";
        EXPECT_TRUE(IsMoving());
        EXPECT_LT(glm::length(movement->MoveDirection() - glm::vec3(c.stickH, 0.0f, c.stickV)), 1e-6f)
            << "the raw stick, not the world";
    }
}

// The ground plane far below, so that the constant downward part shows.
TEST_F(TopDownMovementTest, NoGroundDirection_NeitherMovesNorTurns_ButCountsAsMovingAndIsPushedDown)
{
    engine.GetPhysics().Settings().groundHeight = -100.0f;
    AimCamera(90.0f, 0.0f); // straight down: the stick's up has no horizontal part
    const glm::vec3 facing = Facing();
    const glm::vec3 start = Position();

    Stick(0.0f, 1.0f);
    Frames(7); // six frames of motion after the one that makes the stick current
    const glm::vec3 moved = Position() - start;
    EXPECT_NEAR(moved.x, 0.0f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-5f);
    EXPECT_NEAR(moved.y, -2.0f * 5.0f * 7 * kFrameSeconds, 1e-3f) << "2 x 5 m/s down in every frame";
    EXPECT_GT(glm::dot(Facing(), facing), 0.999999f);
    EXPECT_TRUE(IsMoving());
    EXPECT_NEAR(MoveState(), 1.0f, 1e-6f);

    Stick(0.0f, 0.0f);
    engine.Frame();
    const float y = Position().y;
    engine.Frame();
    EXPECT_NEAR(Position().y - y, -2.0f * 5.0f * kFrameSeconds, 1e-4f) << "also with the stick released";
    EXPECT_FALSE(IsMoving());
}

TEST_F(TopDownMovementTest, ReleasingTheStickStopsAtOnce_AndKeepsTheFacing)
{
    Stick(1.0f, 0.0f);
    Frames(40);
    ASSERT_GT(glm::dot(Facing(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99999f);

    Stick(0.0f, 0.0f);
    const glm::vec3 before = Position();
    engine.Frame();
    EXPECT_NEAR(glm::length(Position() - before), 0.0f, 1e-6f) << "no deceleration";
    EXPECT_FALSE(IsMoving());
    EXPECT_EQ(movement->MoveDirection(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(MoveState(), 0.0f);
    Frames(30);
    EXPECT_GT(glm::dot(Facing(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99999f);
    EXPECT_NEAR(glm::length(Position() - before), 0.0f, 1e-6f);
}

// Zones wait for the player to stand still: a movement switched off mid-walk must not keep
// reporting that walk.
TEST_F(TopDownMovementTest, AMovementComponentSwitchedOffMidWalkReportsStandingStill)
{
    Stick(0.0f, 1.0f);
    Frames(10);
    ASSERT_TRUE(IsMoving());
    movement->SetEnabled(false);
    EXPECT_FALSE(IsMoving());
    const glm::vec3 at = Position();
    engine.Frame();
    EXPECT_FLOAT_EQ(MoveState(), 0.0f);
    EXPECT_EQ(Position(), at);
}

TEST_F(TopDownMovementTest, AReversalTurnsAtTheRotateSpeed_180DegreesIn045SecondsByDefault)
{
    struct Case {
        float rotateSpeed;
        int frames; // 180 / (rotateSpeed * 100 / 60), at 60 frames a second
    };
    const std::vector<Case> cases = {{4.0f, 27}, {2.0f, 54}, {12.0f, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotateSpeed);
        movement->_rotateSpeed = c.rotateSpeed;
        Stick(0.0f, 1.0f);
        ASSERT_GT(FramesToFace({0.0f, 0.0f, 1.0f}), 0);

        Stick(0.0f, -1.0f);
        engine.Frame(); // makes the reversed stick current and takes the first step
        const glm::vec3 firstStep = Facing();
        const int frames = 1 + FramesToFace({0.0f, 0.0f, -1.0f});
        EXPECT_NEAR(frames, c.frames, 1);
        const float stepDegrees = glm::degrees(std::acos(std::clamp(firstStep.z, -1.0f, 1.0f)));
        EXPECT_NEAR(stepDegrees, c.rotateSpeed * 100.0f * kFrameSeconds, 0.05f) << "turns smoothly, no snap";
    }
}

TEST_F(TopDownMovementTest, DisableMovement_SwitchesTheBodyOff_StandsStill_EnableWalksAgain)
{
    auto* body = player->Owner().GetComponent<platform::CharacterController>();
    Stick(0.0f, 1.0f);
    Frames(10);
    ASSERT_TRUE(body->IsRegistered());
    ASSERT_GT(MoveState(), 0.0f);

    movement->DisableMovement();
    EXPECT_FALSE(movement->MovementEnabled());
    EXPECT_FALSE(body->IsRegistered()) << "the collider is off";
    EXPECT_EQ(movement->MoveDirection(), glm::vec3(0.0f));
    EXPECT_FALSE(IsMoving());

    const glm::vec3 at = Position();
    const glm::vec3 facing = Facing();
    engine.Frame();
    EXPECT_FLOAT_EQ(MoveState(), 0.0f) << "standing on the next frame";
    Stick(1.0f, 0.0f); // a new direction is ignored as well
    Frames(20);
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(Facing(), facing);
    EXPECT_FALSE(IsMoving());

    movement->EnableMovement();
    EXPECT_TRUE(movement->MovementEnabled());
    EXPECT_TRUE(body->IsRegistered());
    engine.Frame();
    EXPECT_TRUE(IsMoving());
    EXPECT_NEAR(Position().x - at.x, 5.0f * kFrameSeconds, 1e-4f);
}

TEST_F(TopDownMovementTest, WalkingDiagonallyIntoAWallSlidesAlongIt)
{
    auto* wall = world.CreateObject("Wall")->AddComponent<platform::BoxCollider>();
    wall->Owner().SetPosition({2.5f, 1.0f, 0.0f});
    wall->size = {1.0f, 2.0f, 60.0f}; // its face at x = 2
    AimCamera(0.0f, 0.0f);             // level: the diagonal stick walks the world's diagonal
    Stick(0.7071068f, 0.7071068f);
    engine.Frame();
    const float z0 = Position().z;
    Frames(120);
    EXPECT_NEAR(Position().x, 2.0f - kBodyRadius, 1e-3f) << "held by the wall";
    EXPECT_NEAR(Position().z - z0, 2.0f * 5.0f * 0.7071068f, 0.05f) << "keeps the part along the wall";
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
}

} // namespace
} // namespace Game::testing
