// The porter: one trip to the shelf for several toilets, rolls kept for the next one, dropping a
// toilet the keeper refilled, idling while no toilet room is bought, its stats by level and the
// level's errors.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "BotFixture.h"
#include "game/economy/ItemGiver.h"
#include "game/economy/SeparateTrigger.h"
#include "game/zoo/Porter.h"
#include "game/zoo/ToiletFixture.h"
#include "log/Log.h"
#include "nav/NavMeshAgent.h"

namespace Game::testing {
namespace {

// Both the place where the porter is put and the idle spot it returns to. The shelf is 6 units
// away along x.
const glm::vec3 kPorterStart{-2.0f, 0.0f, 8.0f};
const glm::vec3 kShelfPosition{-8.0f, 0.0f, 8.0f};

// The toilets' engine with the paper shelf off the keeper's walk, registered in the zoo.
class PorterTest : public ToiletTest {
protected:
    PorterTest()
    {
        // The sink goes in first, so that messages logged while the shelf is set up are captured
        // too.
        world.GetLog().AddSink(&captured);
        // The volume's centre is 1 above the floor and its height is 2, so it reaches from the
        // floor up to 2.
        SeparateTrigger* volume = Volume<SeparateTrigger>("ShelfVolume", kShelfPosition + glm::vec3(0.0f, 1.0f, 0.0f),
                                                          {1.0f, 2.0f, 1.0f});
        shelf = CreateConfigured<ItemGiver>("Shelf", kShelfPosition, [&](ItemGiver& giver) {
            giver.TriggerZone = volume;
            giver._itemPrefab = &RollTemplate();
        });
        zoo->ToiletPapperGiver = shelf;
    }
    // The log belongs to a world that outlives this class's members, so the sink must be taken out
    // before `captured` is destroyed.
    ~PorterTest() override { world.GetLog().RemoveSink(&captured); }

    // The toilets made so far in a room the zoo lists, then the porter.
    ToiletRoom* MakeRoomInZoo()
    {
        ToiletRoom* room = MakeRoom();
        // The porter looks for work through the zoo's list of rooms, so a room left out of it
        // would not be served.
        zoo->ToiletRooms.emplace_back(room);
        return room;
    }
    // Each entry of `stats` is a speed and a capacity, one entry per level; the default is speed 4
    // with room for 3 rolls. They are set while the porter is being placed. Porters made in one
    // test all write to the same addTimes, so a test that counts rolls per porter has to clear it.
    Porter* MakePorter(std::vector<Porter::StatsByLevel> stats = {{4.0f, 3}})
    {
        Porter* made = PlaceBot<Porter>(world, container, kPorterTemplate, kPorterStart,
                                        [&](Porter& porter) { porter._stats = stats; });
        made->CarriedItems()->OnAdd.Add([this] { addTimes.push_back(Now()); });
        return made;
    }
    // Reads the animator's flag, which follows the rolls in hand. Porter::IsCarrying() tells
    // something else, whether a job is under way: a porter resting with one spare roll has this
    // true and IsCarrying() false.
    static bool Carrying(const Porter& porter)
    {
        return porter.Owner().GetComponentInChildren<platform::Animator>(true)->GetBool(CustomerAnimatorController::kCarrying);
    }
    static float Distance(const Porter& porter, glm::vec3 point) { return glm::distance(porter.Owner().Position(), point); }
    std::vector<std::string> PorterErrors() const
    {
        std::vector<std::string> errors;
        for (const platform::LogEntry& entry : captured.Entries()) {
            // A position of 0 means that the text starts with "Porter on", so errors logged by
            // other components don't count.
            if (entry.level == platform::LogLevel::Error && entry.text.find("Porter on") == 0) errors.push_back(entry.text);
        }
        return errors;
    }

    platform::CapturingSink captured;
    ItemGiver* shelf = nullptr;
    std::vector<double> addTimes; // game time of each roll the porter was given
};

TEST_F(PorterTest, CapacityThree_TwoToiletsNeedPaper_OneTripToTheShelf_ThenEachInOrder_TheRollLeftServesTheNext)
{
    Toilet* first = MakeToilet();
    Toilet* second = MakeToilet();
    Toilet* third = MakeToilet(Stocked);
    MakeRoomInZoo();
    std::vector<Toilet*> refilled;
    double firstRefill = -1.0;
    for (Toilet* toilet : toilets) {
        // The toilet is captured by value because the loop variable ends with each pass, while the
        // callback runs much later. Changes to other states are skipped, so `refilled` holds the
        // order of deliveries.
        toilet->OnStateChanged.Add([&, toilet] {
            if (toilet->State() != EToiletState::Free) return;
            if (refilled.empty()) firstRefill = Now();
            refilled.push_back(toilet);
        });
    }
    Porter* porter = MakePorter();

    ASSERT_TRUE(RunUntil([&] { return second->State() == EToiletState::Free; }, 40.0));
    EXPECT_EQ(refilled, (std::vector<Toilet*>{first, second}));
    ASSERT_EQ(addTimes.size(), 3u) << "one trip: three rolls";
    // Rolls come half a second apart, so filling up to three takes one second from the first roll
    // to the last.
    EXPECT_NEAR(addTimes[1] - addTimes[0], 0.5, 1e-6);
    EXPECT_NEAR(addTimes[2] - addTimes[1], 0.5, 1e-6);
    EXPECT_LT(addTimes[2], firstRefill) << "the shelf first";
    // Three rolls fetched and two delivered leave one.
    EXPECT_EQ(porter->CarriedItems()->Count(), 1u);
    EXPECT_TRUE(Carrying(*porter)) << "the roll left in hand keeps it carrying";
    ASSERT_TRUE(RunUntil([&] { return Distance(*porter, kPorterStart) < 0.5f; })) << "back to its idle spot";
    EXPECT_FALSE(porter->IsCarrying());

    // The third toilet's roll runs out (as three uses leave it): the roll in hand serves it.
    world.Prefs().SetInt(third->GetSaveKey() + Toilet::kUsageSuffix, third->_maxUsageCount);
    // Switching the toilet off and on makes it read its stored usage again; a count equal to
    // _maxUsageCount brings it back as NeedPaper.
    third->Owner().SetActive(false);
    third->Owner().SetActive(true);
    ASSERT_EQ(third->State(), EToiletState::NeedPaper);
    ASSERT_TRUE(RunUntil([&] { return third->State() == EToiletState::Free; }, 40.0));
    EXPECT_EQ(addTimes.size(), 3u) << "no second trip to the shelf";
    EXPECT_TRUE(porter->CarriedItems()->IsEmpty());
    EXPECT_FALSE(Carrying(*porter));
}

TEST_F(PorterTest, TheKeeperRefillsItsToiletWhileItWalksThere_ItTurnsBackAtOnce_KeepingItsRolls)
{
    Toilet* toilet = MakeToilet();
    // A stocked toilet gives the porter no other work, so once the keeper has refilled the first
    // one nothing is left to do.
    MakeToilet(Stocked);
    MakeRoomInZoo();
    Porter* porter = MakePorter({{3.0f, 2}});
    // Full hands mark the moment when it leaves the shelf for the toilet, which gives the keeper
    // time to get there first.
    ASSERT_TRUE(RunUntil([&] { return porter->CarriedItems()->IsFull(); }, 20.0));
    inventory->AddItem(NewRoll(Position()));

    WalkRightTo(toilet->Owner().Position().x); // into the toilet's paper volume
    StopHere();
    ASSERT_EQ(toilet->State(), EToiletState::Free);
    const float left = Distance(*porter, toilet->Owner().Position());
    // Guards the set-up: had the porter already arrived, the checks below would not show that it
    // turned back.
    ASSERT_GT(left, 2.0f) << "the porter was still on its way";
    EXPECT_FALSE(porter->IsCarrying()) << "it dropped the job at once";
    engine.Frame();
    const auto* agent = porter->Owner().GetComponent<platform::NavMeshAgent>();
    EXPECT_LT(glm::distance(agent->Destination(), kPorterStart), 0.2f) << "and heads for its idle spot";
    ASSERT_TRUE(RunUntil([&] { return Distance(*porter, kPorterStart) < 0.5f; }));
    EXPECT_EQ(porter->CarriedItems()->Count(), 2u) << "its rolls stay in hand";
    EXPECT_EQ(toilet->CurrentUsage(), 0);
}

TEST_F(PorterTest, NoToiletRoomBought_ItStaysAtItsIdleSpot_BuyingTheRoomSetsItToWork)
{
    MakeToilet();
    MakeToilet();
    ToiletRoom* room = MakeRoomInZoo();
    // With the room as parent, switching the room off or on also takes the toilets out of play or
    // brings them back.
    for (Toilet* toilet : toilets) toilet->Owner().SetParent(&room->Owner()); // as the level holds them
    room->Owner().SetActive(false);
    Porter* porter = MakePorter();
    toilets[0]->Owner().SetActive(false); // a change of state the porter hears
    toilets[0]->Owner().SetActive(true);
    RunSeconds(5.0);
    EXPECT_FALSE(porter->IsCarrying());
    EXPECT_LT(Distance(*porter, kPorterStart), 0.1f);
    EXPECT_TRUE(addTimes.empty());

    room->Owner().SetActive(true); // bought: its fresh toilets announce that they need paper
    // Checked before another frame runs, so the toilets' announcement must reach the porter within
    // the SetActive call itself.
    EXPECT_TRUE(porter->IsCarrying());
    // The second toilet is served last, so its refill means that the whole round is done.
    EXPECT_TRUE(RunUntil([&] { return toilets[1]->State() == EToiletState::Free; }, 40.0));
}

TEST_F(PorterTest, AShelfHandingOutSomethingElse_LeavesTheToiletWanting_WithoutHangingTheGame)
{
    platform::SceneObject* crate = world.CreateTemplate("Crate");
    // An item that is not paper: the porter can pick it up, but the toilet must not accept it.
    crate->AddComponent<Item>()->SetType(EItemType::None);
    shelf->_itemPrefab = crate->GetComponent<Item>();
    Toilet* toilet = MakeToilet();
    MakeRoomInZoo();
    Porter* porter = MakePorter({{4.0f, 2}});
    ASSERT_TRUE(RunUntil([&] { return Distance(*porter, toilet->Owner().Position()) < 0.5f; }, 20.0));
    RunSeconds(2.0); // standing at the toilet, it tries again each frame
    EXPECT_EQ(toilet->State(), EToiletState::NeedPaper);
    // Both crates are still in hand. A delivery loop that ran until the toilet was satisfied would
    // not end here, since no crate can satisfy it.
    EXPECT_EQ(porter->CarriedItems()->Count(), 2u);
}

TEST_F(PorterTest, SwitchedOffMidJob_DropsIt_SwitchedOnAgain_DeliversWithTheRollsItHolds)
{
    const struct {
        const char* name;
        bool wholeObject; // the object switched off, else the component disabled
    } cases[] = {{"component disabled", false}, {"object switched off", true}};
    Toilet* toilet = MakeToilet();
    MakeRoomInZoo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The delivery of the previous case refilled the toilet, so each case first puts the
        // stored usage back to the maximum.
        world.Prefs().SetInt(toilet->GetSaveKey() + Toilet::kUsageSuffix, toilet->_maxUsageCount);
        toilet->Owner().SetActive(false);
        toilet->Owner().SetActive(true);
        ASSERT_EQ(toilet->State(), EToiletState::NeedPaper);
        // The list is shared by the porters of both cases; without clearing it, the count of 2
        // below would include the first porter's rolls.
        addTimes.clear();
        Porter* porter = MakePorter({{4.0f, 2}});
        ASSERT_TRUE(RunUntil([&] { return porter->CarriedItems()->IsFull(); }, 20.0));
        if (c.wholeObject) porter->Owner().SetActive(false);
        else porter->SetEnabled(false);
        EXPECT_FALSE(porter->IsCarrying());
        RunSeconds(5.0);
        EXPECT_EQ(toilet->State(), EToiletState::NeedPaper) << "nobody delivered while it was off";

        if (c.wholeObject) porter->Owner().SetActive(true);
        else porter->SetEnabled(true);
        EXPECT_TRUE(porter->IsCarrying()) << "it re-plans at once";
        ASSERT_TRUE(RunUntil([&] { return toilet->State() == EToiletState::Free; }, 20.0));
        // Still the two rolls fetched before the switch-off: one goes to the toilet, one stays in
        // hand.
        EXPECT_EQ(addTimes.size(), 2u) << "no second trip to the shelf";
        EXPECT_EQ(porter->CarriedItems()->Count(), 1u);
        // A porter left over would compete for the next case's toilet. The frame lets the removal
        // go through first.
        world.Destroy(&porter->Owner());
        engine.Frame();
    }
}

TEST_F(PorterTest, ItsLevel_SetsSpeedAndCapacityAtOnce_HeldToTheTable)
{
    // The zones are given to the template, so this has to happen before MakePorter makes the
    // porter from it.
    LevelByUpgrades& level = *FindOrBuildBotTemplate(world, kPorterTemplate)->GetComponent<LevelByUpgrades>();
    const std::vector<UpgradeZone*> zones = GiveUpgradeZones(world, level, 2);
    Porter* porter = MakePorter({{2.0f, 1}, {3.5f, 4}});
    const auto* agent = porter->Owner().GetComponent<platform::NavMeshAgent>();
    const struct {
        int level;
        float speed;
        int capacity;
    } cases[] = {{0, 2.0f, 1}, {1, 3.5f, 4}, {2, 3.5f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The rows build on each other: level 1 pays zone 0, then level 2 pays zone 1. No frame
        // runs before the checks, so a payment has to take effect at once.
        if (c.level > 0) Pay(*zones[static_cast<size_t>(c.level - 1)]);
        EXPECT_EQ(porter->Level(), c.level);
        EXPECT_FLOAT_EQ(agent->speed, c.speed);
        EXPECT_EQ(porter->CarriedItems()->_maxItemsCount, c.capacity);
    }
}

TEST_F(PorterTest, ALevelsMistakes_AreOneErrorEach_AndThePorterDoesNothing)
{
    const struct {
        const char* name;
        bool emptyStats;
        bool noShelf;
        std::string error;
    } cases[] = {
        {"empty stats", true, false, "Porter on 'Porter': _stats is empty (one entry per level expected); it does nothing."},
        {"no shelf", false, true, "Porter on 'Porter': the ZooInfo has no ToiletPapperGiver; it fetches no paper."},
    };
    MakeToilet();
    MakeRoomInZoo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        captured.Clear();
        // Put back or taken away in each pass, so that a case has just the one mistake it names.
        zoo->ToiletPapperGiver = c.noShelf ? nullptr : shelf;
        Porter* porter = MakePorter(c.emptyStats ? std::vector<Porter::StatsByLevel>{} : std::vector<Porter::StatsByLevel>{{4.0f, 3}});
        toilets[0]->Owner().SetActive(false); // heard as a change of state: a second chance to err
        toilets[0]->Owner().SetActive(true);
        RunSeconds(3.0);
        // Comparing whole lists demands exactly one error with this text, although the porter had
        // a second occasion to report it.
        EXPECT_EQ(PorterErrors(), std::vector<std::string>{c.error});
        EXPECT_FALSE(porter->IsCarrying());
        EXPECT_LT(Distance(*porter, kPorterStart), 0.1f);
        EXPECT_EQ(toilets[0]->State(), EToiletState::NeedPaper);
        world.Destroy(&porter->Owner());
        engine.Frame();
    }
}

} // namespace
} // namespace Game::testing
