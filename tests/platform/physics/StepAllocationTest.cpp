// Steps allocate nothing in steady state: a busy scene (zones, moving bodies crossing them,
// falling and resting bodies, notifications every step) counted through the test support's replaced operator new.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/AllocationCounter.h"
#include "PhysicsFixture.h"

namespace platform::testing {
namespace {

// The counter itself counts: a zero below would prove nothing.
TEST(AllocationCounter, CountsEachAllocation)
{
    const std::size_t before = testing_support::HeapAllocations();
    auto held = std::make_unique<std::vector<int>>(100);
    EXPECT_EQ(testing_support::HeapAllocations() - before, 2u);
}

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
    const std::size_t before = testing_support::HeapAllocations();
    for (int step = 480; step < 960; ++step) {
        place(step);
        physics.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0u);
    EXPECT_GT(heard - heardBefore, 100); // the steps did notify
}

} // namespace
} // namespace platform::testing
