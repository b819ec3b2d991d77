// The model builder: parts with a mesh, a colour and a transform under a parent, and the calls
// that reach every part of a model.
#include <gtest/gtest.h>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "render/MeshRenderer.h"
#include "render/ModelBuilder.h"
#include "render/RenderSystem.h"

namespace platform {
namespace {

class ModelBuilderTest : public ::testing::Test {
protected:
    // Lamp (a root at x 2)
    //   Post: a cylinder
    //   Arm (a joint at y 2)
    //     Light: a sphere, casting a shadow
    //     Shade: a cone
    SceneObject& BuildLamp()
    {
        // A null parent makes this the root. "Arm" below is given the root, so its y of 2 is
        // measured from the lamp and not from the world.
        SceneObject& root = AddModelNode(world, nullptr, "Lamp", {2.0f, 0.0f, 0.0f});
        AddModelPart(world, root, "Post", MeshKind::Cylinder, {0.0f, 1.0f, 0.0f}, {0.1f, 2.0f, 0.1f}, kGrey);
        SceneObject& arm = AddModelNode(world, &root, "Arm", {0.0f, 2.0f, 0.0f});
        // AddModelPart returns the renderer it made, so CastShadow can take the call directly. The
        // radius of 0.25 is deliberately not half the sphere's size of 0.2: a shadow worked out
        // from the scale would be 0.1 and fail the test that reads it back.
        CastShadow(AddModelPart(world, arm, "Light", MeshKind::Sphere, {0.3f, 0.0f, 0.0f}, glm::vec3(0.2f), kYellow),
                   0.25f);
        AddModelPart(world, arm, "Shade", MeshKind::Cone, {0.3f, 0.1f, 0.0f}, glm::vec3(0.3f), Shade(kGrey, 0.5f));
        return root;
    }

    static inline const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    static inline const glm::vec4 kYellow{1.0f, 0.9f, 0.3f, 1.0f};

    // Must stay above world, which is a reference taken from it: members are initialised in the
    // order they are declared.
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
};

TEST_F(ModelBuilderTest, APartIsAChildShowingItsMeshAtItsPlaceSizeTurnAndColour)
{
    SceneObject& parent = AddModelNode(world, nullptr, "Parent", {1.0f, 2.0f, 3.0f});
    MeshRenderer& part = AddModelPart(world, parent, "Beak", MeshKind::Cone, {0.0f, 0.5f, 0.2f},
                                      {0.1f, 0.2f, 0.3f}, kYellow, AboutX(90.0f));
    SceneObject& object = part.Owner();
    EXPECT_EQ(object.Name(), "Beak");
    EXPECT_EQ(object.Parent(), &parent);
    EXPECT_EQ(part.mesh, MeshKind::Cone);
    EXPECT_EQ(part.color, kYellow);
    EXPECT_FALSE(part.castsShadow);
    EXPECT_EQ(object.LocalPosition(), glm::vec3(0.0f, 0.5f, 0.2f));
    EXPECT_EQ(object.LocalScale(), glm::vec3(0.1f, 0.2f, 0.3f)) << "meshes are unit sized: the scale is the size";
    // A quarter turn about x carries +y onto +z, so the rotated up vector should come out as (0,
    // 0, 1).
    const glm::vec3 up = object.LocalRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.z, 1.0f, 1e-5f) << "turned about x: its top points along +z";
    // The parent is neither turned nor scaled, so the heights simply add: 2 + 0.5 = 2.5.
    EXPECT_NEAR(object.Position().y, 2.5f, 1e-5f);

    EXPECT_EQ(AddModelNode(world, nullptr, "Loose").Parent(), nullptr);
    EXPECT_EQ(Shade({0.5f, 0.4f, 1.0f, 0.3f}, 0.5f), glm::vec4(0.25f, 0.2f, 0.5f, 0.3f)) << "alpha kept";
}

TEST_F(ModelBuilderTest, AShadowCastingPartCastsARoundShadowOfItsRadius)
{
    SceneObject& lamp = BuildLamp();
    const MeshRenderer* light = lamp.FindChild("Arm")->FindChild("Light")->GetComponent<MeshRenderer>();
    EXPECT_TRUE(light->castsShadow);
    EXPECT_EQ(light->shadowRadius, 0.25f);
    EXPECT_FALSE(lamp.FindChild("Post")->GetComponent<MeshRenderer>()->castsShadow);
}

TEST_F(ModelBuilderTest, SetModelStaticAndLayerReachEveryPart)
{
    RenderSystem& render = engine.GetRender();
    SceneObject& lamp = BuildLamp();
    // Post, Light and Shade; the root and the arm carry no renderer. An assertion, because with an
    // empty list the loops below would pass without checking anything.
    ASSERT_EQ(lamp.GetComponentsInChildren<MeshRenderer>().size(), 3u);
    // Read after the lamp is built, so that adding its parts cannot account for the rise checked
    // below.
    const uint64_t version = render.StaticVersion();
    SetModelStatic(lamp, true);
    SetModelLayer(lamp, 7);
    EXPECT_GT(render.StaticVersion(), version) << "the static batch is built again";
    for (const MeshRenderer* renderer : lamp.GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_TRUE(renderer->isStatic);
        EXPECT_EQ(renderer->Owner().Layer(), 7);
    }
    // The layer belongs to the object and not to its renderer, so nodes without a mesh have to get
    // it as well.
    EXPECT_EQ(lamp.Layer(), 7);
    EXPECT_EQ(lamp.FindChild("Arm")->Layer(), 7) << "joints too";
    SetModelStatic(lamp, false);
    for (const MeshRenderer* renderer : lamp.GetComponentsInChildren<MeshRenderer>()) EXPECT_FALSE(renderer->isStatic);
}

} // namespace
} // namespace platform
