// The cleaner: which aviary it takes, dropping an object someone else cleaned, its stats by
// level, a bad stats table, and switching it off in the middle of a job.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "BotFixture.h"
#include "game/player/WalkingPlayerFixture.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/AviaryAnimalInfo.h"
#include "game/zoo/AviaryObject.h"
#include "game/zoo/Cleaner.h"
#include "log/Log.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshSurface.h"
#include "physics/BoxCollider.h"
#include "prefs/PrefsStore.h"

namespace Game::testing {
namespace {

// Where each cleaner is placed and, once out of work, returns to. It lies about 14 m from the
// objects of an aviary at (-5, 0, -6), which leaves time to step in while it walks.
const glm::vec3 kCleanerStart{-5.0f, 0.0f, 8.0f};

// A floor, the player at the origin, and aviaries that load contaminated: each with a trigger
// volume 4 m across around its centre and two cleanable objects 3 m apart along x.
class CleanerTest : public WalkingPlayerTest {
protected:
    // The frame at the end has to come before a bot is placed, as the agents need the floor's mesh
    // to walk on.
    CleanerTest()
    {
        world.GetLog().AddSink(&captured);
        world.CreateObject("Floor")->AddComponent<platform::NavMeshSurface>()->size = {40.0f, 40.0f};
        engine.Frame(); // the mesh is built
    }
    // The log holds the sink by address, and this class's members are destroyed before the base
    // class's, so the sink has to be taken out here.
    ~CleanerTest() override { world.GetLog().RemoveSink(&captured); }

    // Builds an aviary from its saved state up. The name must differ for each aviary, since the
    // state is stored in the prefs under it, and the state has to be written before the Aviary
    // component starts and reads it.
    Aviary* MakeContaminatedAviary(const std::string& name, glm::vec3 centre, int objects = 2)
    {
        world.Prefs().SetInt(name + Aviary::kStateSuffix, static_cast<int>(EAviaryState::Contaminated));
        platform::SceneObject* object = world.CreateObject(name);
        // Kept inactive until the collider, the variant and its objects are in place, so that the
        // aviary does not start half built.
        object->SetActive(false);
        object->SetPosition(centre);
        auto* box = object->AddComponent<platform::BoxCollider>();
        box->isTrigger = true;
        // The box is 2 m high with its centre 1 m up, so it reaches from the floor to 2 m and
        // holds someone standing on the ground.
        box->center = {0.0f, 1.0f, 0.0f};
        box->size = {4.0f, 2.0f, 4.0f};
        Aviary* aviary = object->AddComponent<Aviary>();
        platform::SceneObject* variant = world.CreateObject("Variant", object);
        aviary->_animalsLevels.push_back({platform::Ref<AviaryAnimalInfo>(variant->AddComponent<AviaryAnimalInfo>())});
        for (int o = 0; o < objects; ++o) {
            platform::SceneObject* thing = world.CreateObject("Object" + std::to_string(o), variant);
            // Object 0 stands at x - 1.5 and object 1 at x + 1.5, both inside the volume, which
            // ends 2 m from the centre. With objects = 0 the aviary is contaminated but has
            // nothing to clean.
            thing->SetPosition(centre + glm::vec3(-1.5f + 3.0f * static_cast<float>(o), 0.0f, 0.0f));
            thing->AddComponent<AviaryObject>();
        }
        object->SetActive(true);
        return aviary;
    }

    // The default table has a single row, speed 3 and interaction factor 2. The fields are written
    // to the template before the copy is made: rooms are added to its list, in the order given,
    // while the stats replace the whole table.
    Cleaner* MakeCleaner(const std::vector<Aviary*>& rooms, std::vector<Cleaner::StatsByLevel> stats = {{3.0f, 2.0f}})
    {
        return PlaceBot<Cleaner>(world, container, kCleanerTemplate, kCleanerStart, [&](Cleaner& cleaner) {
            for (Aviary* room : rooms) cleaner._rooms.emplace_back(room);
            cleaner._stats = stats;
        });
    }

    // Steps frames until the condition holds or the given game time has passed. The condition is
    // tested before a frame is run, so one that already holds costs no time; one that is
    // constantly false simply lets the time go by.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30.0)
    {
        const double end = engine.GetTime().GameTime() + seconds;
        while (engine.GetTime().GameTime() < end) {
            if (done()) return true;
            engine.Frame();
        }
        // The last frame may have met the condition after the loop's final test.
        return done();
    }
    static bool Interacting(const Cleaner& cleaner)
    {
        // Passing true also searches inactive objects, which is needed when the cleaner's whole
        // object has been switched off.
        return cleaner.Owner().GetComponentInChildren<platform::Animator>(true)->GetBool(CustomerAnimatorController::kInteracting);
    }
    // Counts objects in the Dirty state alone; one that has been begun but not finished still
    // counts as dirty.
    static int DirtyCount(const Aviary& aviary)
    {
        int dirty = 0;
        for (const auto& object : aviary.AviaryObjects()) dirty += object->State() == EAviaryObjectState::Dirty ? 1 : 0;
        return dirty;
    }
    // The cleaner's errors (its aviary objects here have no volume, which they report).
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const platform::LogEntry& entry : captured.Entries()) {
            if (entry.level == platform::LogLevel::Error && entry.text.find("Cleaner") != std::string::npos) {
                errors.push_back(entry.text);
            }
        }
        return errors;
    }
    // A straight line between the two points, not the length of the path the agent walks.
    static float Distance(const Cleaner& cleaner, glm::vec3 point)
    {
        return glm::distance(cleaner.Owner().Position(), point);
    }

    platform::CapturingSink captured;
    platform::Container container{world};
};

// The same two aviaries are set up twice, once with the player inside the first. The choice
// between them is read from which one becomes Free first.
TEST_F(CleanerTest, TwoContaminatedAviaries_TheOneWithoutThePlayerFirst_ElseInRoomsOrder)
{
    for (const bool playerInFirst : {true, false}) {
        SCOPED_TRACE(playerInFirst ? "the player in the first" : "nobody in either");
        // The names differ between the passes, as an aviary's state is kept in the prefs under its
        // name.
        Aviary* first = MakeContaminatedAviary(playerInFirst ? "Near_A" : "Near_B", {5.0f, 0.0f, 0.0f});
        Aviary* second = MakeContaminatedAviary(playerInFirst ? "Far_A" : "Far_B", {-5.0f, 0.0f, -6.0f});
        if (playerInFirst) {
            // The first aviary's volume spans x from 3 to 7, so x = 5 is its middle.
            WalkRightTo(5.0f);
            StopHere();
            ASSERT_TRUE(first->PlayerInRoom());
        } else if (first->PlayerInRoom()) {
            // x = 0 lies outside the first volume, so neither aviary has the player in it.
            WalkLeftTo(0.0f);
            StopHere();
        }
        Cleaner* cleaner = MakeCleaner({first, second});
        Aviary* expectedFirst = playerInFirst ? second : first;
        Aviary* expectedSecond = playerInFirst ? first : second;

        ASSERT_TRUE(RunUntil([&] { return expectedFirst->State() == EAviaryState::Free; }));
        // Checked at the moment the first becomes Free: with both objects of the other still
        // dirty, the cleaner cannot have moved back and forth between the two.
        EXPECT_EQ(DirtyCount(*expectedSecond), 2) << "the other aviary waits its turn";
        EXPECT_TRUE(cleaner->IsCleaning()) << "and is taken on at once";
        ASSERT_TRUE(RunUntil([&] { return expectedSecond->State() == EAviaryState::Free; }));
        ASSERT_TRUE(RunUntil([&] { return Distance(*cleaner, kCleanerStart) < 0.5f; })) << "back to its idle spot";
        EXPECT_FALSE(cleaner->IsCleaning());
        // Both aviaries and the cleaner go before the next pass, so that an old cleaner does not
        // work on the new aviaries; the frame lets the removal go through.
        world.Destroy(&cleaner->Owner());
        world.Destroy(&first->Owner());
        world.Destroy(&second->Owner());
        engine.Frame();
    }
}

// The empty aviary is listed first, so room order alone would choose it. As it never becomes Free,
// a cleaner that took it on would be held there and the second would stay dirty.
TEST_F(CleanerTest, AContaminatedAviaryWithNothingToClean_IsPassedOver_TheOthersAreCleaned)
{
    Aviary* empty = MakeContaminatedAviary("Empty", {5.0f, 0.0f, 0.0f}, 0); // stays contaminated: no object turns clean
    Aviary* dirty = MakeContaminatedAviary("Aviary_1", {-5.0f, 0.0f, -6.0f});
    Cleaner* cleaner = MakeCleaner({empty, dirty});
    ASSERT_TRUE(RunUntil([&] { return dirty->State() == EAviaryState::Free; }));
    ASSERT_TRUE(RunUntil([&] { return Distance(*cleaner, kCleanerStart) < 0.5f; }));
    // The empty aviary is still contaminated here, yet it does not count as work: the cleaner is
    // back at its idle spot.
    EXPECT_FALSE(cleaner->IsCleaning());
    EXPECT_EQ(empty->State(), EAviaryState::Contaminated);
}

// The first object is turned clean while the cleaner is still walking to it. The test then follows
// the destination, the distance to the first object and the interaction flag until the aviary is
// Free.
TEST_F(CleanerTest, ThePlayerFinishesTheObjectTheCleanerWalksTo_ItTurnsToTheNextWithoutStopping)
{
    Aviary* aviary = MakeContaminatedAviary("Aviary_1", {-5.0f, 0.0f, -6.0f});
    Cleaner* cleaner = MakeCleaner({aviary});
    AviaryObject* firstObject = aviary->AviaryObjects()[0].Get();
    AviaryObject* secondObject = aviary->AviaryObjects()[1].Get();
    const glm::vec3 firstPlace = firstObject->Owner().Position();
    // The walk starts about 14 m away, so the distance passes below 8 m in mid-walk; the check for
    // more than 3 m makes sure the cleaner has not arrived yet.
    ASSERT_TRUE(RunUntil([&] { return Distance(*cleaner, firstPlace) < 8.0f; })) << "on its way to the first object";
    ASSERT_GT(Distance(*cleaner, firstPlace), 3.0f);

    firstObject->SetState(EAviaryObjectState::Clean); // what the player's cleaning ends with
    engine.Frame();
    const auto* agent = cleaner->Owner().GetComponent<platform::NavMeshAgent>();
    // The two objects stand 3 m apart, so a tolerance of 0.2 m cannot mistake one for the other.
    EXPECT_LT(glm::distance(agent->Destination(), secondObject->Owner().Position()), 0.2f) << "heading for the next one at once";
    EXPECT_FALSE(Interacting(*cleaner));

    float nearestToFirst = Distance(*cleaner, firstPlace);
    bool interactedEarly = false;
    // The condition also takes a sample on each frame. interactedEarly stays true once set, so
    // even a single frame of cleaning away from the second object is caught.
    ASSERT_TRUE(RunUntil([&] {
        nearestToFirst = std::min(nearestToFirst, Distance(*cleaner, firstPlace));
        interactedEarly = interactedEarly || (Interacting(*cleaner) && Distance(*cleaner, secondObject->Owner().Position()) > 0.5f);
        return aviary->State() == EAviaryState::Free;
    }));
    EXPECT_FALSE(interactedEarly) << "it cleaned nowhere but at the second object";
    EXPECT_GT(nearestToFirst, 0.5f) << "it never went on to the first object";
}

// The level is raised one zone at a time and the speed and factor are read after each payment. A
// table of two rows against three zones shows what happens past its end.
TEST_F(CleanerTest, ItsLevel_PicksTheStatsRow_HeldToTheTable_ALevelRiseAppliesAtOnce)
{
    Aviary* aviary = MakeContaminatedAviary("Aviary_1", {-5.0f, 0.0f, -6.0f});
    LevelByUpgrades& level = *FindOrBuildBotTemplate(world, kCleanerTemplate)->GetComponent<LevelByUpgrades>();
    // The zones go to the template before the cleaner is made, as the placed copy takes its list
    // of zones from there.
    const std::vector<UpgradeZone*> zones = GiveUpgradeZones(world, level, 3);
    Cleaner* cleaner = MakeCleaner({aviary}, {{2.0f, 1.5f}, {4.0f, 3.0f}});
    engine.Frame();
    const auto* agent = cleaner->Owner().GetComponent<platform::NavMeshAgent>();

    const struct {
        int level;
        float speed;
        float factor;
    } cases[] = {{0, 2.0f, 1.5f}, {1, 4.0f, 3.0f}, {2, 4.0f, 3.0f}, {3, 4.0f, 3.0f}}; // beyond the table: its last row
    // The cases build on each other: each one after the first pays one more zone, so they must
    // stay in rising order. No frame runs between the payment and the checks, so the new row has
    // to be applied within the payment itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.level > 0) Pay(*zones[static_cast<size_t>(c.level - 1)]);
        EXPECT_EQ(cleaner->Level(), c.level);
        EXPECT_FLOAT_EQ(agent->speed, c.speed);
        EXPECT_FLOAT_EQ(cleaner->CurrentInteractDuration(), c.factor);
    }
    // The factor speeds the cleaning: an object with _cleanSpeed 1 takes a third of a second.
    ASSERT_TRUE(RunUntil([&] { return Interacting(*cleaner); }));
    const double started = engine.GetTime().GameTime();
    // The last row is in force by now, with factor 3, hence 1 / 3 s. The 0.05 s of slack covers
    // start and end being seen only between frames.
    ASSERT_TRUE(RunUntil([&] { return aviary->AviaryObjects()[0]->State() == EAviaryObjectState::Clean; }));
    EXPECT_NEAR(engine.GetTime().GameTime() - started, 1.0 / 3.0, 0.05);
}

// All four zones are bought before the cleaner exists and without raising OnMoneyTaken, so the
// level has to be counted from the zones at the start. Level 4 on a table of two rows gives row 1:
// speed 5, factor 2.5.
TEST_F(CleanerTest, ALevelBeyondTheTableFromTheStart_UsesTheLastRow)
{
    LevelByUpgrades& level = *FindOrBuildBotTemplate(world, kCleanerTemplate)->GetComponent<LevelByUpgrades>();
    for (UpgradeZone* zone : GiveUpgradeZones(world, level, 4)) zone->Buy();
    Cleaner* cleaner = MakeCleaner({}, {{2.0f, 1.0f}, {5.0f, 2.5f}});
    engine.Frame();
    EXPECT_EQ(cleaner->Level(), 4);
    EXPECT_FLOAT_EQ(cleaner->Owner().GetComponent<platform::NavMeshAgent>()->speed, 5.0f);
    EXPECT_FLOAT_EQ(cleaner->CurrentInteractDuration(), 2.5f);
}

// The aviary has real work in it, so standing still is due to the empty table and not to a lack of
// dirt.
TEST_F(CleanerTest, AnEmptyStatsTable_IsOneErrorNamingTheCleaner_AndItDoesNothing)
{
    Aviary* aviary = MakeContaminatedAviary("Aviary_1", {-5.0f, 0.0f, -6.0f});
    Cleaner* cleaner = MakeCleaner({aviary}, {});
    RunUntil([] { return false; }, 3.0);
    // Further time after the first 3 s: an error repeated by a later attempt would raise the count
    // above one.
    RunUntil([] { return false; }, 1.0);
    ASSERT_EQ(Errors().size(), 1u);
    // A find result of 0 means that the message begins with this text; what follows it is left
    // open.
    EXPECT_EQ(Errors()[0].find("Cleaner on 'Cleaner': _stats is empty"), 0u) << Errors()[0];
    EXPECT_FALSE(cleaner->IsCleaning());
    EXPECT_LT(Distance(*cleaner, kCleanerStart), 0.1f);
    EXPECT_EQ(DirtyCount(*aviary), 2);
}

// Both ways of switching off must stop the work and both ways back must resume it. The first
// object is left partly cleaned, which shows that progress is neither lost nor continued in
// between.
TEST_F(CleanerTest, SwitchedOffMidJob_DropsIt_SwitchedOnAgain_CleansTheRest)
{
    const struct {
        const char* name;
        bool wholeObject; // the object switched off, else the component disabled
    } cases[] = {{"component disabled", false}, {"object switched off", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Aviary* aviary = MakeContaminatedAviary(std::string("Aviary_") + c.name, {-5.0f, 0.0f, -6.0f});
        Cleaner* cleaner = MakeCleaner({aviary});
        ASSERT_TRUE(RunUntil([&] { return Interacting(*cleaner); })) << "at work on the first object";
        if (c.wholeObject) cleaner->Owner().SetActive(false);
        else cleaner->SetEnabled(false);
        // No frame has run since the switch, so the job and the interaction flag must be dropped
        // within the call itself.
        EXPECT_FALSE(cleaner->IsCleaning());
        EXPECT_FALSE(Interacting(*cleaner));
        const AviaryObject& begun = *aviary->AviaryObjects()[0].Get();
        const float progress = begun.CleanProgress();
        // Progress has to be above zero, or finding it unchanged later would prove nothing.
        ASSERT_GT(progress, 0.0f);
        // At factor 2 an object with _cleanSpeed 1 takes about half a second, so 2 s would be
        // ample to finish it if the work went on.
        RunUntil([] { return false; }, 2.0);
        EXPECT_EQ(DirtyCount(*aviary), 2) << "nobody cleans while it is off";
        EXPECT_FLOAT_EQ(begun.CleanProgress(), progress) << "the progress made stays";

        if (c.wholeObject) cleaner->Owner().SetActive(true);
        else cleaner->SetEnabled(true);
        EXPECT_TRUE(RunUntil([&] { return aviary->State() == EAviaryState::Free; })) << "it works again";
        // Clears the stage for the next case, whose aviary stands in the same place.
        world.Destroy(&cleaner->Owner());
        world.Destroy(&aviary->Owner());
        engine.Frame();
    }
}

} // namespace
} // namespace Game::testing
