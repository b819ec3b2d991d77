// A dirty aviary object is cleaned by the player standing still in its zone (1 s at the defaults)
// and by a bot, both adding up; progress survives leaving; a clean object ignores the player.
// The cleaning sign pops up over a dirty aviary and away from a free one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/haptics/VibroManager.h"
#include "framework/sfx/SFXManager.h"
#include "game/player/WalkingPlayerFixture.h"
#include "game/ui/GameplayUiTemplate.h"
#include "game/ui/UiTemplates.h"
#include "game/zoo/AviaryCleaningSign.h"
#include "game/zoo/AviaryFixture.h"
#include "game/zoo/AviaryObject.h"

namespace Game::testing {
namespace {

// The bench stands alone, outside any aviary, and the tests call StartInteract and StopInteract
// themselves, so the moment of entering and leaving the zone is exact to the frame.
class AviaryObjectTest : public WalkingPlayerTest {
protected:
    AviaryObjectTest()
    {
        ui = world.Instantiate(*FindOrBuildUiTemplate(world, kGameplayUiTemplate))->GetComponent<UIManager>();
        platform::SceneObject* object = world.CreateObject("Bench");
        // The object stays off until Construct has handed it the UI manager and both looks are
        // listed. Switching it on last lets its start-up work on a complete object.
        object->SetActive(false);
        thing = object->AddComponent<AviaryObject>();
        thing->Construct(ui);
        clean = world.CreateObject("Clean", object);
        dirty = world.CreateObject("Dirty", object);
        thing->_clean.emplace_back(clean);
        thing->_dirty.emplace_back(dirty);
        object->SetActive(true);
        // These counters are hooked up after the object is switched on, so they hold only what
        // happens from here on, not anything raised during start-up.
        thing->OnStateChanged.Add([this] { ++changes; });
        player->OnStartInteracting.Add([this] { ++starts; });
        player->OnStopInteracting.Add([this] { ++stops; });
        Frames(1);
    }

    // Frames until the object is clean; the seconds it took, or -1 within `limit` seconds.
    double SecondsUntilClean(double limit = 5.0)
    {
        const double start = engine.GetTime().GameTime();
        // The limit is turned into frames at 60 a second, so the default 5.0 allows 300 frames.
        // The state is read before each frame, so an object that is already clean gives 0.
        for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
            if (thing->State() == EAviaryObjectState::Clean) return engine.GetTime().GameTime() - start;
            engine.Frame();
        }
        return -1.0;
    }
    // This is a running total, so tests compare it with a value taken beforehand instead of
    // expecting a fixed number.
    int CleanedSounds() { return Tovrin::SFXManager::Instance()->StartedCount(AviaryObject::kCleanedSound); }

    UIManager* ui = nullptr;
    AviaryObject* thing = nullptr;
    platform::SceneObject* clean = nullptr;
    platform::SceneObject* dirty = nullptr;
    int changes = 0;
    int starts = 0;
    int stops = 0;
};

TEST_F(AviaryObjectTest, Dirtying_SwapsTheLooks_ShowsTheBarAtZero_AndASecondDirtyingChangesNothing)
{
    EXPECT_EQ(thing->State(), EAviaryObjectState::Clean);
    EXPECT_TRUE(clean->ActiveSelf());
    EXPECT_FALSE(dirty->ActiveSelf());
    ASSERT_NE(thing->View(), nullptr);
    EXPECT_FALSE(thing->View()->Owner().ActiveSelf()) << "the bar starts hidden";

    thing->SetState(EAviaryObjectState::Dirty);
    EXPECT_FALSE(clean->ActiveSelf());
    EXPECT_TRUE(dirty->ActiveSelf());
    EXPECT_EQ(thing->CleanProgress(), 0.0f);
    EXPECT_TRUE(thing->View()->Owner().ActiveSelf());
    EXPECT_EQ(changes, 1);

    thing->StartInteract(*player);
    // 30 frames are half a second, so the progress should be near 0.5. The check below asks only
    // for more than 0.3, enough to prove that a reset to zero would be noticed.
    Frames(30);
    thing->StopInteract(*player);
    const float partial = thing->CleanProgress();
    ASSERT_GT(partial, 0.3f);
    thing->SetState(EAviaryObjectState::Dirty);
    EXPECT_EQ(thing->CleanProgress(), partial) << "the partial progress stays";
    EXPECT_EQ(changes, 1) << "and nothing is raised";
}

TEST_F(AviaryObjectTest, StandingStill_CleansInOneSecond_WithTheSoundAndOneStartAndStop)
{
    thing->SetState(EAviaryObjectState::Dirty);
    const int soundsBefore = CleanedSounds();
    thing->StartInteract(*player);
    // The slack of 2/60 s is two frames, which covers the frame the routine starts on and the
    // frame the result is read on.
    EXPECT_NEAR(SecondsUntilClean(), 1.0, 2.0 / 60.0);
    EXPECT_EQ(thing->CleanProgress(), 1.0f);
    EXPECT_EQ(CleanedSounds(), soundsBefore + 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(clean->ActiveSelf());
    EXPECT_FALSE(dirty->ActiveSelf());
    // The bar is not expected to vanish in the frame the object becomes clean; it gets half a
    // second to finish its closing animation.
    Frames(30);
    EXPECT_FALSE(thing->View()->Owner().ActiveSelf()) << "the bar pops out";
}

TEST_F(AviaryObjectTest, LeavingAt07_KeepsTheProgress_AndReenteringNeeds03More)
{
    thing->SetState(EAviaryObjectState::Dirty);
    thing->StartInteract(*player);
    Frames(42); // 0.7 s
    thing->StopInteract(*player);
    EXPECT_NEAR(thing->CleanProgress(), 0.7f, 0.02f);
    // A whole second passes outside the zone. That would be more than enough to finish the missing
    // 0.3, so an unchanged value shows that the routine really stopped.
    Frames(60);
    EXPECT_NEAR(thing->CleanProgress(), 0.7f, 0.02f) << "nothing happens outside the zone";
    thing->StartInteract(*player);
    EXPECT_NEAR(SecondsUntilClean(), 0.3, 2.0 / 60.0);
}

TEST_F(AviaryObjectTest, WalkingInTheZone_MakesNoProgress_StandingResumes)
{
    thing->SetState(EAviaryObjectState::Dirty);
    // The player is set moving before it enters, and two frames let the movement register.
    // Entering first would allow some standing time to count.
    Stick(1.0f, 0.0f);
    Frames(2);
    ASSERT_TRUE(IsMoving());
    thing->StartInteract(*player);
    // 90 frames are 1.5 s, longer than a full clean takes, so zero progress cannot be put down to
    // a short wait.
    Frames(90);
    EXPECT_EQ(thing->CleanProgress(), 0.0f);
    EXPECT_EQ(starts, 0);
    StopHere();
    // Nearly the full second is still needed, so the time spent walking earned nothing. A timeout
    // returns -1 and fails this check as well.
    EXPECT_GT(SecondsUntilClean(), 0.9);
    EXPECT_EQ(starts, 1);
}

TEST_F(AviaryObjectTest, ACleanObject_IgnoresThePlayer_ButLeavingAlwaysStopsTheInteracting)
{
    thing->StartInteract(*player);
    Frames(10);
    EXPECT_EQ(starts, 0);
    thing->StopInteract(*player);
    // The stop is raised although no start came before it, so listeners to OnStopInteracting must
    // cope with a stop that has no matching start.
    EXPECT_EQ(stops, 1);
}

// Whether to clean is decided on entry. StartInteract on a clean object leaves nothing waiting
// that could begin once the object turns dirty.
TEST_F(AviaryObjectTest, DirtiedWhileThePlayerStandsInTheZone_WaitsForTheNextEntry)
{
    thing->StartInteract(*player);
    thing->SetState(EAviaryObjectState::Dirty);
    Frames(90);
    EXPECT_EQ(thing->State(), EAviaryObjectState::Dirty);
    EXPECT_EQ(thing->CleanProgress(), 0.0f);
}

TEST_F(AviaryObjectTest, PlayerAndBotTogether_AtFactors1And2_CleanInAThirdOfASecond)
{
    thing->SetState(EAviaryObjectState::Dirty);
    thing->StartInteract(*player);
    thing->StartBotInteract(2.0f);
    // The two rates add up: 1 + 2 = 3 units of progress a second, so the full 1.0 takes 1/3 s, or
    // 20 frames.
    EXPECT_NEAR(SecondsUntilClean(), 1.0 / 3.0, 2.0 / 60.0);
    EXPECT_EQ(changes, 2) << "dirty, then clean once";
    // The bot may be the one to finish the object, so the player's routine gets a few frames to
    // notice that and raise its stop.
    Frames(5);
    EXPECT_EQ(stops, 1) << "the player's routine still ends its interacting";
}

TEST_F(AviaryObjectTest, TheBotAlone_CleansAtItsFactor_WithoutTheSound)
{
    thing->SetState(EAviaryObjectState::Dirty);
    const int soundsBefore = CleanedSounds();
    thing->StartBotInteract(0.5f);
    // At factor 0.5 the one second of work takes 1.0 / 0.5 = 2 s.
    EXPECT_NEAR(SecondsUntilClean(), 2.0, 2.0 / 60.0);
    EXPECT_EQ(CleanedSounds(), soundsBefore);
}

TEST_F(AviaryObjectTest, SwitchingTheObjectOff_HidesItsBar)
{
    thing->SetState(EAviaryObjectState::Dirty);
    ASSERT_TRUE(thing->View()->Owner().ActiveSelf());
    thing->Owner().SetActive(false);
    // ActiveSelf reads the bar's own switch, so the bar must be turned off itself, not merely be
    // hidden through a parent.
    EXPECT_FALSE(thing->View()->Owner().ActiveSelf());
}

// The sign over an aviary, created over a stored state.
class CleaningSignTest : public ::testing::Test, public AviaryZoo {
protected:
    // The sign is kept off until its aviary is set, because on being switched on it picks its look
    // from the aviary's state.
    AviaryCleaningSign* MakeSign(Aviary& aviary)
    {
        platform::SceneObject* object = world.CreateObject("Sign");
        object->SetActive(false);
        auto* made = object->AddComponent<AviaryCleaningSign>();
        made->_aviary = &aviary;
        object->SetActive(true);
        return made;
    }
};

TEST_F(CleaningSignTest, OverAFreeAviary_ShrinksAwayIn03s_AndSwitchesOff_ThenPopsUpWhenDirty)
{
    Aviary* aviary = Start(Build());
    AviaryCleaningSign* sign = MakeSign(*aviary);
    platform::SceneObject& object = sign->Owner();
    // 0.15 s is halfway through the 0.3 s shrink, so the scale must lie strictly between 0 and 1.
    // The next 0.2 s bring the total to 0.35 s, just past the end.
    RunSeconds(0.15);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_LT(object.LocalScale().x, 1.0f);
    EXPECT_GT(object.LocalScale().x, 0.0f);
    RunSeconds(0.2);
    EXPECT_FALSE(object.ActiveSelf());

    Customer* visitor = MakeCustomer({3.0f, 0.0f, 2.0f});
    aviary->TryTakeCustomer(*visitor);
    EXPECT_FALSE(object.ActiveSelf()) << "Occupied changes nothing";
    ASSERT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 1200));
    EXPECT_TRUE(object.ActiveSelf());
    RunSeconds(0.35);
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(CleaningSignTest, OverAnAviaryLoadedDirty_PopsUpFromNothing)
{
    // The state has to be stored before the aviary starts, since that is when it is loaded.
    Prefs().SetInt("Aviary_1_savedState", static_cast<int>(EAviaryState::Contaminated));
    Aviary* aviary = Start(Build());
    AviaryCleaningSign* sign = MakeSign(*aviary);
    // The scale is zero before any frame has run, so the sign never flashes at full size ahead of
    // its animation.
    EXPECT_EQ(sign->Owner().LocalScale().x, 0.0f);
    RunSeconds(0.1);
    EXPECT_GT(sign->Owner().LocalScale().x, 0.0f);
    RunSeconds(0.25);
    EXPECT_NEAR(sign->Owner().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(sign->Owner().ActiveSelf());
}

} // namespace
} // namespace Game::testing
