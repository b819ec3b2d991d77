// Counts the heap allocations made through operator new while a steady frame is drawn. The
// replacement forwards to malloc and counts only while a test asks, so the rest of this test
// program runs as usual.
#include "WorldRenderFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "render/Models.h"
#include "render/ParticleEffect.h"

namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<int> allocations{0};

void* Allocate(std::size_t size)
{
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
    BuildFigure(world, nullptr)->SetPosition({1.0f, 0.0f, 1.0f});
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
        allocations = 0;
        countingAllocations = true;
        renderer.Draw(context.Size());
        countingAllocations = false;
        EXPECT_EQ(allocations.load(), 0) << "frame " << frame;
    }
    EXPECT_GT(renderer.LastStats().instances, 200);
    EXPECT_EQ(renderer.LastStats().puffs, smoke->puffCount);
}

} // namespace
} // namespace platform::testing
