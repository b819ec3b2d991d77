// Toilets: the state derived from the stored use count, the paper volume and marker that go with
// NeedPaper, a roll delivered by the player or the porter, a visitor's use from the open door to
// the fee, and the visitors that never make it.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <optional>

#include "game/zoo/ToiletFixture.h"

namespace Game::testing {
namespace {

// With nothing stored for it, a toilet counts as used up: CurrentUsage() reads 3, which is the
// count that means NeedPaper. No visitor has been here, so the 3 is a default and not a tally.
TEST_F(ToiletTest, AFreshToilet_NeedsPaper_MarkerShown_VolumePopsUp)
{
    Toilet* toilet = MakeToilet();
    ToiletRoom* room = MakeRoom();
    EXPECT_EQ(toilet->State(), EToiletState::NeedPaper);
    EXPECT_EQ(toilet->CurrentUsage(), 3);
    EXPECT_TRUE(TriggerOn(*toilet));
    EXPECT_TRUE(MarkerOn(*toilet));
    EXPECT_LT(toilet->TriggerZone->Owner().LocalScale().x, 0.5f) << "the volume grows from nothing";
    // The scale is read twice because the pop-up takes time: below 0.5 right after creation, then
    // full size once 0.4 s have passed.
    RunSeconds(0.4);
    EXPECT_NEAR(toilet->TriggerZone->Owner().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(room->HasFreeToilet());
    EXPECT_EQ(room->GetNeedPaperToilet(), toilet);
}

TEST_F(ToiletTest, TheStateFollowsTheStoredCount_AlsoWhenEnabledAgain)
{
    struct Case {
        std::optional<int> stored;
        EToiletState expected;
    };
    // The cases sit around the limit of 3: 2 is the last count that is still Free, 3 the first
    // that needs paper. 7 shows that a count beyond the limit also means NeedPaper, so the test is
    // not for equality with 3.
    const Case cases[] = {{std::nullopt, EToiletState::NeedPaper}, {0, EToiletState::Free}, {2, EToiletState::Free},
                          {3, EToiletState::NeedPaper}, {7, EToiletState::NeedPaper}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? fmt::format("stored {}", *c.stored) : std::string("nothing stored"));
        // The name has to match the one MakeToilet gives next (toilets.size() + 1), and the count
        // has to be stored before that call, since the toilet takes its state from it on creation.
        // All cases share one world, so each gets its own toilet and key.
        const std::string name = "Toilet_" + std::to_string(toilets.size() + 1);
        if (c.stored) world.Prefs().SetInt(name + "_currentUsage", *c.stored);
        Toilet* toilet = MakeToilet();
        EXPECT_EQ(toilet->State(), c.expected);
        EXPECT_EQ(TriggerOn(*toilet), c.expected == EToiletState::NeedPaper);
        EXPECT_EQ(MarkerOn(*toilet), c.expected == EToiletState::NeedPaper);

        // Another run changed the count meanwhile: switched on again, the toilet reads it afresh.
        toilet->Owner().SetActive(false);
        EXPECT_FALSE(MarkerOn(*toilet)) << "a toilet switched off hides its marker";
        const bool wasFree = c.expected == EToiletState::Free;
        // The new count is chosen to turn the state round: a Free toilet gets 3, one that needed
        // paper gets 0 (stored 7 becomes 0, so Free). A toilet that kept its old state when
        // switched on would fail every case.
        world.Prefs().SetInt(name + "_currentUsage", wasFree ? 3 : 0);
        toilet->Owner().SetActive(true);
        EXPECT_EQ(toilet->State(), wasFree ? EToiletState::NeedPaper : EToiletState::Free);
    }
}

TEST_F(ToiletTest, GetFreeToilet_TheFirstFreeInOrder_NeedPaperLikewise)
{
    // Two toilets are stocked so that order matters: the second and third are both free, and the
    // room must name the second. MakeRoom comes last because it copies the toilets made so far;
    // one made after it would not belong to the room.
    MakeToilet();
    Toilet* second = MakeToilet(Stocked);
    MakeToilet(Stocked);
    ToiletRoom* room = MakeRoom();
    EXPECT_EQ(room->GetFreeToilet(), second);
    EXPECT_EQ(room->GetNeedPaperToilet(), toilets[0]);
    EXPECT_TRUE(room->HasFreeToilet());
    EXPECT_TRUE(room->HasNeedPaperToilet());
}

TEST_F(ToiletTest, APlayerWithThreeRolls_LeavesOneInTheToilet_TheVolumeClosesBehindIt)
{
    Toilet* toilet = MakeToilet();
    for (int i = 0; i < 3; ++i) inventory->AddItem(NewRoll(Position()));
    Frames(30);
    int changes = 0;
    // Added after creation, so taking the initial state is not counted. The one change expected is
    // NeedPaper to Free when the roll is handed over.
    toilet->OnStateChanged.Add([&changes] { ++changes; });
    WalkRightTo(toilet->Owner().Position().x);
    StopHere();
    EXPECT_EQ(inventory->Count(), 2u);
    EXPECT_EQ(toilet->State(), EToiletState::Free);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toilet->CurrentUsage(), 0);
    EXPECT_FALSE(TriggerOn(*toilet));
    // The player stays inside the volume's area for this second with two rolls left. A volume
    // still switched on could take another, so the unchanged count below is what shows that it
    // closed.
    RunSeconds(1.0);
    EXPECT_FALSE(MarkerOn(*toilet)) << "the marker pops out";
    EXPECT_EQ(inventory->Count(), 2u) << "the volume is off: no second roll";
    EXPECT_EQ(toilet->Owner().GetComponentsInChildren<Item>(true).size(), 0u) << "the roll is gone once it landed";
}

TEST_F(ToiletTest, TryTakePapper_WithoutPaper_ChangesNothing_WithPaper_RefillsWhateverTheState)
{
    Toilet* toilet = MakeToilet();
    int changes = 0;
    toilet->OnStateChanged.Add([&changes] { ++changes; });
    // Called directly, with the player away from the volume, so only the method's own check for
    // paper is tested. The missing key afterwards shows that the default count of 3 is never
    // written back by a failed delivery.
    toilet->TryTakePapper(*inventory);
    EXPECT_EQ(toilet->State(), EToiletState::NeedPaper);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(world.Prefs().HasKey("Toilet_1_currentUsage"));

    // The porter tests the state itself; a roll given to a half-used toilet still resets it.
    world.Prefs().SetInt("Toilet_1_currentUsage", 2);
    // Writing the store does not reach a running toilet; switching it off and on makes it read the
    // 2. It is then Free with one use left, and the roll still sets the count to 0 instead of
    // being refused.
    toilet->Owner().SetActive(false);
    toilet->Owner().SetActive(true);
    inventory->AddItem(NewRoll(Position()));
    toilet->TryTakePapper(*inventory);
    EXPECT_EQ(toilet->CurrentUsage(), 0);
    EXPECT_EQ(inventory->Count(), 0u);
}

TEST_F(ToiletTest, AToiletWithoutPaper_TakesNoVisitor)
{
    Toilet* toilet = MakeToilet();
    Customer* customer = MakeCustomer({-3.0f, 0.0f, -4.0f});
    engine.Frame();
    const glm::vec3 start = customer->Owner().Position();
    toilet->TakeCustomer(customer);
    EXPECT_EQ(toilet->State(), EToiletState::NeedPaper);
    EXPECT_EQ(toilet->CurrentCustomer(), nullptr);
    RunSeconds(1.0);
    EXPECT_LT(glm::distance(customer->Owner().Position(), start), 0.05f);
    EXPECT_EQ(toilet->CurrentUsage(), 3);
}

class ToiletUseTest : public ToiletTest {
protected:
    // Stocked stores a count of 0 before the toilet is created, so it starts Free and can take a
    // visitor at once. The room is made even where a test never asks it anything, because the
    // fixture hands the cash pile to the room and not to the toilet. exits and exitPositions grow
    // together: the same index is the same visit.
    ToiletUseTest()
    {
        toilet = MakeToilet(Stocked);
        room = MakeRoom();
        toilet->OnCustomerExit.Add([this](Customer* customer) {
            exits.push_back(Now());
            exitPositions.push_back(customer ? customer->Owner().Position() : glm::vec3(-100.0f));
        });
    }

    // Sends a new visitor in and runs until it is seated; returns it.
    Customer* SeatOne()
    {
        // The visitor starts in the toilets' row, 8 units short of the toilet at x 5. The wait is
        // checked with EXPECT because ASSERT cannot be used in a function that returns a value, so
        // after a failure the calling test still runs on.
        Customer* customer = MakeCustomer({-3.0f, 0.0f, -4.0f});
        engine.Frame();
        toilet->TakeCustomer(customer);
        EXPECT_TRUE(RunUntil([&] { return Sitting(*customer); })) << "the visitor never sat down";
        return customer;
    }

    Toilet* toilet = nullptr;
    ToiletRoom* room = nullptr;
    std::vector<double> exits;
    std::vector<glm::vec3> exitPositions;
};

TEST_F(ToiletUseTest, AVisit_DoorOpens_VisitorSitsBehindTheClosedDoor_GetsUp_PaysHalfASecondLater_Leaves)
{
    // The door has three yaws here: 0 as built, 160 open and 90 closed. Once used it closes to 90
    // and does not go back to 0, so 0 only holds before the first visit.
    EXPECT_NEAR(DoorYaw(*toilet), 0.0f, 1e-3f);
    Customer* customer = MakeCustomer({-3.0f, 0.0f, -4.0f});
    engine.Frame();
    toilet->TakeCustomer(customer);
    EXPECT_EQ(toilet->State(), EToiletState::Used);
    EXPECT_EQ(toilet->CurrentCustomer(), customer);
    RunSeconds(0.4);
    EXPECT_NEAR(DoorYaw(*toilet), 160.0f, 0.5f) << "open while the visitor walks in";

    ASSERT_TRUE(RunUntil([&] { return Sitting(*customer); }));
    const double sat = Now();
    // Sitting is set before everything has settled; 0.4 s leaves time for the visitor to reach the
    // seat and turn, and for the door to close. The dot product above 0.999 allows a turn of less
    // than 3 degrees from the seat's direction.
    RunSeconds(0.4);
    const glm::vec3 seat = toilet->_customerSitPoint->Position();
    EXPECT_LT(glm::distance(customer->Owner().Position(), seat), 0.01f);
    EXPECT_GT(glm::dot(customer->Owner().Forward(), toilet->_customerSitPoint->Forward()), 0.999f);
    EXPECT_NEAR(DoorYaw(*toilet), 90.0f, 0.5f) << "closed while seated";
    EXPECT_EQ(toilet->State(), EToiletState::Used);

    ASSERT_TRUE(RunUntil([&] { return !Sitting(*customer); }));
    const double rose = Now();
    EXPECT_NEAR(rose - sat, 3.0, 0.05);
    EXPECT_TRUE(exits.empty()) << "no fee while the visitor is still in the door";
    // 0.3 s falls inside the half second between getting up and paying, so the door is seen open
    // before the exit is raised. About 0.2 s then remain, well within the 1 s limit of the next
    // wait.
    RunSeconds(0.3);
    EXPECT_NEAR(DoorYaw(*toilet), 160.0f, 0.5f) << "open to let it out";
    ASSERT_TRUE(RunUntil([&] { return !exits.empty(); }, 1.0));
    EXPECT_NEAR(exits[0] - rose, 0.5, 0.03);
    EXPECT_GT(glm::distance(exitPositions[0], seat), 0.05f) << "paid from where the visitor is by then";
    EXPECT_EQ(toilet->State(), EToiletState::Free);
    EXPECT_EQ(toilet->CurrentUsage(), 1);
    EXPECT_EQ(toilet->CurrentCustomer(), nullptr);

    // The exit event and the money are separate moments: the toilet is already Free while the
    // bundle is still on its way, so the sum must be waited for and not read at once.
    ASSERT_TRUE(RunUntil([&] { return keeper->Money() == 5; }, 1.0)) << "the fee lands on the pile";
    RunSeconds(0.4);
    EXPECT_NEAR(DoorYaw(*toilet), 90.0f, 0.5f);
    // The visitor is destroyed at the exit, which would leave the raw pointer dangling. The Ref
    // reads as null from then on, so it is what the wait can test.
    const platform::Ref<Customer> leaving(customer);
    EXPECT_TRUE(RunUntil([&] { return !leaving.Get(); }, 30.0)) << "the visitor leaves by the exit and is removed";
    EXPECT_EQ(keeper->Money(), 5);
}

TEST_F(ToiletUseTest, TheFeeStartsOneUnitAboveTheVisitor)
{
    glm::vec3 visitorAtExit{0.0f};
    toilet->OnCustomerExit.Add([&visitorAtExit](Customer* customer) { visitorAtExit = customer->Owner().Position(); });
    SeatOne();
    // RunUntil tests its condition right after each frame and returns without running another, so
    // the bundle is looked at in the frame that raised the exit. More frames would carry it away
    // from its starting point; the 0.3 tolerance covers the start of the jump.
    ASSERT_TRUE(RunUntil([&] { return !exits.empty(); }));
    // The pile has no models of its own: its one Cash is the bundle made this frame, at the payer's
    // point 1 unit up (it has barely started its jump).
    const std::vector<Cash*> bundles = keeper->Owner().GetComponentsInChildren<Cash>(true);
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_LT(glm::distance(bundles[0]->Owner().Position(), visitorAtExit + glm::vec3(0.0f, 1.0f, 0.0f)), 0.3f);
}

TEST_F(ToiletUseTest, ThreeUsesEmptyTheRoll_TheRoomHasNoFreeToiletLeft_ARollMakesItFreeAgain)
{
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(fmt::format("use {}", use));
        SeatOne();
        ASSERT_TRUE(RunUntil([&] { return static_cast<int>(exits.size()) == use; }));
        EXPECT_EQ(toilet->CurrentUsage(), use);
        EXPECT_EQ(toilet->State(), use < 3 ? EToiletState::Free : EToiletState::NeedPaper);
    }
    EXPECT_FALSE(room->HasFreeToilet());
    EXPECT_EQ(room->GetNeedPaperToilet(), toilet);
    EXPECT_TRUE(TriggerOn(*toilet));
    EXPECT_TRUE(MarkerOn(*toilet));
    // Three fees of 5 make 15. The last bundle may still be in the air when the third exit is
    // counted, hence the wait.
    ASSERT_TRUE(RunUntil([&] { return keeper->Money() == 15; }, 2.0));

    // The keeper brings a roll.
    inventory->AddItem(NewRoll(Position()));
    Frames(30);
    WalkRightTo(toilet->Owner().Position().x);
    StopHere();
    EXPECT_EQ(toilet->State(), EToiletState::Free);
    EXPECT_EQ(room->GetFreeToilet(), toilet);
    EXPECT_EQ(inventory->Count(), 0u);
}

TEST_F(ToiletUseTest, ASecondVisitorWhileUsed_IsIgnored)
{
    Customer* first = SeatOne();
    Customer* second = MakeCustomer({-3.0f, 0.0f, 4.0f});
    engine.Frame();
    const glm::vec3 start = second->Owner().Position();
    toilet->TakeCustomer(second);
    EXPECT_EQ(toilet->CurrentCustomer(), first);
    // One second is shorter than the 3 s the first visitor stays seated, so the toilet is in use
    // the whole time. The single exit and use counted below show that the second visitor was not
    // kept for later either.
    RunSeconds(1.0);
    EXPECT_LT(glm::distance(second->Owner().Position(), start), 0.05f) << "nobody sent it anywhere";
    ASSERT_TRUE(RunUntil([&] { return !exits.empty(); }));
    EXPECT_EQ(exits.size(), 1u);
    EXPECT_EQ(toilet->CurrentUsage(), 1);
}

TEST_F(ToiletUseTest, AVisitorRemovedOnTheWay_FreesTheToilet_NoUseCounted_NobodyPays)
{
    Customer* customer = MakeCustomer({-3.0f, 0.0f, -4.0f});
    engine.Frame();
    toilet->TakeCustomer(customer);
    RunSeconds(0.5);
    world.Destroy(&customer->Owner());
    RunSeconds(0.5);
    EXPECT_EQ(toilet->State(), EToiletState::Free);
    EXPECT_EQ(toilet->CurrentUsage(), 0);
    EXPECT_EQ(toilet->CurrentCustomer(), nullptr);
    // Longer than a whole use from sitting down to paying (3 s and 0.5 s), so a use that carried
    // on without its visitor would have shown up as an exit or a fee by now.
    RunSeconds(5.0);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(keeper->Money(), 0);
}

TEST_F(ToiletUseTest, AVisitorThatCannotGetThere_IsSentToTheExitOnce_AndTheToiletIsFree)
{
    Customer* customer = MakeCustomer({-3.0f, 0.0f, -4.0f});
    engine.Frame();
    toilet->TakeCustomer(customer);
    // Held where it stands (as by a blocked path): it never arrives.
    customer->DisableMovement();
    // The toilet is freed only when the time allowed for the visitor's walk runs out, so the wait
    // is longer than the default 20 s. The visitor still exists then: it has been sent to the exit
    // and is removed after that second walk fails too.
    ASSERT_TRUE(RunUntil([&] { return toilet->State() == EToiletState::Free; }, 60.0));
    EXPECT_EQ(engine.Captured().Count("stuck, did not reach its target"), 1u);
    EXPECT_EQ(toilet->CurrentUsage(), 0);
    EXPECT_TRUE(exits.empty());
    const platform::Ref<Customer> held(customer);
    EXPECT_TRUE(RunUntil([&] { return !held.Get(); }, 60.0)) << "unable to walk out either, it is removed";
    EXPECT_TRUE(exits.empty());
}

TEST_F(ToiletUseTest, ASwitchedOffToilet_LetsItsSeatedVisitorGo)
{
    Customer* customer = SeatOne();
    toilet->Owner().SetActive(false);
    // No frame runs between switching off and these checks: the toilet must let its visitor go
    // during SetActive itself, as it could not do so in later frames while it is off.
    EXPECT_FALSE(Sitting(*customer));
    EXPECT_EQ(toilet->CurrentCustomer(), nullptr);
    const platform::Ref<Customer> leaving(customer);
    EXPECT_TRUE(RunUntil([&] { return !leaving.Get(); }, 30.0)) << "it walks to the exit and is removed";
    EXPECT_TRUE(exits.empty()) << "an interrupted use is not paid";
    EXPECT_EQ(toilet->CurrentUsage(), 0);
    // The interrupted use left the stored count at 0, so the toilet comes back Free and not Used,
    // with no trace of the visitor it let go.
    toilet->Owner().SetActive(true);
    EXPECT_EQ(toilet->State(), EToiletState::Free);
}

} // namespace
} // namespace Game::testing
