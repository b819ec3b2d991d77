// Navigation on an 80 x 80 m level with 12 obstacles: building the mesh, and a frame of a crowd of
// 200 walking agents stepped by the engine's layer (NavSystem::Update) against the same crowd
// stepped by Detour alone (dtCrowd::update on a crowd copied agent for agent from the layer's:
// same mesh, positions, parameters and planned paths). The layer's cost over Detour's is what it
// adds per frame: parameter checks, arrival, and writing positions and rotations to the objects.
// Run both in one go: --benchmark_filter=BM_Nav
//
// The stress crowd: 500 agents on the same level walking between random points, each taking the
// next of its own round of targets as soon as it arrives, so every frame has arrivals and new
// paths. BM_NavStressLayer runs them through the engine's layer (SetDestination on arrival);
// BM_NavStressRaw runs the same agents and targets on a dtCrowd of Detour alone, which plans a
// new way on arrival the way the layer does (nearest polygon, a path search, the corridor set).
// Each run starts afresh and measures the same frames; compare medians over repetitions run in a
// random order: --benchmark_filter=BM_NavStress --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true
//
// BM_NavObstacleToggle: with the stress crowd walking, a gate switches on or off; an iteration is
// every frame until the mesh has caught up (the frames' worst and their count are reported).
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <chrono>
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
        NavSettings settings = nav.Settings();
        settings.maxAgents = 512; // the stress crowd's, however the crowd is sized by default
        nav.SetSettings(settings);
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
    raw->init(layerCrowd.getAgentCount(), level.nav.Settings().maxAgentRadius, level.nav.DetourMesh());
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

// --- The stress crowd ----------------------------------------------------------------------

constexpr int kStressAgents = 500;
constexpr int kStressTargets = 64;   // each agent's round of targets
constexpr int kStressWarmup = 120;   // frames before measuring: everyone under way
constexpr int kStressFrames = 600;   // frames measured in a run: ten seconds
constexpr float kRawArrival = 0.05f; // metres: the raw crowd's agent counts as arrived this near

struct StressCrowd {
    NavLevel level{false};
    std::vector<NavMeshAgent*> agents;
    std::vector<std::array<glm::vec3, kStressTargets>> targets;
    std::vector<int> next; // each agent's next target
    long long arrivals = 0;

    StressCrowd()
    {
        World& world = level.engine.GetWorld();
        Random random(20270104); // seeded: the same crowd on every machine and in both runs
        while (static_cast<int>(agents.size()) < kStressAgents) {
            std::array<glm::vec3, kStressTargets> round;
            glm::vec3 start;
            if (!level.nav.SamplePosition(NavLevel::RandomPoint(random), 2.0f, start)) continue;
            for (glm::vec3& target : round) {
                while (!level.nav.SamplePosition(NavLevel::RandomPoint(random), 2.0f, target)) {
                }
            }
            SceneObject* object = world.CreateObject("Walker" + std::to_string(agents.size()));
            object->SetPosition(start);
            agents.push_back(object->AddComponent<NavMeshAgent>());
            targets.push_back(round);
            next.push_back(0);
        }
        for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(NextTarget(i));
    }

    glm::vec3 NextTarget(size_t agent)
    {
        const glm::vec3 target = targets[agent][static_cast<size_t>(next[agent])];
        next[agent] = (next[agent] + 1) % kStressTargets;
        return target;
    }

    // A frame of the layer: the crowd's step, then new targets for those that arrived.
    void LayerFrame()
    {
        level.nav.Update(kFrameSeconds);
        for (size_t i = 0; i < agents.size(); ++i) {
            if (agents[i]->HasPath()) continue;
            ++arrivals;
            agents[i]->SetDestination(NextTarget(i));
        }
    }
};

void ReportStress(benchmark::State& state, const StressCrowd& crowd, int moving)
{
    state.SetItemsProcessed(state.iterations() * kStressAgents);
    state.counters["arrivals"] = static_cast<double>(crowd.arrivals);
    state.counters["moving"] = moving;
}

void BM_NavStressLayer(benchmark::State& state)
{
    StressCrowd crowd;
    for (int i = 0; i < kStressWarmup; ++i) crowd.LayerFrame();
    crowd.arrivals = 0;
    for (auto _ : state) crowd.LayerFrame();
    const int moving = static_cast<int>(std::count_if(crowd.agents.begin(), crowd.agents.end(), [](NavMeshAgent* a) {
        return glm::length(a->Velocity()) > 0.1f;
    }));
    ReportStress(state, crowd, moving);
}
BENCHMARK(BM_NavStressLayer)->Unit(benchmark::kMicrosecond)->Iterations(kStressFrames);

struct QueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// The same agents on Detour alone: on arrival the next target is planned as the layer plans it.
class RawStress {
public:
    explicit RawStress(StressCrowd& crowd) : _crowd(crowd), _mesh(*crowd.level.nav.DetourMesh())
    {
        dtCrowd& layerCrowd = *crowd.level.nav.DetourCrowd();
        _raw->init(layerCrowd.getAgentCount(), crowd.level.nav.Settings().maxAgentRadius, &_mesh);
        _raw->setObstacleAvoidanceParams(0, layerCrowd.getObstacleAvoidanceParams(0));
        _query->init(&_mesh, 2048);
        CopyCrowd(layerCrowd, *_raw);
        for (size_t i = 0; i < crowd.agents.size(); ++i) _slots.push_back(crowd.level.nav.CrowdSlot(*crowd.agents[i]));
    }

    void Frame()
    {
        _raw->update(kFrameSeconds, nullptr);
        for (size_t i = 0; i < _slots.size(); ++i) {
            dtCrowdAgent* agent = _raw->getEditableAgent(_slots[i]);
            if (dtVdist(agent->npos, agent->corridor.getTarget()) > kRawArrival) continue;
            ++_crowd.arrivals;
            Plan(*agent, _crowd.NextTarget(i));
        }
    }

    int Moving() const
    {
        int moving = 0;
        for (const int slot : _slots) moving += dtVlen(_raw->getAgent(slot)->vel) > 0.1f ? 1 : 0;
        return moving;
    }

private:
    void Plan(dtCrowdAgent& agent, glm::vec3 target)
    {
        const float extents[3] = {2.0f, 2.0f, 2.0f};
        dtPolyRef goalRef = 0;
        float goal[3];
        if (dtStatusFailed(_query->findNearestPoly(&target.x, extents, &_filter, &goalRef, goal)) || goalRef == 0) {
            return;
        }
        int count = 0;
        _query->findPath(agent.corridor.getFirstPoly(), goalRef, agent.npos, goal, &_filter, _path.data(), &count,
                         static_cast<int>(_path.size()));
        if (count == 0) return;
        float end[3];
        dtVcopy(end, goal);
        if (_path[static_cast<size_t>(count - 1)] != goalRef) {
            _query->closestPointOnPoly(_path[static_cast<size_t>(count - 1)], goal, end, nullptr);
        }
        agent.corridor.setCorridor(end, _path.data(), count);
        agent.boundary.reset();
        agent.targetRef = goalRef;
        dtVcopy(agent.targetPos, goal);
        agent.targetState = DT_CROWDAGENT_TARGET_VALID;
    }

    StressCrowd& _crowd;
    dtNavMesh& _mesh;
    std::unique_ptr<dtCrowd, CrowdFree> _raw{dtAllocCrowd()};
    std::unique_ptr<dtNavMeshQuery, QueryFree> _query{dtAllocNavMeshQuery()};
    dtQueryFilter _filter;
    std::array<dtPolyRef, 255> _path{};
    std::vector<int> _slots;
};

void BM_NavStressRaw(benchmark::State& state)
{
    StressCrowd crowd;
    RawStress raw(crowd);
    for (int i = 0; i < kStressWarmup; ++i) raw.Frame();
    crowd.arrivals = 0;
    for (auto _ : state) raw.Frame();
    ReportStress(state, crowd, raw.Moving());
}
BENCHMARK(BM_NavStressRaw)->Unit(benchmark::kMicrosecond)->Iterations(kStressFrames);

void BM_NavObstacleToggle(benchmark::State& state)
{
    StressCrowd crowd;
    SceneObject* gate = crowd.level.engine.GetWorld().CreateObject("Gate");
    gate->SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    auto* obstacle = gate->AddComponent<NavMeshObstacle>();
    obstacle->center = glm::vec3(0.0f, 1.0f, 0.0f);
    obstacle->size = glm::vec3(8.0f, 2.0f, 3.0f);
    obstacle->SetEnabled(false);
    for (int i = 0; i < kStressWarmup; ++i) crowd.LayerFrame();
    double worst = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        obstacle->SetEnabled(!obstacle->Enabled());
        do {
            const auto start = std::chrono::steady_clock::now();
            crowd.LayerFrame();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                        .count());
            ++frames;
        } while (crowd.level.nav.IsDirty());
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavObstacleToggle)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
