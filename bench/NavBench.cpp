// Navigation on an 80 x 80 m level with 12 obstacles: building the mesh, and a frame of a crowd of
// 200 walking agents stepped by the engine's layer (NavSystem::Update) against the same crowd
// stepped by Detour alone (dtCrowd::update on a crowd copied agent for agent from the layer's:
// same mesh, positions, parameters and planned paths). The layer's cost over Detour's is what it
// adds per frame: parameter checks, arrival, and writing positions and rotations to the objects.
// Run both in one go: --benchmark_filter=BM_Nav
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshSurface.h"
#include "nav/NavSystem.h"
#include "random/Random.h"

namespace {

using namespace platform;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kAgents = 200;
constexpr int kEpisodeFrames = 120; // every walk is 25 m or longer: no agent arrives in an episode

// The level: ground, twelve pens as obstacles, and (when asked) 200 agents with far destinations.
struct NavLevel {
    Engine engine{EngineSettings{}};
    NavSystem& nav = engine.GetNav();
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> starts;
    std::vector<glm::vec3> goals;

    explicit NavLevel(bool withAgents)
    {
        World& world = engine.GetWorld();
        world.CreateObject("Ground")->AddComponent<NavMeshSurface>()->size = glm::vec2(80.0f, 80.0f);
        for (int i = 0; i < 12; ++i) {
            SceneObject* pen = world.CreateObject("Pen" + std::to_string(i));
            pen->SetPosition(glm::vec3(-30.0f + 20.0f * static_cast<float>(i % 4), 0.0f,
                                       -20.0f + 20.0f * static_cast<float>(i / 4)));
            pen->SetRotation(glm::angleAxis(glm::radians(15.0f * static_cast<float>(i)), glm::vec3(0.0f, 1.0f, 0.0f)));
            auto* obstacle = pen->AddComponent<NavMeshObstacle>();
            obstacle->center = glm::vec3(0.0f, 1.0f, 0.0f);
            obstacle->size = glm::vec3(6.0f, 2.0f, 4.0f);
        }
        nav.Rebuild();
        if (!withAgents) return;
        Random random(20261223); // seeded: the same level on every machine
        while (static_cast<int>(agents.size()) < kAgents) {
            glm::vec3 start;
            glm::vec3 goal;
            const bool found = nav.SamplePosition(RandomPoint(random), 2.0f, start) &&
                               nav.SamplePosition(RandomPoint(random), 2.0f, goal);
            if (!found || glm::distance(start, goal) < 25.0f) {
                continue;
            }
            SceneObject* object = world.CreateObject("Visitor" + std::to_string(agents.size()));
            object->SetPosition(start);
            agents.push_back(object->AddComponent<NavMeshAgent>());
            starts.push_back(start);
            goals.push_back(goal);
        }
    }

    static glm::vec3 RandomPoint(Random& random)
    {
        return {random.Range(-39.0f, 39.0f), 0.0f, random.Range(-39.0f, 39.0f)};
    }

    // Mean metres from the start: shows the crowd really walked.
    double MeanWalked(dtCrowd& crowd) const
    {
        double sum = 0.0;
        for (size_t i = 0; i < agents.size(); ++i) {
            const float* p = crowd.getAgent(static_cast<int>(i))->npos;
            sum += glm::distance(glm::vec3(p[0], p[1], p[2]), starts[i]);
        }
        return sum / static_cast<double>(agents.size());
    }

    // Everyone back at the start and on the way to their goal again.
    void Restart()
    {
        for (size_t i = 0; i < agents.size(); ++i) {
            agents[i]->Warp(starts[i]);
            agents[i]->SetDestination(goals[i]);
        }
    }
};

void BM_NavBuild80(benchmark::State& state)
{
    NavLevel level(false);
    for (auto _ : state) benchmark::DoNotOptimize(level.nav.Rebuild());
    state.counters["polygons"] = static_cast<double>(level.nav.PolygonCount());
}
BENCHMARK(BM_NavBuild80)->Unit(benchmark::kMillisecond);

// Steps one crowd a frame per iteration. Every kEpisodeFrames frames, outside the timing, notes
// how far that crowd walked, puts everyone back at the start (restart) and goes on. Both the layer
// and the raw crowd run through here, so they are measured the same way.
template <typename Restart, typename Step>
void RunEpisodes(benchmark::State& state, const NavLevel& level, dtCrowd& measured, Restart restart, Step step)
{
    int frame = 0;
    double walked = 0.0;
    int episodes = 0;
    for (auto _ : state) {
        if (frame++ % kEpisodeFrames == 0) {
            state.PauseTiming();
            if (frame > 1) walked += level.MeanWalked(measured), ++episodes;
            restart();
            state.ResumeTiming();
        }
        step();
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
    state.counters["walked_m"] = episodes > 0 ? walked / episodes : 0.0;
}

void BM_NavLayerUpdate(benchmark::State& state)
{
    NavLevel level(true);
    RunEpisodes(
        state, level, *level.nav.DetourCrowd(), [&] { level.Restart(); }, [&] { level.nav.Update(kFrameSeconds); });
}
BENCHMARK(BM_NavLayerUpdate)->Unit(benchmark::kMicrosecond);

struct CrowdFree {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// A second crowd on the layer's mesh holding copies of the layer's agents, slot for slot.
void CopyCrowd(dtCrowd& from, dtCrowd& to)
{
    for (int i = 0; i < to.getAgentCount(); ++i) {
        if (to.getAgent(i)->active) to.removeAgent(i);
    }
    for (int i = 0; i < from.getAgentCount(); ++i) {
        const dtCrowdAgent* source = from.getAgent(i);
        if (!source->active) continue;
        const int slot = to.addAgent(source->npos, &source->params);
        dtCrowdAgent* copy = to.getEditableAgent(slot);
        copy->corridor.setCorridor(source->corridor.getTarget(), source->corridor.getPath(),
                                   source->corridor.getPathCount());
        copy->partial = source->partial;
        copy->targetRef = source->targetRef;
        dtVcopy(copy->targetPos, source->targetPos);
        copy->targetPathqRef = DT_PATHQ_INVALID;
        copy->targetReplan = false;
        copy->targetReplanTime = 0.0f;
        copy->targetState = source->targetState;
    }
}

void BM_NavRawCrowdUpdate(benchmark::State& state)
{
    NavLevel level(true);
    dtCrowd& layerCrowd = *level.nav.DetourCrowd();
    std::unique_ptr<dtCrowd, CrowdFree> raw(dtAllocCrowd());
    raw->init(level.nav.Settings().maxAgents, level.nav.Settings().maxAgentRadius, level.nav.DetourMesh());
    raw->setObstacleAvoidanceParams(0, layerCrowd.getObstacleAvoidanceParams(0));
    RunEpisodes(
        state, level, *raw,
        [&] {
            level.Restart();
            CopyCrowd(layerCrowd, *raw);
        },
        [&] { raw->update(kFrameSeconds, nullptr); });
}
BENCHMARK(BM_NavRawCrowdUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
