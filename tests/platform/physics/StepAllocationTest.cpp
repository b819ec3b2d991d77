// Steps allocate nothing in steady state: a busy scene (zones, moving bodies crossing them,
// falling and resting bodies, notifications every step) counted through a replaced operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "PhysicsFixture.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

void* CountedAlloc(std::size_t size, std::size_t alignment)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* memory = alignment <= alignof(std::max_align_t)
                       ? std::malloc(size)
                       : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!memory) throw std::bad_alloc();
    return memory;
}

} // namespace

void* operator new(std::size_t size) { return CountedAlloc(size, 0); }
void* operator new[](std::size_t size) { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace platform::testing {
namespace {

// Counts what it hears without allocating.
class CountingListener : public ComponentOf<CountingListener>, public TriggerListener {
public:
    int* count = nullptr;
    void OnTriggerEnter(Collider&) override { ++*count; }
    void OnTriggerExit(Collider&) override { ++*count; }
};

TEST_F(PhysicsTest, StepsAllocateNothingOnceWarm)
{
    int heard = 0;
    for (int i = 0; i < 100; ++i) {
        BoxCollider* zone = TriggerBox("Zone", {static_cast<float>(i % 10) * 4.0f, 0.5f, static_cast<float>(i / 10) * 4.0f},
                                       {2.0f, 1.0f, 2.0f}, nullptr);
        zone->Owner().AddComponent<CountingListener>()->count = &heard;
    }
    std::vector<SceneObject*> walkers;
    for (int i = 0; i < 40; ++i) walkers.push_back(&KinematicBall("Walker", {0.0f, 0.5f, 0.0f})->Owner());
    for (int i = 0; i < 10; ++i) {
        SolidBox("Crate", {static_cast<float>(i) * 4.0f + 2.0f, 0.5f, 2.0f}, glm::vec3(1.0f));
        SceneObject* tip = Place("Tip", {static_cast<float>(i) * 4.0f + 2.0f, 3.0f, 2.0f});
        tip->AddComponent<Rigidbody>();
        tip->AddComponent<SphereCollider>()->radius = 0.25f;
    }

    // Walkers circle through the zones with a period of 240 steps, so every crossing repeats.
    const auto place = [&](int step) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float angle = 6.2831853f * (static_cast<float>(step) / 240.0f + static_cast<float>(i) / 40.0f);
            walkers[i]->SetPosition({18.0f + 14.0f * std::cos(angle), 0.5f, 18.0f + 14.0f * std::sin(angle)});
        }
    };
    for (int step = 0; step < 480; ++step) {
        place(step);
        physics.Step(1.0f / 60.0f);
    }
    const int heardBefore = heard;
    const std::size_t before = g_allocations.load();
    for (int step = 480; step < 960; ++step) {
        place(step);
        physics.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(g_allocations.load() - before, 0u);
    EXPECT_GT(heard - heardBefore, 100); // the steps did notify
}

} // namespace
} // namespace platform::testing
