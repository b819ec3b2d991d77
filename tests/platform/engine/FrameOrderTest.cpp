// The engine's frame runs its phases in the order the rest of the engine relies on. Each phase
// leaves a mark the probe can see (a hook, a tween's OnUpdate, a routine resuming, a trigger
// notification, an agent's move, the clock), so the trace is the order the phases really ran.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/World.h"
#include "engine/Engine.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshSurface.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "physics/TriggerListener.h"
#include "routines/Routine.h"

namespace platform {
namespace {

using Trace = std::vector<std::string>;

// Notes each mark, after noting what changed since the last one: the clock ("time") and the
// walking agent's position ("navigation"), which no hook of their own reports.
class Marks {
public:
    Marks(const Time& time, const SceneObject& walker) : _time(time), _walker(walker) { Settle(); }

    void Note(const std::string& mark)
    {
        if (_time.GameTicks() != _ticks) trace.push_back("time");
        if (_walker.Position() != _at) trace.push_back("navigation");
        trace.push_back(mark);
        Settle();
    }

    void Settle()
    {
        _ticks = _time.GameTicks();
        _at = _walker.Position();
    }

    Trace trace;

private:
    const Time& _time;
    const SceneObject& _walker;
    Ticks _ticks = 0;
    glm::vec3 _at{0.0f};
};

// Notes its destruction once armed: the probe arms it as it queues it.
class Doomed : public ComponentOf<Doomed> {
public:
    Marks* marks = nullptr;

protected:
    void OnDestroyed() override
    {
        if (marks) marks->Note("destruction");
    }
};

class Probe : public ComponentOf<Probe>, public TriggerListener {
public:
    Probe() = default;
    explicit Probe(Marks* marks) : marks(marks) {}

    Marks* marks = nullptr;
    Doomed* victim = nullptr; // destroyed from the first Update

    static Routine EveryFrame(Marks* marks)
    {
        for (;;) {
            co_await NextFrame{};
            marks->Note("routines");
        }
    }

    void OnTriggerEnter(Collider&) override { marks->Note("physics"); }

protected:
    void OnFirstFrame() override { marks->Note("first frame"); }
    void FixedUpdate() override { marks->Note("fixed update"); }
    void Update() override
    {
        marks->Note("update");
        if (victim) {
            victim->marks = marks;
            GetWorld().Destroy(&victim->Owner());
        }
        victim = nullptr;
    }
    void LateUpdate() override { marks->Note("late update"); }
};

class FrameOrder : public ::testing::Test {
protected:
    FrameOrder()
    {
        SceneObject* floor = world.CreateObject("Floor");
        floor->AddComponent<NavMeshSurface>()->size = glm::vec2(20.0f, 20.0f);
        SceneObject* walker = world.CreateObject("Walker");
        walker->SetPosition(glm::vec3(-8.0f, 0.0f, 0.0f));
        agent = walker->AddComponent<NavMeshAgent>();
        marks = std::make_unique<Marks>(engine.GetTime(), *walker);

        probe = world.CreateObject("Probe")->AddComponent<Probe>(marks.get());
        probe->Owner().AddComponent<BoxCollider>()->isTrigger = true;
        // A kinematic ball overlapping the trigger from the start: entered in the first step.
        SceneObject* ball = world.CreateObject("Ball");
        ball->AddComponent<Rigidbody>()->isKinematic = true;
        ball->AddComponent<SphereCollider>();

        probe->victim = world.CreateObject("Victim")->AddComponent<Doomed>();

        Tweens& tweens = engine.GetTweens();
        const struct {
            UpdateType type;
            const char* mark;
        } phases[] = {{UpdateType::Fixed, "fixed tweens"}, {UpdateType::Normal, "tweens"}, {UpdateType::Late, "late tweens"}};
        for (const auto& phase : phases) {
            tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 100.0f)
                .SetUpdate(phase.type)
                .OnUpdate([this, mark = std::string(phase.mark)] { marks->Note(mark); });
        }
        probe->StartRoutine(Probe::EveryFrame(marks.get()));
    }

    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    NavMeshAgent* agent = nullptr;
    std::unique_ptr<Marks> marks;
    Probe* probe = nullptr;
    float value = 0.0f;
};

TEST_F(FrameOrder, OneFrame_RunsEveryPhaseOnce_InTheEnginesOrder)
{
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    marks->Settle();

    engine.Frame();

    const Trace expected = {"time",       "first frame", "fixed update", "fixed tweens", "physics",
                            "update",     "navigation",  "routines",     "tweens",       "late update",
                            "late tweens", "destruction"};
    EXPECT_EQ(marks->trace, expected);
}

TEST_F(FrameOrder, AFrameOfTwoFixedSteps_RunsTheWholeStepTwice_BeforeUpdate)
{
    engine.Frame();
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    marks->trace.clear();
    marks->Settle();

    engine.Frame(2 * engine.Settings().frameTicks);

    const Trace expected = {"time",       "fixed update", "fixed tweens", "fixed update", "fixed tweens", "update",
                            "navigation", "routines",     "tweens",       "late update",  "late tweens"};
    EXPECT_EQ(marks->trace, expected);
}

TEST_F(FrameOrder, FrameEnd_IsHeardOncePerFrame_AfterEveryPhase_WithTheFramesWritesCommitted)
{
    std::vector<size_t> pendingAtEnd;
    engine.OnFrameEnd.Add([&] {
        marks->Note("frame end");
        pendingAtEnd.push_back(engine.Prefs().PendingCount());
    });
    engine.Prefs().SetInt("written", 1);
    ASSERT_EQ(engine.Prefs().PendingCount(), 1u);

    engine.Frame();
    engine.Frame();

    ASSERT_FALSE(marks->trace.empty());
    EXPECT_EQ(marks->trace.back(), "frame end");
    EXPECT_EQ(std::count(marks->trace.begin(), marks->trace.end(), "frame end"), 2);
    const auto firstEnd = std::find(marks->trace.begin(), marks->trace.end(), "frame end");
    EXPECT_NE(std::find(marks->trace.begin(), firstEnd, "destruction"), firstEnd) << "after the frame's last phases";
    EXPECT_EQ(pendingAtEnd, (std::vector<size_t>{0, 0})) << "the frame's commit has run";
}

} // namespace
} // namespace platform
