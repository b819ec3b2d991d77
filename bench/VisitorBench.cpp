// One frame of the zoo with 100 visitors walking: the engine's whole headless frame (the visitors'
// animation drivers, their walks' arrival tests, the crowd on the navigation mesh and the figures'
// procedural poses), with the visitors built from the game's own templates. Each visitor walks
// to and fro along its own lane, 30 m long, and turns round at each end from its arrival callback.
// Run: --benchmark_filter=BM_VisitorsWalking
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>
#include <vector>

#include "core/SceneObject.h"
#include "di/Container.h"
#include "engine/Engine.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomerTemplates.h"
#include "game/zoo/ZooInfo.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshSurface.h"

namespace {

using namespace platform;

constexpr int kVisitors = 100;
constexpr float kLaneLength = 30.0f; // metres
constexpr float kLaneGap = 1.0f;     // metres between two lanes

struct WalkingZoo {
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    Container container{world};
    std::vector<Ref<Game::Customer>> visitors;
    int turns = 0; // arrivals at a lane's end

    WalkingZoo()
    {
        world.CreateObject("Floor")->AddComponent<NavMeshSurface>()->size = {kLaneLength + 10.0f, 110.0f};
        container.BindInstance(world.CreateObject("Zoo")->AddComponent<Game::ZooInfo>());
        engine.Frame(); // the mesh is built
        Instantiator& instantiator = *container.Resolve<Instantiator>();
        for (int i = 0; i < kVisitors; ++i) {
            const SceneObject* tmpl = Game::FindOrBuildCustomerTemplate(
                world, Game::kCustomerTemplates[static_cast<size_t>(i) % Game::kCustomerTemplates.size()]);
            const float z = -50.0f + kLaneGap * static_cast<float>(i);
            // Every other visitor starts from the far end, so the lanes' neighbours pass each other.
            const float x = (i % 2 == 0 ? -0.5f : 0.5f) * kLaneLength;
            Game::Customer* visitor = instantiator.Instantiate(*tmpl->GetComponent<Game::Customer>(), {x, 0.0f, z},
                                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            visitors.emplace_back(visitor);
        }
        engine.Frame(); // placed on the mesh
        for (Ref<Game::Customer>& visitor : visitors) WalkOn(visitor.Get());
    }

    void WalkOn(Game::Customer* visitor)
    {
        if (!visitor) return;
        glm::vec3 to = visitor->Owner().Position();
        to.x = to.x < 0.0f ? 0.5f * kLaneLength : -0.5f * kLaneLength;
        visitor->MoveTo(to, [this, ref = Ref<Game::Customer>(visitor)] {
            ++turns;
            WalkOn(ref.Get());
        });
    }
};

// Visitors going at more than half their speed: shows the crowd really walks.
int Moving(const WalkingZoo& zoo)
{
    int moving = 0;
    for (const Ref<Game::Customer>& visitor : zoo.visitors) {
        const NavMeshAgent* agent = visitor ? visitor->Owner().GetComponent<NavMeshAgent>() : nullptr;
        if (agent && glm::length(agent->Velocity()) > 0.5f * agent->speed) ++moving;
    }
    return moving;
}

void BM_VisitorsWalking(benchmark::State& state)
{
    WalkingZoo zoo;
    for (int i = 0; i < 60; ++i) zoo.engine.Frame(); // up to speed
    for (auto _ : state) zoo.engine.Frame();
    const int moving = Moving(zoo);
    if (moving < kVisitors * 9 / 10) state.SkipWithError("the visitors are not walking");
    state.SetItemsProcessed(state.iterations() * kVisitors);
    state.counters["moving"] = moving;
    state.counters["turns"] = zoo.turns;
}
BENCHMARK(BM_VisitorsWalking)->Unit(benchmark::kMicrosecond);

} // namespace
