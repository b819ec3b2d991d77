// A room knows when the player, and only the player, is inside its trigger volume, and tells
// its kind of room after the flag has changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "game/player/WalkingPlayerFixture.h"
#include "game/zoo/Room.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"

namespace Game::testing {
namespace {

using Calls = std::vector<std::string>;

// A kind of room that writes down its hooks with PlayerInRoom as it read then.
class RecordingRoom : public platform::ComponentOf<RecordingRoom, Room> {
public:
    Calls* calls = nullptr;

protected:
    void OnPlayerEnter() override { Note("Enter"); }
    void OnPlayerExit() override { Note("Exit"); }

private:
    void Note(const char* what)
    {
        if (calls) calls->push_back(std::string(what) + (PlayerInRoom() ? ":inside" : ":outside"));
    }
};

// The room's volume spans x 4..6 (the player's capsule touches it from x 3.5 to 6.5).
class RoomTest : public WalkingPlayerTest {
protected:
    RoomTest()
    {
        platform::SceneObject* object = world.CreateObject("Aviary");
        object->SetPosition({5.0f, 1.0f, 0.0f});
        auto* box = object->AddComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = {2.0f, 2.0f, 4.0f};
        room = object->AddComponent<RecordingRoom>();
        room->calls = &calls;
    }

    RecordingRoom* room = nullptr;
    Calls calls;
};

TEST_F(RoomTest, ThePlayerWalkingInAndOut_FlagFollowsAndHooksRunAfterTheChange)
{
    EXPECT_FALSE(room->PlayerInRoom()) << "nobody is inside a new room";
    WalkRightTo(4.0f);
    engine.Frame();
    EXPECT_TRUE(room->PlayerInRoom());
    EXPECT_EQ(calls, (Calls{"Enter:inside"}));
    WalkRightTo(7.0f);
    engine.Frame();
    EXPECT_FALSE(room->PlayerInRoom());
    EXPECT_EQ(calls, (Calls{"Enter:inside", "Exit:outside"}));
}

TEST_F(RoomTest, ABodyWithoutAPlayerWalkingThrough_ChangesNothing)
{
    platform::SceneObject* visitor = world.CreateObject("Visitor");
    visitor->SetPosition({0.0f, 0.0f, 1.5f});
    auto* body = visitor->AddComponent<platform::CharacterController>();
    body->radius = kBodyRadius;
    for (int frame = 0; frame < 120; ++frame) {
        body->Move({5.0f * kFrameSeconds, -0.1f, 0.0f});
        engine.Frame();
        EXPECT_FALSE(room->PlayerInRoom()) << "frame " << frame;
    }
    ASSERT_GT(visitor->Position().x, 7.0f) << "it went right through";
    EXPECT_TRUE(calls.empty());
}

TEST_F(RoomTest, ARoomSwitchedOffWhileThePlayerLeaves_DoesNotKeepThePlayerInside)
{
    WalkRightTo(4.5f);
    StopHere();
    ASSERT_TRUE(room->PlayerInRoom());

    room->Owner().SetActive(false); // it hears no exit now
    WalkLeftTo(0.0f);
    StopHere();
    room->Owner().SetActive(true);
    Frames(2);
    EXPECT_FALSE(room->PlayerInRoom());

    WalkRightTo(4.5f);
    StopHere();
    EXPECT_TRUE(room->PlayerInRoom()) << "and it hears the next entry";
}

TEST_F(RoomTest, ARoomSwitchedOnAroundThePlayer_CountsThePlayerInsideAgain)
{
    WalkRightTo(4.5f);
    StopHere();
    room->Owner().SetActive(false);
    Frames(2);
    room->Owner().SetActive(true);
    Frames(2);
    EXPECT_TRUE(room->PlayerInRoom());
    EXPECT_EQ(calls, (Calls{"Enter:inside", "Enter:inside"}));
}

} // namespace
} // namespace Game::testing
