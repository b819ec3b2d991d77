// Counts the heap allocations made through operator new while a steady frame is drawn (the
// test support's replaced operator new).
#include "WorldRenderFixture.h"

#include "render/ModelBuilder.h"
#include "render/ParticleEffect.h"
#include "support/AllocationCounter.h"

namespace platform::testing {
namespace {

using RendererAllocations = WorldRenderTest;

TEST_F(RendererAllocations, ASteadyFrameAllocatesNothing)
{
    LookFrom({0.0f, 10.0f, -10.0f}, glm::vec3(0.0f));
    MakeGround()->isStatic = true;
    for (int i = 0; i < 200; ++i) {
        MeshRenderer* prop = MakeMesh("Prop", kMeshKinds[static_cast<size_t>(i) % kMeshKinds.size()],
                                      {static_cast<float>(i % 20) - 10.0f, 0.5f, static_cast<float>(i / 20) - 5.0f},
                                      glm::vec3(0.5f));
        prop->isStatic = i % 3 == 0;
        prop->castsShadow = true;
        prop->material->SetFloat("_GrayscaleAmount", i % 5 == 0 ? 1.0f : 0.0f);
    }
    // A model of parts hanging from joints, as the game's figures are.
    SceneObject& model = AddModelNode(world, nullptr, "Model", {1.0f, 0.0f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        SceneObject& joint = AddModelNode(world, &model, "Joint", {0.3f * static_cast<float>(i), 1.0f, 0.0f});
        CastShadow(AddModelPart(world, joint, "Limb", MeshKind::Capsule, {0.0f, -0.4f, 0.0f}, {0.3f, 0.8f, 0.3f},
                                glm::vec4(1.0f)),
                   0.3f);
    }
    ParticleEffect* smoke = world.CreateObject("Smoke")->AddComponent<ParticleEffect>();
    smoke->Play();
    // The first frames size the buffers; the driver settles its own state.
    for (int i = 0; i < 3; ++i) renderer.Draw(context.Size());

    for (int frame = 0; frame < 5; ++frame) {
        // Moving objects move and puffs rise: only the instance data changes.
        for (MeshRenderer* mesh : engine.GetRender().MeshRenderers()) {
            if (!mesh->isStatic) mesh->Owner().SetPosition(mesh->Owner().Position() + glm::vec3(0.01f, 0.0f, 0.0f));
        }
        engine.Frame();
        const std::size_t before = testing_support::HeapAllocations();
        renderer.Draw(context.Size());
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0u) << "frame " << frame;
    }
    EXPECT_GT(renderer.LastStats().instances, 200);
    EXPECT_EQ(renderer.LastStats().puffs, smoke->puffCount);
}

} // namespace
} // namespace platform::testing
