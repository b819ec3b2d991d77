// Trigger notifications through the engine's frames: one enter and one exit per crossing, the
// pairs that never count, switching off and destroying, and listeners that change the world
// while they are told.
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace platform::testing {
namespace {

// Moves its object by a step along x in every FixedUpdate.
class FixedMover : public ComponentOf<FixedMover> {
public:
    float step = 0.25f;

protected:
    void FixedUpdate() override { Owner().SetPosition(Owner().Position() + glm::vec3(step, 0.0f, 0.0f)); }
};

class TriggerTest : public PhysicsTest {
protected:
    Heard zoneHeard;
    Heard ballHeard;

    // A 2 m trigger box at the origin and a kinematic ball of radius 0.5 at `start`, each with
    // a recorder.
    SphereCollider* ZoneAndBall(glm::vec3 start)
    {
        TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), &zoneHeard);
        SphereCollider* ball = KinematicBall("Ball", start);
        ball->Owner().AddComponent<TriggerRecorder>(&ballHeard);
        return ball;
    }

    // Steps the ball along x by `step` per frame for `frames` frames; notes the frames (from 1)
    // on which the zone heard something.
    std::vector<int> MoveAlongX(SceneObject& ball, float step, int frames)
    {
        std::vector<int> noticed;
        for (int frame = 1; frame <= frames; ++frame) {
            const size_t before = zoneHeard.size();
            ball.SetPosition(ball.Position() + glm::vec3(step, 0.0f, 0.0f));
            engine.Frame();
            if (zoneHeard.size() != before) noticed.push_back(frame);
        }
        return noticed;
    }
};

TEST_F(TriggerTest, ABodyCrossingAZoneEntersAndExitsOncePerCrossing)
{
    SphereCollider* ball = ZoneAndBall({-5.0f, 0.0f, 0.0f});
    engine.Frame();
    ASSERT_TRUE(zoneHeard.empty());

    // There: touching the zone's face at x = -1.5 (frame 14) counts; leaving it past x = 1.5.
    EXPECT_EQ(MoveAlongX(ball->Owner(), 0.25f, 40), (std::vector<int>{14, 27}));
    // And back again.
    EXPECT_EQ(MoveAlongX(ball->Owner(), -0.25f, 40), (std::vector<int>{14, 27}));

    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball", "exit:Ball", "enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballHeard, (Heard{"enter:Zone", "exit:Zone", "enter:Zone", "exit:Zone"}));
}

TEST_F(TriggerTest, StandingStillInsideSendsNothingMore)
{
    ZoneAndBall({0.5f, 0.0f, 0.0f});
    RunFrames(30);
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball"}));
    EXPECT_EQ(physics.OverlapCount(), 1u);
}

// The body moves in FixedUpdate; the step right after it sees the new place in the same frame.
TEST_F(TriggerTest, AKinematicBodyMovedInFixedUpdateEntersInThatFramesStep)
{
    SphereCollider* ball = ZoneAndBall({-1.75f, 0.0f, 0.0f});
    ball->Owner().AddComponent<FixedMover>();
    engine.Frame(); // the first frame: moved to -1.5, touching
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball"}));
}

// Pairs that never count: no body, the same body, or nothing that is a trigger.
TEST_F(TriggerTest, PairsWithoutABodyOrWithoutATriggerSendNothing)
{
    struct Case {
        const char* name;
        bool firstTrigger;
        bool firstBody;
        bool secondTrigger;
        bool secondBody;
    };
    const Case cases[] = {
        {"static solid and static trigger", false, false, true, false},
        {"two static triggers", true, false, true, false},
        {"two solid bodies", false, true, false, true},
        {"static solid and solid body", false, false, false, true},
    };
    for (const Case& c : cases) {
        Heard heard;
        const auto make = [&](const char* name, bool trigger, bool body, float x) {
            SceneObject* object = Place(name, {x, 0.0f, 0.0f});
            if (body) object->AddComponent<Rigidbody>()->isKinematic = true;
            auto* box = object->AddComponent<BoxCollider>();
            box->isTrigger = trigger;
            object->AddComponent<TriggerRecorder>(&heard);
            return object;
        };
        SceneObject* first = make("First", c.firstTrigger, c.firstBody, 0.0f);
        SceneObject* second = make("Second", c.secondTrigger, c.secondBody, 0.5f);
        RunFrames(3);
        EXPECT_TRUE(heard.empty()) << c.name;
        EXPECT_EQ(physics.OverlapCount(), 0u) << c.name;
        world.Destroy(first);
        world.Destroy(second);
        engine.Frame();
    }
}

TEST_F(TriggerTest, ABodysOwnTriggerDoesNotHearItself)
{
    Heard heard;
    SphereCollider* ball = KinematicBall("Body", {});
    SceneObject* child = world.CreateObject("Sensor", &ball->Owner());
    auto* sensor = child->AddComponent<BoxCollider>();
    sensor->isTrigger = true;
    child->AddComponent<TriggerRecorder>(&heard);
    RunFrames(3);
    EXPECT_TRUE(heard.empty());
}

// A trigger on a body (a tip) against a static trigger counts; both sides hear the other.
TEST_F(TriggerTest, ATriggerOnABodyMeetsAStaticTrigger)
{
    Heard tipHeard;
    TriggerBox("Zone", {}, glm::vec3(2.0f), &zoneHeard);
    SphereCollider* tip = KinematicBall("Tip", {0.0f, 0.5f, 0.0f});
    tip->isTrigger = true;
    tip->Owner().AddComponent<TriggerRecorder>(&tipHeard);
    engine.Frame();
    EXPECT_EQ(zoneHeard, (Heard{"enter:Tip"}));
    EXPECT_EQ(tipHeard, (Heard{"enter:Zone"}));
}

// A body's collider on a child: the child's object and the body's object both hear the zone,
// once each, and the zone hears the child collider.
TEST_F(TriggerTest, ChildCollidersMoveWithTheirBodyAndItsObjectHearsToo)
{
    Heard bodyHeard;
    Heard childHeard;
    TriggerBox("Zone", {}, glm::vec3(2.0f), &zoneHeard);
    SceneObject* body = Place("Body", {-5.0f, 0.0f, 0.0f});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    body->AddComponent<TriggerRecorder>(&bodyHeard);
    SceneObject* part = world.CreateObject("Part", body);
    part->AddComponent<SphereCollider>();
    part->AddComponent<TriggerRecorder>(&childHeard);

    engine.Frame();
    body->SetPosition({0.0f, 0.0f, 0.0f});
    engine.Frame();
    EXPECT_EQ(zoneHeard, (Heard{"enter:Part"}));
    EXPECT_EQ(childHeard, (Heard{"enter:Zone"}));
    EXPECT_EQ(bodyHeard, (Heard{"enter:Zone"}));
}

TEST_F(TriggerTest, DisabledListenersHearNothing)
{
    ZoneAndBall({0.0f, 0.0f, 0.0f});
    world.Find("Zone")->GetComponent<TriggerRecorder>()->SetEnabled(false);
    engine.Frame();
    EXPECT_TRUE(zoneHeard.empty());
    EXPECT_EQ(ballHeard, (Heard{"enter:Zone"}));
}

// --- Switching off and destroying -----------------------------------------------------------

enum class SwitchOff { BallCollider, BallObject, BallParent, ZoneCollider, ZoneObject };

class TriggerSwitchOffTest : public TriggerTest, public ::testing::WithParamInterface<SwitchOff> {
protected:
    void Switch(bool on)
    {
        SceneObject* ball = world.Find("Ball");
        SceneObject* zone = world.Find("Zone");
        switch (GetParam()) {
        case SwitchOff::BallCollider: ball->GetComponent<SphereCollider>()->SetEnabled(on); break;
        case SwitchOff::BallObject: ball->SetActive(on); break;
        case SwitchOff::BallParent: ball->Parent()->SetActive(on); break;
        case SwitchOff::ZoneCollider: zone->GetComponent<BoxCollider>()->SetEnabled(on); break;
        case SwitchOff::ZoneObject: zone->SetActive(on); break;
        }
    }
};

TEST_P(TriggerSwitchOffTest, SwitchingOffInsideSendsNoExitAndOnAgainSendsAnEnter)
{
    SceneObject* holder = Place("Holder", {});
    ZoneAndBall({0.0f, 0.0f, 0.0f})->Owner().SetParent(holder);
    engine.Frame();
    ASSERT_EQ(zoneHeard, (Heard{"enter:Ball"}));

    Switch(false);
    RunFrames(3);
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball"}));
    EXPECT_EQ(ballHeard, (Heard{"enter:Zone"}));
    EXPECT_EQ(physics.OverlapCount(), 0u);

    Switch(true);
    engine.Frame();
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball", "enter:Ball"}));
    EXPECT_EQ(ballHeard, (Heard{"enter:Zone", "enter:Zone"}));
    RunFrames(3);
    EXPECT_EQ(zoneHeard.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(WhatIsSwitched, TriggerSwitchOffTest,
                         ::testing::Values(SwitchOff::BallCollider, SwitchOff::BallObject, SwitchOff::BallParent,
                                           SwitchOff::ZoneCollider, SwitchOff::ZoneObject));

// Switched off and on again between two steps: still a new overlap, so a new enter.
TEST_F(TriggerTest, OffAndOnWithinOneFrameEntersAgain)
{
    SphereCollider* ball = ZoneAndBall({0.0f, 0.0f, 0.0f});
    engine.Frame();
    ball->Owner().SetActive(false);
    ball->Owner().SetActive(true);
    engine.Frame();
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball", "enter:Ball"}));
}

TEST_F(TriggerTest, DestroyedCollidersSendNoExit)
{
    SphereCollider* ball = ZoneAndBall({0.0f, 0.0f, 0.0f});
    Heard otherHeard;
    TriggerBox("Other", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), &otherHeard);
    engine.Frame();
    ASSERT_EQ(zoneHeard, (Heard{"enter:Ball"}));

    world.Destroy(&ball->Owner());
    RunFrames(3);
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball"}));
    EXPECT_EQ(otherHeard, (Heard{"enter:Ball"}));

    // And the other way round: the zone goes while a body is inside it.
    SphereCollider* second = KinematicBall("Second", {0.0f, 0.0f, 0.0f});
    Heard secondHeard;
    second->Owner().AddComponent<TriggerRecorder>(&secondHeard);
    engine.Frame();
    ASSERT_EQ(secondHeard, (Heard{"enter:Zone", "enter:Other"}));
    world.Destroy(world.Find("Zone"));
    RunFrames(3);
    EXPECT_EQ(secondHeard, (Heard{"enter:Zone", "enter:Other"}));
}

// A pair that stops counting while both colliders stay is an ordinary exit.
TEST_F(TriggerTest, ABodySwitchedOffLeavesTheZone)
{
    SphereCollider* ball = ZoneAndBall({0.0f, 0.0f, 0.0f});
    engine.Frame();
    ball->Owner().GetComponent<Rigidbody>()->SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballHeard, (Heard{"enter:Zone", "exit:Zone"}));
}

// --- Listeners that change the world --------------------------------------------------------

// The first zone switches the ball off as it enters: the rest of that enter (the zone's later
// listener, the ball's side) and the second zone's enter in the same step are skipped, and
// nothing exits later.
TEST_F(TriggerTest, AListenerSwitchingTheBodyOffSkipsTheRestOfTheStep)
{
    Heard firstHeard;
    Heard secondHeard;
    BoxCollider* first = TriggerBox("First", {}, glm::vec3(2.0f), &firstHeard);
    TriggerBox("Second", {}, glm::vec3(2.0f), &secondHeard);
    SphereCollider* ball = KinematicBall("Ball", {0.0f, 0.0f, 0.0f});
    ball->Owner().AddComponent<TriggerRecorder>(&ballHeard);
    first->Owner().GetComponent<TriggerRecorder>()->react = [](Collider& other, bool) { other.Owner().SetActive(false); };
    Heard laterHeard; // a second listener on the same zone, told after the first
    first->Owner().AddComponent<TriggerRecorder>(&laterHeard);

    RunFrames(3);
    EXPECT_EQ(firstHeard, (Heard{"enter:Ball"}));
    EXPECT_TRUE(laterHeard.empty());
    EXPECT_TRUE(secondHeard.empty());
    EXPECT_TRUE(ballHeard.empty());
}

// Destroying is carried out at the end of the frame: the step's other events still arrive, and
// no exits follow.
TEST_F(TriggerTest, AListenerDestroyingThingsIsSafe)
{
    Heard otherHeard;
    BoxCollider* zone = TriggerBox("Zone", {}, glm::vec3(2.0f), &zoneHeard);
    TriggerBox("Other", {}, glm::vec3(2.0f), &otherHeard);
    KinematicBall("Ball", {});
    zone->Owner().GetComponent<TriggerRecorder>()->react = [&](Collider& other, bool) {
        world.Destroy(&other.Owner());
        world.Destroy(&zone->Owner());
    };
    RunFrames(3);
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball"}));
    EXPECT_EQ(otherHeard, (Heard{"enter:Ball"}));
    EXPECT_EQ(world.Find("Ball"), nullptr);
    EXPECT_EQ(physics.OverlapCount(), 0u);
}

// Loading a scene unloads the old one at once, in the middle of the step's notifications.
TEST_F(TriggerTest, AListenerLoadingASceneIsSafe)
{
    Heard otherHeard;
    world.RegisterScene("Next", [](SceneBuild& build) { build.world.CreateObject("Fresh"); });
    BoxCollider* zone = TriggerBox("Zone", {}, glm::vec3(2.0f), &zoneHeard);
    TriggerBox("Other", {}, glm::vec3(2.0f), &otherHeard);
    KinematicBall("Ball", {})->Owner().AddComponent<TriggerRecorder>(&ballHeard);
    zone->Owner().GetComponent<TriggerRecorder>()->react = [&](Collider&, bool) { world.LoadScene("Next"); };
    RunFrames(3);
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball"}));
    EXPECT_TRUE(otherHeard.empty());
    EXPECT_TRUE(ballHeard.empty());
    EXPECT_NE(world.Find("Fresh"), nullptr);
    EXPECT_EQ(physics.ColliderCount(), 0u);
    EXPECT_EQ(physics.OverlapCount(), 0u);
}

// A listener may make new colliders and bodies; they take part from the next step.
TEST_F(TriggerTest, AListenerAddingCollidersIsSafe)
{
    BoxCollider* zone = TriggerBox("Zone", {}, glm::vec3(2.0f), &zoneHeard);
    KinematicBall("Ball", {});
    int made = 0;
    zone->Owner().GetComponent<TriggerRecorder>()->react = [&](Collider&, bool enter) {
        if (!enter || made > 0) return;
        for (int i = 0; i < 40; ++i, ++made) KinematicBall("Extra", {0.0f, 0.0f, 0.0f});
    };
    engine.Frame();
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball"}));
    engine.Frame();
    EXPECT_EQ(zoneHeard.size(), 1u + static_cast<size_t>(made));
}

TEST_F(TriggerTest, AStepInsideANotificationIsRefused)
{
    BoxCollider* zone = TriggerBox("Zone", {}, glm::vec3(2.0f), &zoneHeard);
    KinematicBall("Ball", {});
    zone->Owner().GetComponent<TriggerRecorder>()->react = [&](Collider&, bool) { physics.Step(0.1f); };
    engine.Frame();
    EXPECT_EQ(zoneHeard, (Heard{"enter:Ball"}));
    bool refused = false;
    for (const LogEntry& entry : engine.Captured().Entries()) {
        refused = refused || (entry.level == LogLevel::Error && entry.text.find("refused") != std::string::npos);
    }
    EXPECT_TRUE(refused);
}

} // namespace
} // namespace platform::testing
