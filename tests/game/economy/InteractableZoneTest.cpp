// Zones notice the player, and only the player, walking into and out of their separate trigger
// volumes, through real frames and the physics phase's notifications.
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "core/World.h"
#include "game/economy/InteractableZone.h"
#include "game/economy/SeparateTrigger.h"
#include "game/player/WalkingPlayerFixture.h"
#include "physics/CharacterController.h"

namespace Game::testing {
namespace {

using Calls = std::vector<std::string>;

// A zone that writes down what it is told.
class RecordingZone : public platform::ComponentOf<RecordingZone, InteractableZone> {
public:
    // Stays null unless the creating lambda sets it, and a zone without it records nothing.
    // "Unlinked" in the last test is such a zone.
    Calls* calls = nullptr;
    void StartInteract(Player& player) override { Note("Start", player); }
    void StopInteract(Player& player) override { Note("Stop", player); }

private:
    // Each call becomes one string of the verb and the name of the player's object, such as
    // "Start:Player". The tests compare the whole list, so a repeated, missing or misplaced call
    // fails them as surely as a wrong one.
    void Note(const char* what, Player& player)
    {
        if (calls) calls->push_back(std::string(what) + ":" + player.Owner().Name());
    }
};

// The volume spans x 4..6 (the player's capsule touches it from x 3.5 to 6.5); the zone's own
// object stands elsewhere and has no collider.
class InteractableZoneTest : public WalkingPlayerTest {
protected:
    InteractableZoneTest()
    {
        // The volume has to be made first, because the lambda below copies this pointer into the
        // zone's TriggerZone.
        volume = Volume<SeparateTrigger>("ZoneVolume", {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
        zone = CreateConfigured<RecordingZone>("Zone", {20.0f, 0.0f, 20.0f}, [this](RecordingZone& z) {
            z.TriggerZone = volume;
            z.calls = &calls;
        });
    }

    // A body without a Player, moved every frame as a character is; it walks beside the player's
    // path, still through the volume.
    platform::CharacterController* Walker(const std::string& name, platform::SceneObject* parent = nullptr)
    {
        platform::SceneObject* object = world.CreateObject(name, parent);
        // The volume reaches from z -2 to 2, so a body at z 1.5 still crosses it while keeping off
        // the player's own line at z 0.
        object->SetPosition({0.0f, 0.0f, 1.5f});
        auto* body = object->AddComponent<platform::CharacterController>();
        body->radius = kBodyRadius;
        return body;
    }
    void WalkThrough(platform::CharacterController& body)
    {
        // At half a second to 30 frames, 120 frames are 2 seconds, which at 5 units a second
        // carries the body from x 0 to about 10.
        for (int frame = 0; frame < 120; ++frame) {
            body.Move({5.0f * kFrameSeconds, -0.1f, 0.0f});
            // A frame follows every small step so that the physics phase sees the body inside the
            // volume. One big move would pass over it and the test would prove nothing.
            engine.Frame();
        }
        // An empty call list only means something if the body really crossed, and x 7 lies beyond
        // the last point of contact. A failed ASSERT returns from this helper alone, so the
        // calling test carries on.
        ASSERT_GT(body.Owner().Position().x, 7.0f) << "it went right through";
    }

    SeparateTrigger* volume = nullptr;
    RecordingZone* zone = nullptr;
    Calls calls;
};

TEST_F(InteractableZoneTest, ThePlayerEnteringLeavingAndEnteringAgain_StartStopStart)
{
    WalkRightTo(4.0f);
    engine.Frame();
    EXPECT_EQ(calls, (Calls{"Start:Player"}));
    // With contact ending at x 6.5, x 7 is fully outside. Walking back to x 5 below is then a
    // fresh entry and not a continued stay.
    WalkRightTo(7.0f);
    engine.Frame();
    EXPECT_EQ(calls, (Calls{"Start:Player", "Stop:Player"}));
    WalkLeftTo(5.0f);
    StopHere();
    Frames(30);
    EXPECT_EQ(calls, (Calls{"Start:Player", "Stop:Player", "Start:Player"})) << "standing inside calls nothing more";
}

TEST_F(InteractableZoneTest, BodiesWithoutAPlayerOnTheirOwnObjectCauseNoCall)
{
    struct Case {
        const char* name;
        // A function rather than a ready body, so each body is created only when its case runs and
        // cannot disturb the case before it.
        std::function<platform::CharacterController*()> make;
    };
    // In the second case the Player sits on the parent and the moving body on the child. It fails
    // if the zone looks for a Player further up the hierarchy than the body's own object.
    const std::vector<Case> cases = {
        {"a visitor-like body", [this] { return Walker("Visitor"); }},
        {"a body whose parent carries a Player",
         [this] {
             platform::SceneObject* group = world.CreateObject("Group");
             group->AddComponent<Player>();
             return Walker("Carried", group);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::CharacterController* body = c.make();
        WalkThrough(*body);
        EXPECT_TRUE(calls.empty());
        // Destroying the root removes the "Group" parent and its Player along with the carried
        // body. The frame after it lets the destruction take effect before the next case.
        world.Destroy(&body->Owner().Root());
        engine.Frame();
    }
}

TEST_F(InteractableZoneTest, SwitchingTheVolumeOffWithThePlayerInsideSendsNoStop_OnAgainSendsAStart)
{
    WalkRightTo(4.5f);
    StopHere();
    ASSERT_EQ(calls, (Calls{"Start:Player"}));

    // The overlap ends here without the player walking out, and no Stop follows. Switching on
    // again counts as a new entry, so a zone must cope with two Starts in a row.
    volume->Owner().SetActive(false);
    Frames(5);
    EXPECT_EQ(calls, (Calls{"Start:Player"}));
    volume->Owner().SetActive(true);
    Frames(2);
    EXPECT_EQ(calls, (Calls{"Start:Player", "Start:Player"}));
}

TEST_F(InteractableZoneTest, DisablingMovementInsideSendsNoStop_EnablingItAgainSendsAStart)
{
    WalkRightTo(4.5f);
    StopHere();
    // The same silent exit as with the switched-off volume, but caused from the player's side: the
    // body leaves the simulation while still standing at x 4.5.
    movement->DisableMovement();
    Frames(5);
    EXPECT_EQ(calls, (Calls{"Start:Player"}));
    movement->EnableMovement();
    Frames(2);
    EXPECT_EQ(calls, (Calls{"Start:Player", "Start:Player"}));
}

TEST_F(InteractableZoneTest, AVolumeThatOutlivesItsZoneCallsNothing)
{
    // Only the zone goes. The volume is on an object of its own and keeps detecting the player,
    // who then walks in at x 5 and out by x 8.
    world.Destroy(zone);
    engine.Frame();
    WalkRightTo(5.0f);
    WalkRightTo(8.0f);
    engine.Frame();
    EXPECT_TRUE(calls.empty());
    // The empty list alone could also come from a listener that swallows the call. This shows that
    // the zone removed its subscription when it was destroyed.
    EXPECT_FALSE(volume->TriggerEnter.HasListeners());
}

TEST_F(InteractableZoneTest, MisconfiguredZonesAndVolumesAreReported)
{
    CreateConfigured<RecordingZone>("Unlinked", {0.0f, 0.0f, 30.0f}, [](RecordingZone&) {});
    EXPECT_TRUE(engine.Captured().Contains("on 'Unlinked': no TriggerZone set"));

    world.CreateObject("Bare")->AddComponent<SeparateTrigger>();
    EXPECT_TRUE(engine.Captured().Contains("SeparateTrigger on 'Bare': no collider on the object"));

    platform::SceneObject* solid = world.CreateObject("Solid");
    // The collider is added before the SeparateTrigger and left with its default settings, so the
    // check finds one and complains about its kind instead of its absence.
    solid->AddComponent<platform::BoxCollider>();
    solid->AddComponent<SeparateTrigger>();
    EXPECT_TRUE(engine.Captured().Contains("SeparateTrigger on 'Solid': its collider is not a trigger"));

    EXPECT_FALSE(engine.Captured().Contains("ZoneVolume")) << "a well-made volume reports nothing";
}

} // namespace
} // namespace Game::testing
