// The first-run guidance: the stages run only while their stored keys are not exactly 1, in
// order (reception, then cleaning), the second aviary's zone hidden meanwhile; the arrow and the
// camera mark the reception, each dirty object in array order and the toilets; _skipTutorial
// leaves everything alone.
#include <gtest/gtest.h>

#include <string>

#include "game/economy/BuyingZone.h"
#include "game/economy/ItemGiver.h"
#include "game/ui/CameraController.h"
#include "game/ui/TutorialArrow.h"
#include "game/zoo/AviaryFixture.h"
#include "game/zoo/Tutorial.h"
#include "render/VirtualCamera.h"

namespace Game {
namespace {

// The tests seed and read progress through the class's own constants, so only the spelling test
// below ties them to literal text.
constexpr const char* kReception = Tutorial::kReceptionTutorialKey;
constexpr const char* kCleaning = Tutorial::kCleaningTutorialKey;
constexpr const char* kToilet = Tutorial::kToiletTutorialKey;

// The constructor builds what the tutorial works with, while StartTutorial builds the aviary and
// the tutorial itself. The split lets a test write keys to the store in between, before anything
// reads them.
class TutorialTest : public ::testing::Test, public AviaryZoo {
protected:
    TutorialTest()
    {
        platform::SceneObject* rig = world.CreateObject("CameraController");
        // The rig stays inactive until the camera is assigned and Construct has run, so the
        // controller never goes active half wired.
        rig->SetActive(false);
        platform::SceneObject* focusObject = world.CreateObject("FocusVC");
        focusVC = focusObject->AddComponent<platform::VirtualCamera>();
        focusObject->SetActive(false);
        controller = rig->AddComponent<CameraController>();
        controller->_focusVC = focusVC;
        controller->Construct(nullptr);
        rig->SetActive(true);

        platform::SceneObject* arrowObject = world.CreateObject("TutorialArrow");
        arrowObject->SetActive(false);
        arrowModel = world.CreateObject("Model", arrowObject);
        arrow = arrowObject->AddComponent<TutorialArrow>();
        arrow->_arrow = arrowModel;

        // The object's name is also the prefix of the zone's stored cost key, which the test of
        // the paid zone writes by hand. Renaming the object here would break that test.
        secondZone = world.CreateObject("SecondAviaryZone")->AddComponent<BuyingZone>();
        toiletZone = world.CreateObject("ToiletZone")->AddComponent<BuyingZone>();
        paper = world.CreateObject("PaperShelf")->AddComponent<ItemGiver>();
        paper->Owner().SetPosition({-4.0f, 0.0f, 9.0f});
    }

    // Builds the first aviary (loaded with `storedState` when not negative) and the tutorial,
    // and runs the tutorial's first frame.
    void StartTutorial(int storedState = -1, bool skip = false)
    {
        // The state has to be stored before Start, because the aviary loads it then. A negative
        // value writes no key and gives a fresh aviary; the tests pass 2 for a dirty one.
        if (storedState >= 0) Prefs().SetInt(std::string("Aviary_1") + Aviary::kStateSuffix, storedState);
        aviary = Start(Build());
        platform::SceneObject* object = world.CreateObject("Tutorial");
        // Inactive while the fields are set and Construct runs, so the stages cannot begin before
        // the arrow, the zones and the camera are in place.
        object->SetActive(false);
        tutorial = object->AddComponent<Tutorial>();
        tutorial->_skipTutorial = skip;
        tutorial->_tutorialArrow = arrow;
        tutorial->_firstAviary = aviary;
        tutorial->_secondAviaryBZ = secondZone;
        tutorial->_toiletBZ = toiletZone;
        tutorial->_papperGiver = paper;
        tutorial->Construct(controller, zoo);
        object->SetActive(true);
        engine.Frame();
    }

    // Tells a key that was never written from one that holds 0; Stored gives 0 for both.
    bool Has(const char* key) { return Prefs().HasKey(key); }
    int Stored(const char* key) { return Prefs().GetInt(key, 0); }
    bool ArrowOn() const { return arrow->Owner().ActiveSelf(); }
    // What the camera follows counts only while a focus is running, so null means that no shot is
    // on.
    const platform::SceneObject* Focused() const { return controller->IsFocusing() ? focusVC->follow.Get() : nullptr; }
    bool SecondZoneShown() const { return secondZone->Owner().ActiveSelf(); }

    CameraController* controller = nullptr;
    platform::VirtualCamera* focusVC = nullptr;
    TutorialArrow* arrow = nullptr;
    platform::SceneObject* arrowModel = nullptr;
    BuyingZone* secondZone = nullptr;
    BuyingZone* toiletZone = nullptr;
    ItemGiver* paper = nullptr;
    // Null until StartTutorial runs, so a test must call it before touching the aviary or the
    // tutorial.
    Aviary* aviary = nullptr;
    Tutorial* tutorial = nullptr;
};

// The texts are written out because saved progress is looked up by this exact spelling: with a
// changed constant, finished stages would run again for existing players.
TEST_F(TutorialTest, TheKeys_AreSpelledAsStoredGamesHaveThem)
{
    EXPECT_STREQ(kReception, "tutorial_reception_compete");
    EXPECT_STREQ(kCleaning, "tutorial_cleaning_compete");
    EXPECT_STREQ(kToilet, "tutorial_toilet_complete");
}

// The dirty aviary and the unfinished reception key would give both stages work to do, so the
// silence comes from the skip flag alone.
TEST_F(TutorialTest, Skipped_TouchesNoKeyNoZoneNoArrowNoCamera)
{
    Prefs().SetInt(kReception, 2); // would run if read
    StartTutorial(2, /*skip=*/true);
    RunSeconds(3.0);
    // The toilet stage starts from this event and not from the sequence, so it has to be provoked
    // separately.
    toiletZone->OnMoneyTaken.Raise();
    RunSeconds(3.0);
    EXPECT_EQ(Stored(kReception), 2);
    EXPECT_FALSE(Has(kCleaning));
    EXPECT_FALSE(Has(kToilet));
    EXPECT_TRUE(SecondZoneShown());
    EXPECT_FALSE(ArrowOn());
    EXPECT_FALSE(controller->IsFocusing());
}

TEST_F(TutorialTest, BothFirstKeysDone_TheSequenceEndsAtOnceAndTheSecondZoneIsNeverHidden)
{
    Prefs().SetInt(kReception, 1);
    Prefs().SetInt(kCleaning, 1);
    StartTutorial(2); // dirty: a cleaning stage would mark it
    EXPECT_TRUE(SecondZoneShown());
    EXPECT_FALSE(ArrowOn());
    EXPECT_FALSE(controller->IsFocusing());
    // Looks again a second later, to catch a stage that starts late and not in the first frame.
    RunSeconds(1.0);
    EXPECT_TRUE(SecondZoneShown());
    EXPECT_FALSE(ArrowOn());
}

TEST_F(TutorialTest, AStoredTwo_IsNotComplete)
{
    StartTutorial(-1, /*skip=*/true); // only the checks, no stage
    // The store is read on each call, so one tutorial can be asked about all four values in turn.
    // Only exactly 1 counts: neither 2 nor -1 passes for being non-zero.
    for (const auto& [stored, complete] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        Prefs().SetInt(kCleaning, stored);
        EXPECT_EQ(tutorial->TutorialIsComplete(kCleaning), complete) << stored;
    }
}

TEST_F(TutorialTest, AStoredTwoOnTheReceptionKey_RunsTheReceptionStage)
{
    Prefs().SetInt(kReception, 2);
    StartTutorial();
    EXPECT_FALSE(SecondZoneShown());
    EXPECT_TRUE(ArrowOn());
    EXPECT_EQ(Focused(), &reception->Owner());
}

TEST_F(TutorialTest, Reception_MarksTheDeskWaitsForTheVisitorAndFollowsIt)
{
    StartTutorial();
    EXPECT_FALSE(SecondZoneShown()) << "hidden from the start of the first stage";
    ASSERT_TRUE(ArrowOn());
    // The desk's arrow stands 1.5 up and 1 along z from the desk; the arrow over a dirty object
    // has the same height but no z offset.
    EXPECT_EQ(arrow->Owner().Position(), reception->Owner().Position() + glm::vec3(0.0f, 1.5f, 1.0f));
    EXPECT_EQ(Focused(), &reception->Owner());
    // Just past the 4 s shot: the camera is released, but the stage goes on until the aviary takes
    // a visitor.
    RunSeconds(4.1);
    EXPECT_EQ(Focused(), nullptr) << "a 4 s shot";
    EXPECT_TRUE(ArrowOn()) << "waiting for the aviary to take someone";

    Customer* visitor = MakeCustomer({3.0f, 0.0f, 2.0f});
    aviary->TryTakeCustomer(*visitor);
    engine.Frame();
    EXPECT_EQ(Focused(), &visitor->Owner());
    RunSeconds(0.6);
    EXPECT_FALSE(ArrowOn()) << "popped out";
    EXPECT_FALSE(Has(kReception)) << "the 12 s visitor shot first";
    // With the 0.6 s already run this makes 12.1 s, just past the 12 s shot; the key is written
    // only after that shot, not when the visitor is taken.
    RunSeconds(11.5);
    EXPECT_EQ(Stored(kReception), 1);
    EXPECT_FALSE(SecondZoneShown()) << "the cleaning stage keeps it hidden";
}

TEST_F(TutorialTest, FirstAviaryAlreadyDirty_ReceptionDoneAtOnceAndCleaningBegins)
{
    // The single frame inside StartTutorial is enough both to finish the reception stage and to
    // start the cleaning one.
    StartTutorial(2);
    EXPECT_EQ(Stored(kReception), 1);
    ASSERT_FALSE(aviary->AviaryObjects().empty());
    EXPECT_EQ(Focused(), &aviary->AviaryObjects()[0]->Owner()) << "no desk shot, the first dirty object";
    EXPECT_FALSE(SecondZoneShown());
}

TEST_F(TutorialTest, SeveralDirtyObjects_AreMarkedInArrayOrderEachWithATwoSecondShot)
{
    Prefs().SetInt(kReception, 1);
    StartTutorial(2);
    const auto objects = aviary->AviaryObjects();
    ASSERT_EQ(objects.size(), 2u);
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Focused(), &objects[i]->Owner());
        EXPECT_EQ(arrow->Owner().Position(), objects[i]->Owner().Position() + glm::vec3(0.0f, 1.5f, 0.0f));
        // The checks at 1.9 s and 2.1 s bracket the end of the 2 s shot.
        RunSeconds(1.9);
        EXPECT_EQ(Focused(), &objects[i]->Owner());
        RunSeconds(0.2);
        EXPECT_EQ(Focused(), nullptr);
        EXPECT_TRUE(ArrowOn()) << "stays until it is clean";
        // Cleaning the marked object is what moves the stage on: one frame later the next object
        // is marked or, after the last, the aviary is free and the second zone appears.
        objects[i]->SetState(EAviaryObjectState::Clean);
        engine.Frame();
    }
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    EXPECT_TRUE(SecondZoneShown());
    EXPECT_EQ(Focused(), &secondZone->Owner()) << "the second aviary's zone, shown for 3 s";
    EXPECT_EQ(Stored(kCleaning), 1);
    RunSeconds(0.6);
    EXPECT_FALSE(ArrowOn());
    // 0.6 s and 2.5 s make 3.1 s, just past the zone's 3 s shot.
    RunSeconds(2.5);
    EXPECT_EQ(Focused(), nullptr);
}

TEST_F(TutorialTest, CleaningAClean_Aviary_ShowsTheZoneWithoutACleaningStep)
{
    Prefs().SetInt(kReception, 1);
    StartTutorial();
    EXPECT_FALSE(ArrowOn());
    EXPECT_TRUE(SecondZoneShown());
    EXPECT_EQ(Focused(), &secondZone->Owner());
    // The key is already written while the zone's shot is still running, so the stage counts as
    // done without waiting for the camera.
    EXPECT_EQ(Stored(kCleaning), 1);
}

TEST_F(TutorialTest, CleaningWithTheSecondZonePaid_KeepsItHidden)
{
    Prefs().SetInt(kReception, 1);
    // A stored cost of 0 marks the zone as paid. It must be there before StartTutorial, whose
    // first frame already runs the cleaning stage.
    Prefs().SetInt(std::string("SecondAviaryZone") + TackingMoneyZone::kCostSuffix, 0);
    StartTutorial();
    EXPECT_FALSE(SecondZoneShown());
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_EQ(Stored(kCleaning), 1);
}

TEST_F(TutorialTest, ToiletPurchase_ShowsTheSecondToiletThenTheShelf)
{
    Prefs().SetInt(kReception, 1);
    Prefs().SetInt(kCleaning, 1);
    StartTutorial();
    ToiletRoom* room = MakeToiletRoom(*aviary, 0, true);
    platform::SceneObject* second = world.CreateObject("Toilet_2", &room->Owner());
    room->_toilets.emplace_back(second->AddComponent<Toilet>());
    // The room is assigned after the tutorial has started, which works because it is needed only
    // once the purchase is raised.
    tutorial->_toiletRoom = room;

    toiletZone->OnMoneyTaken.Raise();
    // No frame has run since the event, so the first shot begins inside the Raise call.
    EXPECT_EQ(Focused(), second);
    // At 2.45 s the toilet's shot is over and the shelf's has not begun. The ten frames allowed
    // next keep the shelf's start close to 2.5 s.
    RunSeconds(2.45);
    EXPECT_EQ(Focused(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Focused() == &paper->Owner(); }, 10)) << "the shelf 2.5 s after the toilet";
    EXPECT_FALSE(Has(kToilet)) << "a frame after the shelf shot";
    engine.Frame();
    EXPECT_EQ(Stored(kToilet), 1);
}

TEST_F(TutorialTest, ToiletDone_ItsPurchaseShowsNothing)
{
    Prefs().SetInt(kReception, 1);
    Prefs().SetInt(kCleaning, 1);
    Prefs().SetInt(kToilet, 1);
    StartTutorial();
    toiletZone->OnMoneyTaken.Raise();
    // Checked without running a frame, since an unfinished toilet stage would have taken the
    // camera during Raise.
    EXPECT_FALSE(controller->IsFocusing());
}

} // namespace
} // namespace Game
