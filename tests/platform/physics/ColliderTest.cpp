// Colliders in world space through their object's transform, and their registration with the
// physics as they are switched on and off, copied and destroyed.
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace platform::testing {
namespace {

constexpr float kPi = 3.14159265358979f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class ColliderTest : public PhysicsTest {
protected:
    // A parent turned and scaled unevenly, and a turned child under it.
    SceneObject* TurnedChild()
    {
        SceneObject* parent = Place("Parent", {1.0f, 2.0f, 3.0f});
        parent->SetLocalRotation(glm::angleAxis(kPi / 2.0f, glm::vec3(0, 1, 0)));
        parent->SetLocalScale({2.0f, 3.0f, 2.0f});
        SceneObject* child = world.CreateObject("Child", parent);
        child->SetLocalPosition({1.0f, 0.0f, 0.0f});
        child->SetLocalRotation(glm::angleAxis(kPi / 6.0f, glm::vec3(1, 0, 0)));
        return child;
    }
};

TEST_F(ColliderTest, BoxBecomesAnOrientedBoxThroughTheHierarchy)
{
    SceneObject* child = TurnedChild();
    auto* box = child->AddComponent<BoxCollider>();
    box->center = {0.0f, 0.5f, 0.0f};
    box->size = {1.0f, 2.0f, -4.0f}; // a negative size counts as its length

    const Obb shape = std::get<Obb>(box->ComputeWorldShape());
    ExpectNear(shape.center, child->TransformPoint(box->center), "centre");
    const glm::mat3 axes = glm::mat3_cast(child->Rotation());
    for (int i = 0; i < 3; ++i) ExpectNear(shape.axes[i], axes[i], "axis");
    ExpectNear(shape.halfExtents, glm::vec3(0.5f, 1.0f, 2.0f) * glm::abs(child->LossyScale()), "half extents");
}

TEST_F(ColliderTest, RoundShapesScaleByTheLargestAxis)
{
    SceneObject* child = TurnedChild(); // lossy scale (2, 3, 2)
    auto* sphere = child->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->center = {0.0f, 1.0f, 0.0f};
    const Sphere ball = std::get<Sphere>(sphere->ComputeWorldShape());
    EXPECT_NEAR(ball.radius, 1.5f, 1e-5f);
    ExpectNear(ball.center, child->TransformPoint(sphere->center), "sphere centre");

    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = 2.0f;
    const Capsule shape = std::get<Capsule>(capsule->ComputeWorldShape());
    EXPECT_NEAR(shape.radius, 0.75f, 1e-5f);
    // Along the object's y axis, ends at (height / 2 - radius) x scale from the centre.
    const glm::vec3 up = child->Rotation() * glm::vec3(0, 1, 0);
    ExpectNear(shape.b - shape.a, up * (2.0f * (3.0f - 0.75f)), "capsule axis");
    ExpectNear(0.5f * (shape.a + shape.b), child->Position(), "capsule centre");
}

TEST_F(ColliderTest, ShortCapsuleIsABallAndCharacterStaysUpright)
{
    SceneObject* object = Place("Thing", {0.0f, 0.0f, 0.0f});
    object->SetLocalRotation(glm::angleAxis(kPi / 2.0f, glm::vec3(0, 0, 1)));
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 0.6f; // shorter than its two round ends
    const Capsule ball = std::get<Capsule>(capsule->ComputeWorldShape());
    ExpectNear(ball.a, ball.b, "no segment left");

    auto* character = object->AddComponent<CharacterController>();
    const Capsule body = std::get<Capsule>(character->ComputeWorldShape());
    EXPECT_NEAR(body.a.x, body.b.x, 1e-5f);
    EXPECT_NEAR(body.b.y - body.a.y, 1.0f, 1e-5f); // height 2 less two radii of 0.5, upright
}

TEST_F(ColliderTest, RegisteredWhileEnabledAndActive)
{
    SceneObject* parent = Place("Parent", {});
    SceneObject* child = world.CreateObject("Child", parent);
    auto* box = child->AddComponent<BoxCollider>();
    EXPECT_TRUE(box->IsRegistered());
    EXPECT_EQ(physics.ColliderCount(), 1u);

    box->SetEnabled(false);
    EXPECT_FALSE(box->IsRegistered());
    box->SetEnabled(true);
    parent->SetActive(false);
    EXPECT_FALSE(box->IsRegistered());
    parent->SetActive(true);
    EXPECT_TRUE(box->IsRegistered());

    // A copy registers on its own; a template never does.
    SceneObject* copy = world.Instantiate(*child);
    EXPECT_TRUE(copy->GetComponent<BoxCollider>()->IsRegistered());
    EXPECT_EQ(physics.ColliderCount(), 2u);
    SceneObject* templ = world.CreateTemplate("Template");
    auto* templateBox = templ->AddComponent<BoxCollider>();
    EXPECT_FALSE(templateBox->IsRegistered());

    world.Destroy(copy);
    world.Destroy(child);
    engine.Frame();
    EXPECT_EQ(physics.ColliderCount(), 0u);
}

} // namespace
} // namespace platform::testing
