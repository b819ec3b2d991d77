// The scene manager: one transition at a time, synchronous and background switches, held
// activation, refusals and load errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/World.h"
#include "engine/Engine.h"
#include "framework/scenes/SceneManager.h"

namespace Tovrin::testing {
namespace {

using ::testing::ElementsAre;

// Runs the scene manager on an engine with three registered scenes and records what happens in
// three lists: builds for scenes built, started for transitions begun and states for state
// changes. "Start" is the current scene when a test begins. Tests call ChangeScene, run frames
// where the switch is in the background, and compare the lists.
class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest()
    {
        for (const char* scene : {"Start", "A", "B"}) {
            // The lambda keeps only the pointer to the scene name, which stays valid because
            // string literals live as long as the program.
            world.RegisterScene(scene, [this, scene](platform::SceneBuild& build) {
                builds.emplace_back(scene);
                build.world.CreateObject(std::string(scene) + "Content");
            });
        }
        // Loaded through the world and before the handler below is added, so it leaves no entry in
        // started. Clearing builds removes its trace there too.
        world.LoadScene("Start");
        builds.clear();
        manager->OnSceneTransitionStarted().Add([this](std::shared_ptr<ISceneTransition> transition) {
            // Raised once it is the ongoing one and before any loading: the old scene is current.
            const bool ongoing = manager->OnGoingSceneTransition() == transition;
            started.push_back(transition->SceneName() + " from " + manager->CurrentScene() + (ongoing ? "" : " (not ongoing)"));
            // Subscribing inside the start event catches state changes that happen before
            // ChangeScene returns, as in a synchronous switch. The name is captured instead of the
            // transition, since a handler holding the shared_ptr would make the transition keep
            // itself alive.
            transition->OnStateChanged().Add([this, name = transition->SceneName()](LoadSceneState state) {
                // States are noted by number: in the tests below "A 2" stands for Activated and
                // "Nowhere 1" for Error.
                states.push_back(name + " " + std::to_string(static_cast<int>(state)));
            });
        });
    }

    // Frames until `transition` completes, at most `limit`; the load percentages seen meanwhile.
    std::vector<float> RunUntilComplete(const ISceneTransition& transition, int limit = 20)
    {
        std::vector<float> percents;
        // The limit ends the loop for a held transition, which would otherwise never complete. The
        // percentage is read after each frame, so the last entry includes the completing frame; a
        // transition that is already complete gives an empty list.
        for (int i = 0; i < limit && !transition.IsComplete(); ++i) {
            engine.Frame();
            percents.push_back(transition.LoadPercent());
        }
        return percents;
    }
    // Counts entries at error level whose whole text matches, so tests can tell one logged error
    // from two.
    size_t ErrorLines(const std::string& text) const
    {
        size_t count = 0;
        for (const platform::LogEntry& e : engine.Captured().Entries()) {
            if (e.level == platform::LogLevel::Error && e.text == text) ++count;
        }
        return count;
    }

    static constexpr const char* kRefused = "Failed to start scene transition. Another transition is in progress.";
    static constexpr const char* kUnknown = "Scene 'Nowhere' couldn't be loaded because it is not registered.";

    std::vector<std::string> builds, started, states; // before the engine, whose objects note here
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    // Fetched after the engine is built, as members are initialized in the order they are
    // declared.
    ISceneManager* manager = SceneManager::Instance();
};

TEST_F(SceneManagerTest, NewTransition_HoldsItsArgumentsAndAllowsActivationUnlessManual)
{
    struct Case {
        bool async, manual;
    };
    // All four combinations, built without the manager. Only manual decides whether activation is
    // allowed; async has no say in it.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(::testing::Message() << "async " << c.async << " manual " << c.manual);
        const SceneManager::SceneTransition transition("A", c.async, c.manual);
        EXPECT_EQ(transition.SceneName(), "A");
        EXPECT_EQ(transition.Async(), c.async);
        EXPECT_EQ(transition.IsManuallyActivated(), c.manual);
        EXPECT_EQ(transition.IsActivationAllowed(), !c.manual);
        EXPECT_EQ(transition.LoadPercent(), 0.0f);
        EXPECT_EQ(transition.State(), LoadSceneState::OnGoing);
        EXPECT_FALSE(transition.IsComplete());
    }
}

TEST_F(SceneManagerTest, SyncChange_ActivatesWithinTheCall_AndLeavesNoOngoingTransition)
{
    const std::shared_ptr<ISceneTransition> transition = manager->ChangeScene("A", false, false);

    EXPECT_EQ(manager->CurrentScene(), "A");
    EXPECT_EQ(transition->State(), LoadSceneState::Activated);
    EXPECT_TRUE(transition->IsComplete());
    EXPECT_EQ(manager->OnGoingSceneTransition(), nullptr);
    EXPECT_THAT(started, ElementsAre("A from Start"));
    // A single state change: the switch goes straight to Activated, with no frame run by the test.
    EXPECT_THAT(states, ElementsAre("A 2"));
    EXPECT_THAT(builds, ElementsAre("A"));
}

TEST_F(SceneManagerTest, AsyncChange_ProgressesOncePerFrame_ThenActivatesAtFullPercent)
{
    const std::shared_ptr<ISceneTransition> transition = manager->ChangeScene("A", true, false);
    EXPECT_EQ(transition->State(), LoadSceneState::OnGoing);
    EXPECT_EQ(manager->OnGoingSceneTransition(), transition);
    EXPECT_EQ(manager->CurrentScene(), "Start");

    const std::vector<float> percents = RunUntilComplete(*transition);
    // Guards percents.back() below, which needs at least one entry.
    ASSERT_FALSE(percents.empty());
    // Leaves out the last entry, which belongs to the completing frame and must be exactly 1. Each
    // earlier one lies strictly between 0 and 1.
    for (size_t i = 0; i + 1 < percents.size(); ++i) {
        EXPECT_GT(percents[i], 0.0f);
        EXPECT_LT(percents[i], 1.0f);
    }
    EXPECT_EQ(percents.back(), 1.0f);
    EXPECT_EQ(transition->State(), LoadSceneState::Activated);
    EXPECT_EQ(manager->CurrentScene(), "A");
    EXPECT_EQ(manager->OnGoingSceneTransition(), nullptr);
    EXPECT_THAT(started, ElementsAre("A from Start"));
    EXPECT_THAT(states, ElementsAre("A 2"));
}

TEST_F(SceneManagerTest, SecondAsyncChangeInOneFrame_IsRefusedWithError_OnlyTheFirstSceneLoads)
{
    const std::shared_ptr<ISceneTransition> first = manager->ChangeScene("A", true, false);
    // A refused change still returns a transition, not null. It is already complete and in Error,
    // so callers can handle it like any other.
    const std::shared_ptr<ISceneTransition> second = manager->ChangeScene("B", true, false);

    EXPECT_EQ(second->State(), LoadSceneState::Error);
    EXPECT_TRUE(second->IsComplete());
    EXPECT_EQ(ErrorLines(kRefused), 1u);
    // The refusal must not disturb the transition under way, which stays the ongoing one.
    EXPECT_EQ(manager->OnGoingSceneTransition(), first);
    EXPECT_EQ(first->State(), LoadSceneState::OnGoing);

    RunUntilComplete(*first);
    RunUntilComplete(*first, 5); // and then some: the refused one never starts later
    EXPECT_EQ(first->State(), LoadSceneState::Activated);
    EXPECT_EQ(manager->CurrentScene(), "A");
    EXPECT_THAT(builds, ElementsAre("A"));
    EXPECT_THAT(started, ElementsAre("A from Start")) << "a refused switch never becomes the ongoing one";
}

TEST_F(SceneManagerTest, HeldTransition_StaysOngoingBelowFullPercent_RefusingEveryChange_UntilAllowed)
{
    // Asynchronous and manual: it loads in the background but waits for AllowActivation before the
    // scene is switched.
    const std::shared_ptr<ISceneTransition> held = manager->ChangeScene("A", true, true);
    // All 30 frames are used up because the transition does not complete. Its percentage has left
    // 0 but must stay below 1.
    const std::vector<float> percents = RunUntilComplete(*held, 30);

    EXPECT_EQ(held->State(), LoadSceneState::OnGoing);
    EXPECT_GT(percents.back(), 0.0f) << "it did load";
    EXPECT_LT(percents.back(), 1.0f);
    EXPECT_EQ(manager->CurrentScene(), "Start");
    // A held transition blocks synchronous and background changes alike, hence the two error lines
    // counted after the loop.
    for (const bool async : {false, true}) {
        EXPECT_EQ(manager->ChangeScene("B", async, false)->State(), LoadSceneState::Error) << "async " << async;
    }
    EXPECT_EQ(ErrorLines(kRefused), 2u);

    // Only permission is given here; the frames run below carry the transition to Activated. B is
    // missing from builds, so the refused changes were not kept for later.
    held->AllowActivation();
    EXPECT_TRUE(held->IsActivationAllowed());
    RunUntilComplete(*held);
    EXPECT_EQ(held->State(), LoadSceneState::Activated);
    EXPECT_EQ(held->LoadPercent(), 1.0f);
    EXPECT_EQ(manager->CurrentScene(), "A");
    EXPECT_THAT(builds, ElementsAre("A"));
}

TEST_F(SceneManagerTest, AllowActivation_OnATransitionThatWasNotManual_ChangesNothing)
{
    const std::shared_ptr<ISceneTransition> transition = manager->ChangeScene("A", true, false);
    ASSERT_TRUE(transition->IsActivationAllowed());
    // Activation was allowed from the start, so this call must neither finish the transition early
    // nor cause a second state change, which would show in states.
    transition->AllowActivation();
    EXPECT_TRUE(transition->IsActivationAllowed());
    EXPECT_EQ(transition->State(), LoadSceneState::OnGoing);
    RunUntilComplete(*transition);
    EXPECT_EQ(transition->State(), LoadSceneState::Activated);
    EXPECT_THAT(states, ElementsAre("A 2"));
}

TEST_F(SceneManagerTest, FailedChangeOfEitherKind_LogsTheEngineErrorEndsInError_ThenANewChangeIsAccepted)
{
    // Both kinds run on the same manager, so the second pass also shows that the first left
    // nothing behind.
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        started.clear();
        // The first pass ends with an activation that is noted as well, and the check below
        // expects the failure alone.
        states.clear();
        const std::shared_ptr<ISceneTransition> failed = manager->ChangeScene("Nowhere", async, false);
        // Even the asynchronous change fails before any frame is run, since the scene name is not
        // registered.
        EXPECT_EQ(failed->State(), LoadSceneState::Error) << "complete within the call";
        EXPECT_EQ(manager->OnGoingSceneTransition(), nullptr);
        EXPECT_THAT(states, ElementsAre("Nowhere 1"));

        // Goes to A in the first pass and to B in the second, so each pass switches to a scene
        // that is not yet current.
        const std::shared_ptr<ISceneTransition> next = manager->ChangeScene(async ? "B" : "A", async, false);
        EXPECT_NE(next->State(), LoadSceneState::Error);
        // In the synchronous pass the transition is complete already and no frame is run.
        RunUntilComplete(*next);
        EXPECT_EQ(next->State(), LoadSceneState::Activated);
    }
    // One engine error for each kind. No refusal may be logged, which shows that a failed change
    // does not block the one after it.
    EXPECT_EQ(ErrorLines(kUnknown), 2u);
    EXPECT_EQ(ErrorLines(kRefused), 0u);
    EXPECT_EQ(manager->CurrentScene(), "B");
}

} // namespace
} // namespace Tovrin::testing
