// The character body's Move: sliding along walls, stopping in corners, never sinking into
// solid shapes, keeping to the ground and box tops, and what it ignores.
#include <functional>
#include <limits>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "PhysicsFixture.h"
#include "physics/Overlap.h"

namespace platform::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265358979f;
// The player's walk: 5 m/s with the constant downward push of 2 x 5 m/s.
constexpr float kDown = -2.0f * 5.0f * kFrame;

class CharacterTest : public PhysicsTest {
protected:
    CharacterController* character = nullptr;

    void SetUp() override
    {
        SceneObject* player = Place("Player", {0.0f, 0.0f, 0.0f});
        character = player->AddComponent<CharacterController>(); // radius 0.5, height 2, feet at the origin
        engine.Frame(); // a frame's game time for Velocity
    }

    glm::vec3 Position() const { return character->Owner().Position(); }

    // How far the capsule's surface is outside `shape`: below 0 when it sank in.
    float Clearance(const WorldShape& shape) const
    {
        const Capsule capsule = std::get<Capsule>(character->ComputeWorldShape());
        return CapsuleContact(capsule.a, capsule.b, shape).distance - capsule.radius;
    }
};

TEST_F(CharacterTest, MovingDiagonallyIntoAWallSlidesAlongIt)
{
    BoxCollider* wall = SolidBox("Wall", {2.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 40.0f}); // its face at x = 2
    for (int frame = 0; frame < 60; ++frame) {
        character->Move(glm::vec3(0.1f, kDown, 0.1f));
        ASSERT_LE(Position().x, 1.5f + 1e-4f) << "frame " << frame;
        ASSERT_GE(Clearance(wall->ComputeWorldShape()), -1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(Position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(Position().z, 6.0f, 1e-3f); // the whole of the along-wall motion
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(HasFlag(character->LastCollisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(character->IsGrounded());
}

// One long move (a stall, a teleport-like step) still meets a wall thinner than the body.
TEST_F(CharacterTest, AFastMoveDoesNotPassThroughAThinWall)
{
    SolidBox("Fence", {2.0f, 1.0f, 0.0f}, {0.1f, 2.0f, 10.0f}); // face at x = 1.95
    character->Move(glm::vec3(4.0f, kDown, 1.0f));
    EXPECT_NEAR(Position().x, 1.45f, 1e-3f);
    EXPECT_NEAR(Position().z, 1.0f, 1e-3f);
}

// A frame at a high time scale asks for far more than the controller resolves in one Move: it
// goes 256 pieces of half the radius (64 m for this body) and no further, never through a wall.
TEST_F(CharacterTest, AMoveLongerThanItResolves_StopsAtAThinWallOrGoesItsReach)
{
    SolidBox("Fence", {2.0f, 1.0f, 0.0f}, {0.1f, 2.0f, 10.0f}); // face at x = 1.95
    constexpr float kReach = 256 * 0.25f;
    struct Case {
        float length;    // metres along +x, with the player's downward push in proportion
        float expectedX; // where the body ends
    };
    const Case cases[] = {{60.0f, 1.45f}, {1'000.0f, 1.45f}, {1e6f, 1.45f}, {1e30f, 1.45f}};
    for (const Case& c : cases) {
        character->Owner().SetPosition({0.0f, 0.0f, 0.0f});
        character->Move(glm::vec3(c.length, -2.0f * c.length, 0.0f));
        EXPECT_NEAR(Position().x, c.expectedX, 1e-3f) << c.length << " m";
        EXPECT_NEAR(Position().y, 0.0f, 1e-4f) << c.length << " m";
    }

    // With nothing in the way, the reach and no further.
    character->Owner().SetPosition({0.0f, 0.0f, 0.0f});
    character->Move(glm::vec3(0.0f, 0.0f, -1'000.0f));
    EXPECT_NEAR(Position().z, -kReach, 1e-2f);
}

TEST_F(CharacterTest, AMoveTooLongToMeasure_GoesNowhere)
{
    const glm::vec3 at = Position();
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        character->Move(glm::vec3(bad, kDown, 0.0f));
        EXPECT_EQ(Position(), at) << bad;
    }
}

TEST_F(CharacterTest, StopsInAnInsideCorner)
{
    SolidBox("East", {2.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});  // face at x = 2
    SolidBox("North", {0.0f, 1.0f, 2.5f}, {10.0f, 2.0f, 1.0f}); // face at z = 2
    for (int frame = 0; frame < 60; ++frame) character->Move(glm::vec3(0.1f, kDown, 0.1f));
    EXPECT_NEAR(Position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(Position().z, 1.5f, 1e-3f);
    const glm::vec3 before = Position();
    character->Move(glm::vec3(0.1f, kDown, 0.1f));
    EXPECT_LT(glm::length(Position() - before), 1e-4f);
    EXPECT_LT(glm::length(character->Velocity()), 1e-2f);
}

// Whatever the obstacle's shape, walking into it in any direction never sinks the capsule in.
TEST_F(CharacterTest, NeverSinksIntoSolidShapes)
{
    struct Case {
        std::string name;
        std::function<Collider*()> make;
    };
    const Case cases[] = {
        {"box", [&] { return SolidBox("Obstacle", {2.0f, 1.0f, 0.3f}, {1.0f, 2.0f, 1.0f}); }},
        {"turned box", [&] {
             BoxCollider* box = SolidBox("Obstacle", {2.0f, 1.0f, 0.3f}, {1.0f, 2.0f, 2.0f});
             box->Owner().SetRotation(glm::angleAxis(kPi / 5.0f, glm::vec3(0, 1, 0)));
             return box;
         }},
        {"ball", [&] {
             auto* ball = Place("Obstacle", {2.0f, 0.5f, 0.3f})->AddComponent<SphereCollider>();
             ball->radius = 0.8f;
             return ball;
         }},
        {"pillar", [&] {
             auto* pillar = Place("Obstacle", {2.0f, 1.0f, 0.3f})->AddComponent<CapsuleCollider>();
             pillar->radius = 0.4f;
             pillar->height = 4.0f;
             return pillar;
         }},
        {"another character", [&] {
             auto* other = Place("Obstacle", {2.0f, 0.0f, 0.3f})->AddComponent<CharacterController>();
             return other;
         }},
    };
    const glm::vec3 directions[] = {{1, 0, 0}, {1, 0, 0.5f}, {1, 0, -0.5f}, {1, 0, 0.1f}};
    for (const Case& c : cases) {
        for (const glm::vec3& direction : directions) {
            character->Owner().SetPosition({0.0f, 0.0f, 0.0f});
            Collider* obstacle = c.make();
            float travelled = 0.0f;
            for (int frame = 0; frame < 90; ++frame) {
                const glm::vec3 before = Position();
                character->Move(glm::normalize(direction) * 0.08f + glm::vec3(0.0f, kDown, 0.0f));
                travelled += glm::length(Position() - before);
                ASSERT_GE(Clearance(obstacle->ComputeWorldShape()), -1e-3f)
                    << c.name << " frame " << frame << " direction " << direction.z;
            }
            EXPECT_GT(travelled, 0.9f) << c.name; // it reached the obstacle, it did not stick at once
            obstacle->Owner().SetActive(false);
            world.Destroy(&obstacle->Owner());
        }
    }
}

TEST_F(CharacterTest, KeepsToTheGroundPlane)
{
    for (int frame = 0; frame < 30; ++frame) character->Move(glm::vec3(0.05f, kDown, 0.0f));
    EXPECT_NEAR(Position().y, 0.0f, 1e-5f);
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_TRUE(HasFlag(character->LastCollisionFlags(), CollisionFlags::Below));
    character->Move(glm::vec3(0.05f, 0.0f, 0.0f)); // no push down: still standing there
    EXPECT_TRUE(character->IsGrounded());

    // Lifted, it is in the air until moves bring it down again.
    physics.Settings().groundHeight = -1.0f;
    character->Move(glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(character->IsGrounded());
    for (int frame = 0; frame < 10; ++frame) character->Move(glm::vec3(0.0f, kDown, 0.0f));
    EXPECT_NEAR(Position().y, -1.0f, 1e-5f);
    EXPECT_TRUE(character->IsGrounded());
}

TEST_F(CharacterTest, StandsOnABoxTopAndStepsDownOffItsEdge)
{
    SolidBox("Crate", {0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}); // top at y = 1, edge at x = 2
    character->Owner().SetPosition({0.0f, 1.2f, 0.0f});
    for (int frame = 0; frame < 10; ++frame) character->Move(glm::vec3(0.0f, kDown, 0.0f));
    EXPECT_NEAR(Position().y, 1.0f, 1e-4f);
    EXPECT_TRUE(character->IsGrounded());
    // Walking across the top keeps its height.
    for (int frame = 0; frame < 15; ++frame) {
        character->Move(glm::vec3(0.08f, kDown, 0.0f));
        ASSERT_NEAR(Position().y, 1.0f, 1e-4f) << "frame " << frame;
    }
    // Past the edge it comes down to the floor.
    for (int frame = 0; frame < 60; ++frame) character->Move(glm::vec3(0.08f, kDown, 0.0f));
    EXPECT_GT(Position().x, 3.0f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
}

// Triggers, its own parts and switched-off colliders do not stop it.
TEST_F(CharacterTest, PassesThroughTriggersItsOwnPartsAndSwitchedOffColliders)
{
    Heard heard;
    TriggerBox("Zone", {1.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, &heard);
    SceneObject* part = world.CreateObject("Carried", &character->Owner());
    part->SetLocalPosition({0.8f, 1.0f, 0.0f});
    part->AddComponent<BoxCollider>();
    BoxCollider* off = SolidBox("Off", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    off->SetEnabled(false);
    for (int frame = 0; frame < 50; ++frame) character->Move(glm::vec3(0.1f, kDown, 0.0f));
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
}

TEST_F(CharacterTest, VelocityIsTheMotionOverTheFrame)
{
    character->Move(glm::vec3(0.1f, 0.0f, -0.05f));
    EXPECT_NEAR(character->Velocity().x, 0.1f / kFrame, 1e-2f);
    EXPECT_NEAR(character->Velocity().z, -0.05f / kFrame, 1e-2f);
    // Pressed into the ground, only what it actually moved counts.
    character->Move(glm::vec3(0.0f, kDown, 0.0f));
    EXPECT_NEAR(glm::length(character->Velocity()), 0.0f, 1e-3f);
}

TEST_F(CharacterTest, ASwitchedOffControllerDoesNotMove)
{
    character->SetEnabled(false);
    character->Move(glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    EXPECT_EQ(character->Velocity(), glm::vec3(0.0f));
}

// Its capsule is a body collider: zones hear it at the next fixed step, not during Move.
TEST_F(CharacterTest, ZonesHearTheCharacterAtTheNextStep)
{
    Heard heard;
    TriggerBox("Zone", {3.0f, 1.0f, 0.0f}, glm::vec3(2.0f), &heard);
    character->Move(glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(heard.empty());
    engine.Frame();
    EXPECT_EQ(heard, (Heard{"enter:Player"}));
    character->Move(glm::vec3(-2.0f, 0.0f, 0.0f));
    engine.Frame();
    EXPECT_EQ(heard, (Heard{"enter:Player", "exit:Player"}));
}

} // namespace
} // namespace platform::testing
