// One frame of a zoo's animals: 8 aviaries of 4 wandering animals each (32 agents resting and
// walking with their animators and procedural poses), made from the game's templates on one
// floor. Its goal comes from the whole zoo's frame (0.5 ms at the 99th percentile with
// visitors and bots as well): the animals should take a small part of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/zoo/Animal.h"
#include "game/zoo/AnimalMoveableArea.h"
#include "game/zoo/AnimalTemplates.h"
#include "nav/NavMeshSurface.h"

namespace {

constexpr int kAviaries = 8;
constexpr int kAnimalsPerAviary = 4;

struct Zoo {
    platform::Engine engine{platform::EngineSettings{}};
    std::vector<platform::Animator*> animators;

    Zoo()
    {
        platform::World& world = engine.GetWorld();
        world.CreateObject("Floor")->AddComponent<platform::NavMeshSurface>()->size = {60.0f, 30.0f};
        for (int aviary = 0; aviary < kAviaries; ++aviary) {
            const glm::vec3 centre{-21.0f + 14.0f * static_cast<float>(aviary % 4), 0.0f,
                                   aviary < 4 ? -7.0f : 7.0f};
            platform::SceneObject* areaObject = world.CreateObject("Area" + std::to_string(aviary));
            areaObject->SetPosition(centre);
            auto* area = areaObject->AddComponent<Game::AnimalMoveableArea>();
            area->_size = {8.0f, 8.0f};
            platform::SceneObject* templ =
                Game::BuildAnimalTemplate(world, Game::kAnimalTemplates[static_cast<size_t>(aviary) % 4]);
            for (int i = 0; i < kAnimalsPerAviary; ++i) {
                const glm::vec3 start = centre + glm::vec3(2.0f * static_cast<float>(i) - 3.0f, 0.0f, 0.0f);
                platform::InstantiateOptions options;
                options.position = &start;
                options.prepare = [&](platform::SceneObject& copy) { copy.GetComponent<Game::Animal>()->_moveableArea = area; };
                animators.push_back(world.Instantiate(*templ, options)->GetComponent<platform::Animator>());
            }
        }
        for (int i = 0; i < 600; ++i) engine.Frame(); // past the first rests: some rest, some walk
    }

    int Walking() const
    {
        int walking = 0;
        for (const platform::Animator* animator : animators) walking += animator->GetBool(Game::Animal::kMoving) ? 1 : 0;
        return walking;
    }
};

void BM_FrameOfWanderingAnimals(benchmark::State& state)
{
    Zoo zoo;
    int walkingSeen = 0;
    for (auto _ : state) {
        zoo.engine.Frame();
        walkingSeen += zoo.Walking();
    }
    if (walkingSeen == 0) state.SkipWithError("no animal walked: the benchmark measured standing animals");
    state.counters["animals"] = kAviaries * kAnimalsPerAviary;
    state.counters["walking_per_frame"] = static_cast<double>(walkingSeen) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfWanderingAnimals)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
