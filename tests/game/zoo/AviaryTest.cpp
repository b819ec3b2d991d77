// An aviary takes one visitor at a time while Free, keeps it for the visit's time, then drops a
// tip (ten at most), dirties its objects and waits Contaminated until all are clean; its state
// survives a restart (a visitor inside loads as dirty); choosing a variant ends a visit at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <unistd.h>
#include <string>
#include <vector>

#include "game/art/Layers.h"
#include "game/zoo/AviaryFixture.h"

namespace Game {
namespace {

// Each test starts with a running aviary that has one level of two variants. The listener is added
// after Start, so raised lists only the changes the test itself brings about, in order.
class AviaryTest : public ::testing::Test, public AviaryZoo {
protected:
    AviaryTest()
    {
        aviary = Start(Build());
        aviary->OnAviaryStateChanged.Add([this] { raised.push_back(aviary->State()); });
    }

    // Hands a visitor standing 3 m off the aviary to it and runs until the visit has begun.
    Customer* VisitorInside()
    {
        Customer* visitor = MakeCustomer({3.0f, 0.0f, 2.0f});
        aviary->TryTakeCustomer(*visitor);
        EXPECT_TRUE(RunUntil([&] { return Jumping(); })) << "the visitor never arrived";
        return visitor;
    }
    // The animal's jumping flag marks the real beginning of a visit. The state cannot serve for
    // that, because it turns Occupied as soon as the visitor is accepted, while it is still
    // walking in. The animal is looked up on every call, so the answer follows a change of
    // variant.
    bool Jumping() const
    {
        return aviary->Animals().front()->Owner().GetComponent<platform::Animator>()->GetBool(Animal::kJumping);
    }

    Aviary* aviary = nullptr;
    std::vector<EAviaryState> raised;
};

TEST_F(AviaryTest, AFreshGame_IsFreeWithVariant0Shown_ItsAnimalAndObjectsOnly_AndNoStars)
{
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    EXPECT_TRUE(raised.empty());
    const AviaryAnimalInfo* shown = aviary->CurrentAviaryAnimalInfo();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Owner().Name(), "Variant0");
    EXPECT_FALSE(aviary->GetAviaryAnimalInfoByIndex(1)->Owner().ActiveSelf());
    ASSERT_EQ(aviary->Animals().size(), 1u);
    EXPECT_EQ(aviary->Animals().front()->Owner().Parent(), &shown->Owner());
    ASSERT_EQ(aviary->AviaryObjects().size(), 2u);
    for (const auto& object : aviary->AviaryObjects()) {
        EXPECT_EQ(object->State(), EAviaryObjectState::Clean);
        EXPECT_TRUE(object->Owner().FindChild("Clean")->ActiveSelf());
        EXPECT_FALSE(object->Owner().FindChild("Dirty")->ActiveSelf());
    }
    // Variant 0 carries 4 stars, so a total of 0 shows that displaying the starting variant awards
    // nothing.
    EXPECT_EQ(zoo->Stars(), 0);
    // With two variants the valid indices are 0 and 1, so 7 falls back to 1 and -2 rises to 0.
    // Callers get an existing variant, not a null, for an index out of range.
    EXPECT_EQ(aviary->GetAviaryAnimalInfoByIndex(7), aviary->GetAviaryAnimalInfoByIndex(1)) << "clamped";
    EXPECT_EQ(aviary->GetAviaryAnimalInfoByIndex(-2), aviary->GetAviaryAnimalInfoByIndex(0)) << "clamped";
}

TEST_F(AviaryTest, AVisit_OccupiesForTheVisitsTime_ThenDirtiesDropsATipAndSendsTheVisitorOut)
{
    Customer* visitor = MakeCustomer({3.0f, 0.0f, 2.0f});
    Customer* second = MakeCustomer({-3.0f, 0.0f, 2.0f});
    aviary->TryTakeCustomer(*visitor);
    // The aviary is taken at once, before the visitor has moved. This keeps a second visitor from
    // being accepted during the first one's walk.
    EXPECT_EQ(aviary->State(), EAviaryState::Occupied);
    EXPECT_EQ(Prefs().GetInt("Aviary_1_savedState", -1), 1) << "stored under the object's name";
    aviary->TryTakeCustomer(*second);
    EXPECT_EQ(aviary->CurrentCustomer(), visitor) << "a busy aviary ignores a second visitor";
    EXPECT_EQ(raised, (std::vector<EAviaryState>{EAviaryState::Occupied}));

    ASSERT_TRUE(RunUntil([&] { return Jumping(); }));
    EXPECT_LT(glm::distance(visitor->Owner().Position(), aviary->Owner().Position()), 1.0f) << "it walked in";
    const double arrived = Now();
    ASSERT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 600));
    // The visit's time runs from the arrival, not from the moment the visitor was accepted, so a
    // long walk does not shorten the stay. The slack of 0.05 s is three frames.
    EXPECT_NEAR(Now() - arrived, aviary->_customerInteractTime, 0.05);
    EXPECT_FALSE(Jumping());
    EXPECT_EQ(aviary->CurrentCustomer(), nullptr);
    EXPECT_EQ(DirtyCount(*aviary), 2);
    EXPECT_EQ(aviary->TipsLying(), 1);
    EXPECT_EQ(raised, (std::vector<EAviaryState>{EAviaryState::Occupied, EAviaryState::Contaminated}));
    // The visitor's object is destroyed at the exit, so its raw pointer must not be followed
    // afterwards. The Ref reads as null once the object is gone, which is what the wait looks for.
    const platform::Ref<platform::SceneObject> gone(&visitor->Owner());
    EXPECT_TRUE(RunUntil([&] { return gone.Get() == nullptr; })) << "it left by the exit";

    // The second visitor was turned away earlier and is still in the world, so it can be offered
    // again now that the aviary is dirty.
    aviary->TryTakeCustomer(*second);
    EXPECT_EQ(aviary->CurrentCustomer(), nullptr) << "a dirty aviary takes nobody";
}

TEST_F(AviaryTest, AVisitorRemovedOnItsWayIn_DoesNotHoldTheAviary)
{
    // The start is about 18 m from the aviary, since the offsets are 10 and 15, so after half a
    // second the visitor is certain to be still on its way.
    Customer* visitor = MakeCustomer({-10.0f, 0.0f, -10.0f});
    aviary->TryTakeCustomer(*visitor);
    RunSeconds(0.5);
    ASSERT_EQ(aviary->State(), EAviaryState::Occupied);
    world.Destroy(&visitor->Owner());
    RunSeconds(0.1);
    // Before the arrival a lost visitor cancels the visit: the state goes straight from Occupied
    // to Free without passing through Contaminated, and no object is dirtied.
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    EXPECT_EQ(aviary->CurrentCustomer(), nullptr);
    EXPECT_EQ(DirtyCount(*aviary), 0) << "nobody visited";
    EXPECT_EQ(raised, (std::vector<EAviaryState>{EAviaryState::Occupied, EAviaryState::Free}));
    EXPECT_EQ(zoo->GetAwailableRoom(), aviary);
}

// Once the visit has begun, its end no longer depends on the visitor. The aviary still waits out
// the time, stops the animal and dirties its objects, so it cannot stay Occupied for good.
TEST_F(AviaryTest, AVisitorRemovedMidVisit_EndsTheVisitAsUsual)
{
    Customer* visitor = VisitorInside();
    world.Destroy(&visitor->Owner());
    ASSERT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 600));
    EXPECT_EQ(DirtyCount(*aviary), 2);
    EXPECT_FALSE(Jumping());
}

TEST_F(AviaryTest, Cleaning_FreesTheAviaryOnlyWithTheLastObject)
{
    VisitorInside();
    ASSERT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 600));
    // The list is emptied so that the checks below see only the changes caused by cleaning, not
    // those of the visit.
    raised.clear();
    aviary->AviaryObjects()[0]->SetState(EAviaryObjectState::Clean);
    // One of the two objects is still dirty, so the first cleaning must neither change the state
    // nor raise the event.
    EXPECT_EQ(aviary->State(), EAviaryState::Contaminated);
    EXPECT_TRUE(raised.empty());
    aviary->AviaryObjects()[1]->SetState(EAviaryObjectState::Clean);
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    EXPECT_EQ(raised, (std::vector<EAviaryState>{EAviaryState::Free}));
    EXPECT_TRUE(zoo->HasAvailableAviary());
}

TEST_F(AviaryTest, ATipLimit_TenLieAtMost_AndATakenOneMakesRoomAgain)
{
    // Eleven visits are made for ten places, so the last one has to end without leaving a tip.
    for (int visit = 0; visit < Aviary::kMaxTips + 1; ++visit) {
        VisitorInside();
        ASSERT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 600));
        // Without this cleaning the aviary would stay Contaminated and refuse the next visitor.
        CleanAll(*aviary);
    }
    EXPECT_EQ(aviary->TipsLying(), Aviary::kMaxTips);
    std::vector<Tips*> tips = aviary->Owner().GetComponentsInChildren<Tips>();
    ASSERT_EQ(tips.size(), static_cast<size_t>(Aviary::kMaxTips));
    for (Tips* tip : tips) {
        EXPECT_EQ(tip->Owner().Parent(), &aviary->Owner());
        // The aviary stands at (0, 0, 5), so the centre is (0, 1, 5), and each tip must lie
        // exactly 1 m from it in some direction.
        const float fromCentre = glm::distance(tip->Owner().Position(), aviary->Owner().Position() + glm::vec3(0, 1, 0));
        EXPECT_NEAR(fromCentre, 1.0f, 1e-3f) << "on the unit sphere round a point 1 m up";
    }

    // The event is raised by hand and the object destroyed after it, because the tip must still
    // exist while its listeners run. That leaves nine, and the next visit fills the tenth place.
    tips[0]->OnTaken.Raise(*tips[0]); // the player picked it up
    world.Destroy(&tips[0]->Owner());
    VisitorInside();
    ASSERT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 600));
    EXPECT_EQ(aviary->TipsLying(), Aviary::kMaxTips);
    EXPECT_EQ(aviary->Owner().GetComponentsInChildren<Tips>().size(), static_cast<size_t>(Aviary::kMaxTips));

    CleanAll(*aviary);
    world.Destroy(&tips[1]->Owner()); // gone without being taken: it no longer holds a place
    // The destroyed tip raised no OnTaken, so the aviary has to notice the loss by itself. One
    // frame passes before the count is read.
    engine.Frame();
    EXPECT_EQ(aviary->TipsLying(), Aviary::kMaxTips - 1);
    VisitorInside();
    ASSERT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 600));
    EXPECT_EQ(aviary->TipsLying(), Aviary::kMaxTips);
}

TEST_F(AviaryTest, ChoosingAVariantMidVisit_SendsTheVisitorOut_FreeAtOnce_NoTipNoDirt_AndAwardsItsStars)
{
    Customer* visitor = VisitorInside();
    aviary->SetAnimalIndex(1);
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    EXPECT_EQ(aviary->CurrentCustomer(), nullptr);
    EXPECT_EQ(Prefs().GetInt("Aviary_1_animalIndex", -1), 1);
    // Variant 1 was built with 4 + 1 = 5 stars, and choosing it awards exactly those.
    EXPECT_EQ(zoo->Stars(), 5);
    EXPECT_EQ(aviary->CurrentAviaryAnimalInfo()->Owner().Name(), "Variant1");
    EXPECT_FALSE(aviary->GetAviaryAnimalInfoByIndex(0)->Owner().ActiveSelf());
    // The animal list has to follow the choice, or the next visit would set the hidden variant's
    // animal jumping.
    EXPECT_EQ(aviary->Animals().front()->Owner().Parent()->Name(), "Variant1");

    const platform::Ref<platform::SceneObject> gone(&visitor->Owner());
    // The wait is one second longer than a whole visit, so a timer left over from the interrupted
    // visit would have run out and dirtied the aviary by now.
    RunSeconds(aviary->_customerInteractTime + 1.0);
    EXPECT_EQ(aviary->State(), EAviaryState::Free) << "the old visit does not come back";
    EXPECT_EQ(aviary->TipsLying(), 0);
    EXPECT_EQ(DirtyCount(*aviary), 0);
    EXPECT_TRUE(RunUntil([&] { return gone.Get() == nullptr; })) << "it left by the exit";
    EXPECT_EQ(raised.back(), EAviaryState::Free);
}

TEST_F(AviaryTest, ChoosingAVariantWhileDirty_FreesIt_AndTheOldObjectsStillCleanToFreeOnceMore)
{
    VisitorInside();
    ASSERT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 600));
    // The references are copied before the switch, because afterwards the aviary lists the objects
    // of Variant1 instead.
    const std::vector<platform::Ref<AviaryObject>> oldObjects = aviary->AviaryObjects();
    aviary->SetAnimalIndex(1);
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    raised.clear();
    // The aviary is already Free, so cleaning the old variant's objects must not reach it: a
    // second Free would be raised to listeners although nothing had changed.
    for (const auto& object : oldObjects) object->SetState(EAviaryObjectState::Clean);
    EXPECT_TRUE(raised.empty()) << "the hidden variant's objects are no longer the aviary's";
}

class AviaryLevelTest : public ::testing::Test, public AviaryZoo {};

TEST_F(AviaryLevelTest, ALevelRise_PreviewsTheNewLevelsFirstVariant_HidingTheShownOneFromTheView)
{
    Aviary* aviary = Start(Build("Aviary_1", {0.0f, 0.0f, 5.0f}, true));
    platform::SceneObject& shown = aviary->CurrentAviaryAnimalInfo()->Owner();
    ASSERT_EQ(shown.Name(), "Variant0");
    // Buying the single zone lifts the level from 0 to 1. From then on indices count within the
    // new level's list, so 0 means Variant2 and 1 means Variant3.
    PayUpgrade();
    EXPECT_EQ(aviary->Level(), 1);
    const int ignore = world.LayerFromName(kAviaryCameraIgnoreLayer);
    const int visible = world.LayerFromName("Default");
    ASSERT_GE(ignore, 0);
    ASSERT_GE(visible, 0);
    // If both names led to the same layer, the layer checks below would pass without proving
    // anything.
    ASSERT_NE(ignore, visible);
    EXPECT_TRUE(shown.ActiveSelf()) << "the old variant stays, off the aviary view";
    EXPECT_EQ(shown.Layer(), ignore);
    // The layer is set on the children too. An animal left on its old layer would still be drawn
    // in the aviary view.
    EXPECT_EQ(shown.FindChild("Animal")->Layer(), ignore);
    // The index already refers to the new level, while CurrentAviaryAnimalInfo still gives the old
    // variant until a choice is made.
    platform::SceneObject& preview = aviary->GetAviaryAnimalInfoByIndex(0)->Owner();
    EXPECT_EQ(preview.Name(), "Variant2");
    EXPECT_TRUE(preview.ActiveSelf());
    EXPECT_EQ(preview.FindChild("Animal")->Layer(), visible);

    // A preview swaps only which of the new variants is shown. It does not commit to anything, so
    // the stars stay at 0.
    aviary->ShowPreviewAnimal(1);
    EXPECT_FALSE(preview.ActiveSelf());
    EXPECT_TRUE(aviary->GetAviaryAnimalInfoByIndex(1)->Owner().ActiveSelf());
    EXPECT_EQ(zoo->Stars(), 0) << "previews award nothing";

    aviary->SetAnimalIndex(1);
    EXPECT_EQ(aviary->CurrentAviaryAnimalInfo()->Owner().Name(), "Variant3");
    EXPECT_FALSE(shown.ActiveSelf());
    // Variant3 was built with 4 + 3 = 7 stars. The choice also switches off the old variant, which
    // had only been moved out of view until now.
    EXPECT_EQ(zoo->Stars(), 7);
    EXPECT_EQ(aviary->Animals().size(), 1u);
    EXPECT_EQ(aviary->Animals().front()->Owner().Parent()->Name(), "Variant3");
}

// The choice is the player's alone: however long the aviary waits, nothing is taken for them.
TEST_F(AviaryLevelTest, ALevelRiseLeftUnchosen_KeepsTheOldVariantAndThePreview_AndAwardsNothing)
{
    Aviary* aviary = Start(Build("Aviary_1", {0.0f, 0.0f, 5.0f}, true));
    PayUpgrade();
    RunSeconds(30.0);
    EXPECT_EQ(aviary->CurrentAviaryAnimalInfo()->Owner().Name(), "Variant0");
    EXPECT_TRUE(aviary->GetAviaryAnimalInfoByIndex(0)->Owner().ActiveSelf()) << "the preview stays";
    // No index is written before a choice is made. An index stored early would be read as a choice
    // on the next load.
    EXPECT_FALSE(Prefs().HasKey("Aviary_1_animalIndex"));
    EXPECT_EQ(zoo->Stars(), 0);
}

TEST_F(AviaryLevelTest, ALevelRiseSavedWithoutAChoice_LoadsTheStoredIndexOfTheNewLevel_WithoutStars)
{
    // A remaining cost of 0 makes the zone load as already bought, so the aviary starts on level 1
    // without PayUpgrade.
    world.Prefs().SetInt("AviaryUpgrade_currentCost", 0);
    Prefs().SetInt("Aviary_1_animalIndex", 1);
    Aviary* aviary = Start(Build("Aviary_1", {0.0f, 0.0f, 5.0f}, true));
    EXPECT_EQ(aviary->Level(), 1);
    // The stored index 1 is looked up in the list of level 1, which holds Variant2 and Variant3.
    // Read against level 0 it would have given Variant1.
    EXPECT_EQ(aviary->CurrentAviaryAnimalInfo()->Owner().Name(), "Variant3");
    EXPECT_EQ(zoo->Stars(), 0);
    for (const char* hidden : {"Variant0", "Variant1", "Variant2"}) {
        EXPECT_FALSE(aviary->Owner().FindChild(hidden)->ActiveSelf()) << hidden;
    }
}

// After a visit: to the toilet room's free toilet 6 times in 10, otherwise to the exit.
struct NextStop {
    bool toilet = false;
    bool removedAtExit = false;
};
// Every call builds a zoo of its own from the seed, so runs do not affect each other and a given
// seed can be repeated. A storedUsage of 0 gives a toilet ready for use, while -1 stores nothing
// and leaves it needing paper.
NextStop OneVisit(uint64_t seed, int storedUsage, bool roomActive)
{
    AviaryZoo zoo(seed);
    Aviary* aviary = zoo.Build();
    // The room is attached before the aviary starts, so the aviary has it from its first frame.
    zoo.MakeToiletRoom(*aviary, storedUsage, roomActive);
    zoo.Start(aviary);
    Customer* visitor = zoo.MakeCustomer({3.0f, 0.0f, 2.0f});
    const platform::Ref<platform::SceneObject> gone(&visitor->Owner());
    aviary->TryTakeCustomer(*visitor);
    EXPECT_TRUE(zoo.RunUntil([&] { return aviary->State() == EAviaryState::Contaminated; }, 1200));
    NextStop stop;
    // The next stop is chosen in the same step that ends the visit, so the toilet already holds
    // its visitor when the wait for Contaminated returns.
    stop.toilet = zoo.toilet->CurrentCustomer() == visitor;
    // The exit is awaited only when the toilet was not chosen, so removedAtExit stays false for a
    // toilet visitor and at most one of the two flags is set.
    if (!stop.toilet) stop.removedAtExit = zoo.RunUntil([&] { return gone.Get() == nullptr; });
    return stop;
}

TEST(AviaryNextStopTest, AFreeToiletInABoughtRoom_TakesAboutSixVisitorsInTen_TheRestLeave)
{
    int toToilet = 0;
    constexpr int kRuns = 30;
    for (uint64_t seed = 1; seed <= kRuns; ++seed) {
        const NextStop stop = OneVisit(seed, 0, true);
        EXPECT_TRUE(stop.toilet || stop.removedAtExit) << "seed " << seed;
        toToilet += stop.toilet ? 1 : 0;
    }
    // At 6 in 10 about 18 of the 30 visitors are expected. The bounds of 10 and 27 lie roughly
    // three standard deviations away, so they catch a choice that is always or never made without
    // tying the test to an exact count.
    EXPECT_GE(toToilet, 10);
    EXPECT_LE(toToilet, 27);
}

TEST(AviaryNextStopTest, ARoomNotBoughtOrWithoutAFreeToilet_SendsEveryVisitorToTheExit)
{
    // With the toilet open to them, eight visitors would all miss it by chance only about 0.4^8,
    // or 0.07 %, of the time, so eight seeds are enough to show that it is closed.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        const NextStop notBought = OneVisit(seed, 0, false);
        EXPECT_FALSE(notBought.toilet);
        EXPECT_TRUE(notBought.removedAtExit);
        const NextStop needsPaper = OneVisit(seed, -1, true); // a fresh toilet needs paper
        EXPECT_FALSE(needsPaper.toilet);
        EXPECT_TRUE(needsPaper.removedAtExit);
    }
}

// The stored state a run left behind, and what the next run finds.
TEST(AviaryLoadTest, TheStoredState_DecidesTheLoadedStateAndTheObjects)
{
    // Each row gives the stored number, the state it loads as, how many objects are then dirty and
    // how often the change event is raised while loading.
    struct Case {
        int stored;
        EAviaryState loaded;
        int dirty;
        int raised;
    };
    // A stored 1 is Occupied, but its visitor does not survive the restart, so it loads just like
    // 2. Only 0 leaves the aviary Free, and that raises nothing.
    for (const Case c : {Case{0, EAviaryState::Free, 0, 0}, Case{1, EAviaryState::Contaminated, 2, 1},
                         Case{2, EAviaryState::Contaminated, 2, 1},
                         Case{7, EAviaryState::Contaminated, 2, 1} /* no state has 7: dirty, cleaning mends it */}) {
        SCOPED_TRACE(c.stored);
        AviaryZoo zoo;
        zoo.Prefs().SetInt("Aviary_1_savedState", c.stored);
        Aviary* aviary = zoo.Build();
        int raised = 0;
        // The listener goes in between Build and Start, because the stored state is loaded when
        // the aviary is switched on and an event raised then would otherwise be missed.
        aviary->OnAviaryStateChanged.Add([&raised] { ++raised; });
        zoo.Start(aviary);
        EXPECT_EQ(aviary->State(), c.loaded);
        EXPECT_EQ(AviaryZoo::DirtyCount(*aviary), c.dirty);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(aviary->CurrentCustomer(), nullptr);
        for (const auto& object : aviary->AviaryObjects()) {
            EXPECT_EQ(object->Owner().FindChild("Dirty")->ActiveSelf(), c.dirty > 0);
        }
    }
}

TEST(AviaryLoadTest, AQuitWithAVisitorInside_LoadsContaminatedWithEveryObjectDirty_AndCleaningFreesIt)
{
    // The process id in the name keeps test processes running at the same time out of each other's
    // saves. Leftovers under the same name are removed before the run.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("aviary-quit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The first zoo lives in its own scope, so it is fully torn down before the second one
        // opens the same folder.
        AviaryZoo first(1, dir);
        Aviary* aviary = first.Start(first.Build());
        Customer* visitor = first.MakeCustomer({3.0f, 0.0f, 2.0f});
        aviary->TryTakeCustomer(*visitor);
        first.RunSeconds(2.0); // inside, the visit under way
        ASSERT_EQ(aviary->CurrentCustomer(), visitor);
        ASSERT_EQ(aviary->State(), EAviaryState::Occupied);
        // Nothing is dirty yet when the run ends, so the dirt found later comes from loading and
        // not from the visit.
        ASSERT_EQ(AviaryZoo::DirtyCount(*aviary), 0);
    } // the game quits here

    // Only the folder links the two runs, so whatever the second zoo knows of the visit was read
    // from the stored data.
    AviaryZoo second(1, dir);
    Aviary* aviary = second.Build();
    int raised = 0;
    aviary->OnAviaryStateChanged.Add([&raised] { ++raised; });
    second.Start(aviary);
    EXPECT_EQ(aviary->State(), EAviaryState::Contaminated);
    EXPECT_EQ(aviary->CurrentCustomer(), nullptr) << "that visitor is gone with the run";
    ASSERT_EQ(aviary->AviaryObjects().size(), 2u);
    EXPECT_EQ(AviaryZoo::DirtyCount(*aviary), 2) << "every object";
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(second.zoo->HasAvailableAviary());

    AviaryZoo::CleanAll(*aviary);
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    Customer* next = second.MakeCustomer({3.0f, 0.0f, 2.0f});
    // Taking another visitor proves that the aviary is fully usable again, not merely marked Free.
    aviary->TryTakeCustomer(*next);
    EXPECT_EQ(aviary->CurrentCustomer(), next);
    std::filesystem::remove_all(dir);
}

TEST(AviaryLoadTest, AStoredVariantIndex_IsShownWithoutStars)
{
    AviaryZoo zoo;
    zoo.Prefs().SetInt("Aviary_1_animalIndex", 1);
    Aviary* aviary = zoo.Start(zoo.Build());
    EXPECT_EQ(aviary->CurrentAviaryAnimalInfo()->Owner().Name(), "Variant1");
    // Variant1 is worth 5 stars when chosen. Awarding them on load would add them again at every
    // start.
    EXPECT_EQ(zoo.zoo->Stars(), 0);
}

TEST(AviaryRegistryTest, TheFirstFreeActiveAviaryInListOrder_TakesTheNextVisitor)
{
    AviaryZoo zoo;
    // The first aviary is built but left off. Build appends to the zoo's list, so it still holds
    // the first place there.
    Aviary* first = zoo.Build("Aviary_1", {0.0f, 0.0f, 5.0f});
    Aviary* second = zoo.Start(zoo.Build("Aviary_2", {6.0f, 0.0f, 5.0f}));
    Aviary* third = zoo.Start(zoo.Build("Aviary_3", {-6.0f, 0.0f, 5.0f}));
    EXPECT_EQ(zoo.zoo->GetAwailableRoom(), second) << "an aviary switched off (not bought) is never available";
    zoo.Start(first);
    // It was started last yet comes first, so the order of the list decides and not the order of
    // switching on.
    EXPECT_EQ(zoo.zoo->GetAwailableRoom(), first);
    first->TryTakeCustomer(*zoo.MakeCustomer({0.0f, 0.0f, 0.0f}));
    // An accepted visitor makes its aviary Occupied at once, so no frame has to pass before it
    // drops out of the available ones.
    EXPECT_EQ(zoo.zoo->AwailableAviaries(), (std::vector<Aviary*>{second, third}));
    second->TryTakeCustomer(*zoo.MakeCustomer({0.0f, 0.0f, 0.0f}));
    third->TryTakeCustomer(*zoo.MakeCustomer({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(zoo.zoo->HasAvailableAviary());
    EXPECT_EQ(zoo.zoo->GetAwailableRoom(), nullptr);
}

} // namespace
} // namespace Game
