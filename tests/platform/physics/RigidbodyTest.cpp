// Falling bodies: they land and rest on the floor and on solid tops, stop at walls, bounce
// when asked, never stay under the floor or stuck inside what they start in; kinematic bodies
// stay where their transform puts them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "PhysicsFixture.h"

namespace platform::testing {
namespace {

constexpr float kPi = 3.14159265358979f;

class RigidbodyTest : public PhysicsTest {
protected:
    // A falling ball of radius 0.25 (a dropped tip).
    Rigidbody* Tip(glm::vec3 position, bool trigger = false)
    {
        SceneObject* object = Place("Tip", position);
        auto* body = object->AddComponent<Rigidbody>();
        auto* ball = object->AddComponent<SphereCollider>();
        ball->radius = 0.25f;
        ball->isTrigger = trigger;
        return body;
    }

    float Height(const Rigidbody& body) const { return body.Owner().Position().y; }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheFloor)
{
    Rigidbody* tip = Tip({0.0f, 3.0f, 0.0f});
    RunFrames(30);
    // Half a second at 9.81 m/s^2, stepped 1/60 s at a time: 1.27 m.
    EXPECT_NEAR(3.0f - Height(*tip), 9.81f * 30.0f * 31.0f / 2.0f / 3600.0f, 1e-3f);
    EXPECT_FALSE(tip->IsGrounded());

    RunFrames(60);
    EXPECT_NEAR(Height(*tip), 0.25f, 1e-3f);
    EXPECT_TRUE(tip->IsGrounded());
    EXPECT_EQ(tip->velocity, glm::vec3(0.0f));
    const float resting = Height(*tip);
    RunFrames(60);
    EXPECT_EQ(Height(*tip), resting); // no creeping, no jitter
}

// Each shape lands with its lowest point on the floor, the ground plane moved to 1.
TEST_F(RigidbodyTest, EachShapeLandsOnItsLowestPoint)
{
    physics.Settings().groundHeight = 1.0f;
    struct Case {
        std::string name;
        std::function<void(SceneObject&)> add;
        float restingHeight; // of the object's origin
    };
    const Case cases[] = {
        {"ball", [](SceneObject& o) { o.AddComponent<SphereCollider>()->radius = 0.3f; }, 1.3f},
        {"box", [](SceneObject& o) { o.AddComponent<BoxCollider>()->size = {1.0f, 0.4f, 1.0f}; }, 1.2f},
        {"turned box",
         [](SceneObject& o) {
             o.SetRotation(glm::angleAxis(kPi / 4.0f, glm::vec3(0, 0, 1)));
             o.AddComponent<BoxCollider>();
         },
         1.0f + std::sqrt(0.5f)},
        {"capsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>()->height = 3.0f; }, 2.5f},
        {"capsule off centre",
         [](SceneObject& o) {
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->center = {0.0f, 1.0f, 0.0f};
         },
         1.0f},
        {"no collider", [](SceneObject&) {}, 1.0f},
    };
    for (const Case& c : cases) {
        SceneObject* object = Place("Body", {0.0f, 6.0f, 0.0f});
        object->AddComponent<Rigidbody>();
        c.add(*object);
        RunFrames(120);
        EXPECT_NEAR(object->Position().y, c.restingHeight, 1e-3f) << c.name;
        object->SetActive(false);
        world.Destroy(object);
    }
}

TEST_F(RigidbodyTest, RestsOnTheTopOfSolidStaticColliders)
{
    struct Case {
        std::string name;
        std::function<void()> build;
        float restingHeight;
    };
    const Case cases[] = {
        {"box", [&] { SolidBox("Crate", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}); }, 1.25f},
        {"box turned about y",
         [&] { SolidBox("Crate", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f})->Owner().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); },
         1.25f},
        {"box on a scaled parent",
         [&] {
             SceneObject* parent = Place("Stand", {0.0f, 0.0f, 0.0f});
             parent->SetLocalScale({3.0f, 2.0f, 3.0f});
             auto* box = world.CreateObject("Crate", parent)->AddComponent<BoxCollider>();
             box->center = {0.0f, 0.5f, 0.0f}; // top at 2
         },
         2.25f},
        {"ball", [&] { Place("Crate", {0.0f, 0.0f, 0.0f})->AddComponent<SphereCollider>()->radius = 0.8f; }, 1.05f},
        {"capsule lying down",
         [&] {
             SceneObject* log = Place("Crate", {0.0f, 0.5f, 0.0f});
             log->SetRotation(glm::angleAxis(kPi / 2.0f, glm::vec3(0, 0, 1)));
             log->AddComponent<CapsuleCollider>()->height = 4.0f;
         },
         1.25f},
    };
    for (const Case& c : cases) {
        c.build();
        Rigidbody* tip = Tip({0.0f, 4.0f, 0.0f});
        RunFrames(120);
        EXPECT_NEAR(Height(*tip), c.restingHeight, 2e-3f) << c.name;
        EXPECT_TRUE(tip->IsGrounded()) << c.name;
        // Taking the support away lets it fall on to the floor.
        SceneObject* support = world.Find("Stand") ? world.Find("Stand") : world.Find("Crate");
        support->SetActive(false);
        RunFrames(60);
        EXPECT_NEAR(Height(*tip), 0.25f, 1e-3f) << c.name;
        world.Destroy(support);
        world.Destroy(&tip->Owner());
        engine.Frame();
    }
}

// A small body falling fast is not carried through a plank thinner than a step's fall.
TEST_F(RigidbodyTest, SmallFastBodiesDoNotFallThroughThinPlanks)
{
    SolidBox("Plank", {0.0f, 1.0f, 0.0f}, {2.0f, 0.02f, 2.0f}); // top at 1.01
    SceneObject* coin = Place("Coin", {0.0f, 1.3f, 0.0f});
    auto* body = coin->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0.0f, -30.0f, 0.0f}; // half a metre a step: from 1.3 straight to 0.8
    coin->AddComponent<SphereCollider>()->radius = 0.05f;
    RunFrames(10);
    EXPECT_NEAR(coin->Position().y, 1.06f, 1e-3f);
}

// Thrown, it flies on until it lands, and there it stops.
TEST_F(RigidbodyTest, ALandingBodyStopsWithoutSliding)
{
    Rigidbody* tip = Tip({0.0f, 1.0f, 0.0f});
    tip->velocity = {3.0f, 2.0f, 0.0f};
    float landedAt = 0.0f;
    for (int frame = 0; frame < 120 && !tip->IsGrounded(); ++frame) {
        engine.Frame();
        landedAt = tip->Owner().Position().x;
    }
    ASSERT_TRUE(tip->IsGrounded());
    EXPECT_GT(landedAt, 1.5f);
    RunFrames(30);
    EXPECT_EQ(tip->Owner().Position().x, landedAt);
    EXPECT_EQ(tip->velocity, glm::vec3(0.0f));
}

// Triggers do not hold bodies up; a body of trigger volumes only still rests on the floor.
TEST_F(RigidbodyTest, TriggersDoNotHoldBodiesUp)
{
    Heard heard;
    TriggerBox("Zone", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, &heard);
    Rigidbody* tip = Tip({0.0f, 3.0f, 0.0f}, true);
    RunFrames(90);
    EXPECT_NEAR(Height(*tip), 0.25f, 1e-3f);
    EXPECT_EQ(heard, (Heard{"enter:Tip"}));
}

TEST_F(RigidbodyTest, SidewaysMotionStopsAtAWall)
{
    SolidBox("Wall", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f}); // face at x = 2.5
    Rigidbody* tip = Tip({0.0f, 0.25f, 0.0f});
    tip->useGravity = false;
    tip->velocity = {6.0f, 0.0f, 0.0f};
    RunFrames(60);
    // Up against the wall's face, at most half a millimetre in.
    EXPECT_LE(tip->Owner().Position().x, 2.2506f);
    EXPECT_GT(tip->Owner().Position().x, 2.249f);
    EXPECT_EQ(tip->velocity.x, 0.0f);
}

TEST_F(RigidbodyTest, ABouncyBodyBouncesThenRests)
{
    Rigidbody* tip = Tip({0.0f, 2.0f, 0.0f});
    tip->bounciness = 0.5f;
    float highestAfterLanding = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < 300; ++frame) {
        engine.Frame();
        landed = landed || Height(*tip) < 0.3f;
        if (landed) highestAfterLanding = std::max(highestAfterLanding, Height(*tip));
    }
    EXPECT_GT(highestAfterLanding, 0.5f); // a quarter of the drop, give or take the steps
    EXPECT_LT(highestAfterLanding, 1.0f);
    EXPECT_NEAR(Height(*tip), 0.25f, 1e-3f);
    EXPECT_TRUE(tip->IsGrounded());
}

// A body put inside a solid collider, or under the floor, does not hang there.
TEST_F(RigidbodyTest, BodiesStartingInsideComeOut)
{
    SolidBox("Crate", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    Rigidbody* inside = Tip({0.0f, 1.0f, 0.0f});
    Rigidbody* under = Tip({3.0f, -2.0f, 0.0f});
    RunFrames(90);
    EXPECT_NEAR(Height(*inside), 0.25f, 1e-3f);
    EXPECT_NEAR(Height(*under), 0.25f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayWhereTheirTransformPutsThem)
{
    Rigidbody* tip = Tip({0.0f, 3.0f, 0.0f});
    tip->isKinematic = true;
    RunFrames(30);
    EXPECT_EQ(Height(*tip), 3.0f);
    tip->Owner().SetPosition({1.0f, 2.0f, 0.0f});
    RunFrames(5);
    EXPECT_EQ(tip->Owner().Position(), glm::vec3(1.0f, 2.0f, 0.0f));
    // Made dynamic again, it falls.
    tip->isKinematic = false;
    RunFrames(60);
    EXPECT_NEAR(Height(*tip), 0.25f, 1e-3f);
}

// Falling happens before the overlaps: the step that brings a body into a zone reports it.
TEST_F(RigidbodyTest, AFallingBodyEntersAZoneInTheStepThatBringsItThere)
{
    Heard heard;
    TriggerBox("Zone", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, &heard); // top at 1
    Rigidbody* tip = Tip({0.0f, 2.0f, 0.0f});
    for (int frame = 0; frame < 60 && heard.empty(); ++frame) {
        engine.Frame();
        const bool touching = Height(*tip) - 0.25f <= 1.0f;
        EXPECT_EQ(heard.empty(), !touching) << "frame " << frame;
    }
    EXPECT_EQ(heard, (Heard{"enter:Tip"}));
}

} // namespace
} // namespace platform::testing
