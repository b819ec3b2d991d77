// One physics step with 100 trigger volumes and 50 bodies: the target is 50 us or less.
//   BM_PhysicsStep_ZonesAndWalkers - 100 zones (boxes, some turned, balls, capsules) in a 40 m
//                                    grid; 50 kinematic bodies walking circles through them
//   BM_PhysicsStep_WithFallingTips - 40 walkers and 10 tips falling on crates and the floor,
//                                    dropped again every two seconds; 20 solid crates
// Each iteration places the walkers for that step (as tweens and agents would) and steps once;
// zones count their notifications, so the delivery is part of the cost.
//   BM_ColliderChurn               - 1,000 colliders switched off and on again: each leaves
//                                    the physics world and registers again (a slot reused)
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "core/World.h"
#include "engine/Engine.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "physics/TriggerListener.h"

namespace {

using namespace platform;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kZones = 100;
constexpr int kPeriod = 240; // steps for one walk around a circle

class CountingListener : public ComponentOf<CountingListener>, public TriggerListener {
public:
    long* count = nullptr;
    void OnTriggerEnter(Collider&) override { ++*count; }
    void OnTriggerExit(Collider&) override { ++*count; }
};

struct Scene {
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    PhysicsWorld& physics = engine.GetPhysics();
    std::vector<SceneObject*> walkers;
    std::vector<Rigidbody*> tips;
    long heard = 0;

    Scene(int walkerCount, int tipCount)
    {
        for (int i = 0; i < kZones; ++i) AddZone(i);
        for (int i = 0; i < walkerCount; ++i) {
            SceneObject* walker = world.CreateObject("Walker");
            walker->AddComponent<Rigidbody>()->isKinematic = true;
            auto* capsule = walker->AddComponent<CapsuleCollider>();
            capsule->center = {0.0f, 1.0f, 0.0f};
            capsule->radius = 0.4f;
            walkers.push_back(walker);
        }
        for (int i = 0; i < tipCount * 2; ++i) {
            auto* crate = world.CreateObject("Crate")->AddComponent<BoxCollider>();
            crate->Owner().SetPosition({static_cast<float>(i % 5) * 8.0f + 2.0f, 0.4f, static_cast<float>(i / 5) * 8.0f + 2.0f});
            crate->size = {1.5f, 0.8f, 1.5f};
        }
        for (int i = 0; i < tipCount; ++i) {
            SceneObject* tip = world.CreateObject("Tip");
            tips.push_back(tip->AddComponent<Rigidbody>());
            tip->AddComponent<SphereCollider>()->radius = 0.2f;
        }
        for (int step = 0; step < 2 * kPeriod; ++step) Run(step); // warm: every crossing seen once
    }

    void AddZone(int i)
    {
        SceneObject* zone = world.CreateObject("Zone");
        zone->SetPosition({static_cast<float>(i % 10) * 4.0f, 0.0f, static_cast<float>(i / 10) * 4.0f});
        Collider* collider = nullptr;
        switch (i % 4) {
        case 0: collider = zone->AddComponent<BoxCollider>(); break;
        case 1:
            zone->SetRotation(glm::angleAxis(0.4f, glm::vec3(0.0f, 1.0f, 0.0f)));
            collider = zone->AddComponent<BoxCollider>();
            break;
        case 2: collider = zone->AddComponent<SphereCollider>(); break;
        default: collider = zone->AddComponent<CapsuleCollider>(); break;
        }
        if (auto* box = dynamic_cast<BoxCollider*>(collider)) box->size = {2.0f, 2.0f, 2.0f};
        if (auto* ball = dynamic_cast<SphereCollider*>(collider)) ball->radius = 1.0f;
        collider->isTrigger = true;
        zone->AddComponent<CountingListener>()->count = &heard;
    }

    void Run(int step)
    {
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float phase = static_cast<float>(i) / static_cast<float>(walkers.size());
            const float angle = 6.2831853f * (static_cast<float>(step % kPeriod) / kPeriod + phase);
            const float radius = 6.0f + 12.0f * phase;
            walkers[i]->SetPosition({18.0f + radius * std::cos(angle), 0.0f, 18.0f + radius * std::sin(angle)});
        }
        if (step % 120 == 0) {
            for (size_t i = 0; i < tips.size(); ++i) {
                // Alternately above a crate and above the bare floor.
                const float x = static_cast<float>(i % 5) * 8.0f + (i % 2 == 0 ? 2.0f : 5.0f);
                tips[i]->Owner().SetPosition({x, 3.0f, static_cast<float>(i / 5) * 8.0f + 2.0f});
                tips[i]->velocity = glm::vec3(0.0f);
            }
        }
        physics.Step(kStep);
    }
};

void RunScene(benchmark::State& state, int walkers, int tips)
{
    Scene scene(walkers, tips);
    int step = 2 * kPeriod;
    const long heardBefore = scene.heard;
    for (auto _ : state) scene.Run(step++);
    state.counters["notifications_per_step"] =
        static_cast<double>(scene.heard - heardBefore) / static_cast<double>(state.iterations());
    state.counters["overlaps"] = static_cast<double>(scene.physics.OverlapCount());
}

void BM_PhysicsStep_ZonesAndWalkers(benchmark::State& state)
{
    RunScene(state, 50, 0);
}
BENCHMARK(BM_PhysicsStep_ZonesAndWalkers)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_WithFallingTips(benchmark::State& state)
{
    RunScene(state, 40, 10);
}
BENCHMARK(BM_PhysicsStep_WithFallingTips)->Unit(benchmark::kMicrosecond);

void BM_ColliderChurn(benchmark::State& state)
{
    Engine engine{EngineSettings{}};
    std::vector<Collider*> colliders;
    for (int i = 0; i < 1000; ++i) {
        SceneObject* object = engine.GetWorld().CreateObject("Crate");
        object->SetPosition({static_cast<float>(i % 40) * 2.0f, 0.0f, static_cast<float>(i / 40) * 2.0f});
        colliders.push_back(object->AddComponent<BoxCollider>());
    }
    for (auto _ : state) {
        for (Collider* collider : colliders) collider->SetEnabled(false);
        for (Collider* collider : colliders) collider->SetEnabled(true);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(colliders.size()));
    state.counters["colliders"] = static_cast<double>(engine.GetPhysics().ColliderCount());
}
BENCHMARK(BM_ColliderChurn)->Unit(benchmark::kMicrosecond);

} // namespace
