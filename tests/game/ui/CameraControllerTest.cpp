// The camera controller: the follow cameras over the player, the timed focus with its movement
// lock (counted in real time, from the latest call), side rooms, and the aviary view with the
// layers the main camera draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "CameraRigFixture.h"
#include "physics/CharacterController.h"
#include "physics/TriggerListener.h"

namespace Game::testing {
namespace {

using Side = RoomCameraController::ERoomCameraSide;

// Counts the bodies entering its object's trigger volume, to show a body did get in.
class EnterCounter : public platform::ComponentOf<EnterCounter>, public platform::TriggerListener {
public:
    int entered = 0;
    void OnTriggerEnter(platform::Collider&) override { ++entered; }
};

TEST_F(CameraRigTest, Created_TheFollowCamerasFollowThePlayer_TheDefaultOneIsLive)
{
    for (platform::VirtualCamera* vc : {defaultVC, rightVC, leftVC}) {
        EXPECT_EQ(vc->follow.Get(), &player->Owner()) << vc->Owner().Name();
    }
    EXPECT_EQ(focusVC->follow.Get(), nullptr) << "the focus camera gets its target per call";
    EXPECT_EQ(Live(), "DefaultVC");
}

struct FocusCase {
    std::string name;
    float first;           // seconds of the first call
    float second;          // seconds of a second call one second later; 0: no second call
    float timeScale;
    float expectedUnlock;  // real seconds from the first call
};

void PrintTo(const FocusCase& c, std::ostream* out)
{
    *out << c.name;
}

class FocusTiming : public CameraRigTest, public ::testing::WithParamInterface<FocusCase> {};

// The player is locked from the first call and unlocked when the latest call's time is up: an
// earlier call's delayed end neither cuts a later focus short nor holds the player longer.
TEST_P(FocusTiming, MovementComesBackWhenTheLatestCallsTimeIsUp)
{
    const FocusCase& c = GetParam();
    engine.GetTime().SetTimeScale(c.timeScale);
    platform::SceneObject* firstTarget = Target("FirstTarget", {10.0f, 0.0f, 0.0f});
    platform::SceneObject* secondTarget = Target("SecondTarget", {-10.0f, 0.0f, 0.0f});

    const double start = engine.GetTime().RealTime();
    controller->FocusOnTarget(*firstTarget, c.first);
    EXPECT_FALSE(movement->MovementEnabled()) << "locked at once";
    double unlockedAt = -1.0;
    bool secondCalled = false;
    for (int frame = 0; frame < 10 * kFramesPerSecond && unlockedAt < 0.0; ++frame) {
        engine.Frame();
        const double elapsed = engine.GetTime().RealTime() - start;
        if (c.second > 0.0f && !secondCalled && elapsed >= 1.0) {
            controller->FocusOnTarget(*secondTarget, c.second);
            secondCalled = true;
        }
        if (movement->MovementEnabled()) {
            unlockedAt = elapsed;
        } else {
            EXPECT_EQ(Live(), "FocusVC") << "at " << elapsed << " s";
            EXPECT_EQ(focusVC->follow.Get(), secondCalled ? secondTarget : firstTarget) << "at " << elapsed << " s";
        }
    }
    EXPECT_NEAR(unlockedAt, c.expectedUnlock, 2.0 / kFramesPerSecond);
    EXPECT_EQ(Live(), "DefaultVC") << "the focus camera goes off with the unlock";

    // Nothing left over fires later.
    controller->FocusOnTarget(*firstTarget, 3.0f);
    Frames(static_cast<int>(2.5f * kFramesPerSecond));
    EXPECT_FALSE(movement->MovementEnabled()) << "a focus after the others is not ended by their timers";
}

INSTANTIATE_TEST_SUITE_P(
    Focus, FocusTiming,
    ::testing::Values(FocusCase{"OneCallOf2s", 2.0f, 0.0f, 1.0f, 2.0f},
                      FocusCase{"4sThen2sOneSecondLater", 4.0f, 2.0f, 1.0f, 3.0f},
                      FocusCase{"2sThen4sOneSecondLater", 2.0f, 4.0f, 1.0f, 5.0f},
                      FocusCase{"4sThen2sWithTheGamePaused", 4.0f, 2.0f, 0.0f, 3.0f},
                      FocusCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 1.0f / 60.0f},
                      FocusCase{"Negative", -5.0f, 0.0f, 1.0f, 1.0f / 60.0f}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

TEST_F(CameraRigTest, FocusInASideRoom_TheSideCameraIsLiveAgainAfterwards_NeverTheDefaultOne)
{
    Room("LeftRoom", Side::LeftSide, Position());
    Frames(2);
    ASSERT_EQ(Live(), "LeftSideVC");

    controller->FocusOnTarget(*Target("Shelf", {5.0f, 0.0f, 5.0f}), 1.0f);
    Frames(1);
    EXPECT_EQ(Live(), "FocusVC");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
        engine.Frame();
        if (seen.empty() || seen.back() != Live()) seen.push_back(Live());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"FocusVC", "LeftSideVC"}));
    EXPECT_TRUE(movement->MovementEnabled());
}

TEST_F(CameraRigTest, SideRooms_EnteringSwitchesTheSide_LeavingAnyRoomGivesTheDefault)
{
    Room("RightRoom", Side::RightSide, {0.0f, 0.0f, 0.0f});
    Room("LeftRoom", Side::LeftSide, {3.5f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Live(), "RightSideVC");

    WalkRightTo(1.8f); // into the overlap: the left room's volume begins at x 1.5
    Frames(1);
    EXPECT_EQ(Live(), "LeftSideVC");
    EXPECT_FALSE(rightVC->Owner().ActiveSelf()) << "entering one side switches the other off";

    WalkRightTo(3.0f); // out of the right room's volume, still inside the left room's
    Frames(1);
    EXPECT_EQ(Live(), "DefaultVC") << "rooms don't count: the last exit gives the default camera";

    WalkRightTo(6.5f); // out of the left room too
    StopHere();
    EXPECT_EQ(Live(), "DefaultVC");
}

TEST_F(CameraRigTest, ABodyWithoutAPlayerEnteringARoom_ChangesNothing)
{
    auto* counter = Room("LeftRoom", Side::LeftSide, {10.0f, 0.0f, 0.0f})->Owner().AddComponent<EnterCounter>();
    platform::SceneObject* visitor = world.CreateObject("Visitor");
    visitor->SetPosition({20.0f, 0.0f, 0.0f});
    visitor->AddComponent<platform::CharacterController>();
    Frames(1);
    visitor->GetComponent<platform::CharacterController>()->Move({-10.0f, 0.0f, 0.0f});
    Frames(2);
    ASSERT_EQ(counter->entered, 1) << "the visitor is inside the volume";
    EXPECT_EQ(Live(), "DefaultVC");
}

TEST_F(CameraRigTest, AviaryView_ShowsTheAviaryAndItsLayers_ThenGivesBackTheViewAndTheLayers)
{
    controller->_defaultCameraLayers = 0b0001;
    controller->_aviaryCameraLayers = 0b0011;
    Room("RightRoom", Side::RightSide, Position());
    Frames(2);
    platform::SceneObject* aviary = Target("Aviary_1", {0.0f, 0.0f, 20.0f});

    controller->EnableAviaryCamera(*aviary);
    Frames(1);
    EXPECT_EQ(Live(), "AviaryVC");
    EXPECT_EQ(aviaryVC->follow.Get(), aviary);
    EXPECT_EQ(camera->cullingMask, 0b0011u);

    controller->DisableAviaryCamera();
    Frames(1);
    EXPECT_EQ(Live(), "RightSideVC");
    EXPECT_EQ(camera->cullingMask, 0b0001u);
}

TEST_F(CameraRigTest, ControllerDestroyedDuringAFocus_ItsDelayedEndNeverRuns)
{
    controller->FocusOnTarget(*Target("Shelf", {5.0f, 0.0f, 5.0f}), 0.5f);
    world.Destroy(&controller->Owner());
    Frames(kFramesPerSecond);
    EXPECT_TRUE(focusVC->Owner().ActiveSelf()) << "the call went with its controller";
}

TEST_F(CameraRigTest, WithoutAPlayer_FocusAndSidesStillSwitchCameras)
{
    platform::SceneObject* rig = world.CreateObject("Unlinked");
    auto* bare = rig->AddComponent<CameraController>();
    bare->_camera = camera;
    bare->_focusVC = focusVC;
    bare->_leftSideVC = leftVC;
    bare->SetLeftSideCamera();
    bare->FocusOnTarget(*Target("Shelf", {5.0f, 0.0f, 5.0f}), 0.5f);
    Frames(1);
    EXPECT_EQ(Live(), "FocusVC");
    Frames(kFramesPerSecond);
    EXPECT_EQ(Live(), "LeftSideVC");
    EXPECT_TRUE(movement->MovementEnabled()) << "the unlinked controller never touched the player";
}

} // namespace
} // namespace Game::testing
