// The reception desk: the queue and its moving up, serving by hand while the player stands in
// the desk's zone (timing, kept progress, waiting for a free aviary), the ticket landing on the
// pile, and the receptionist hired by the upgrade zone.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/SceneObject.h"
#include "di/Container.h"
#include "game/economy/ZoneFixture.h"
#include "game/ui/UIManager.h"
#include "game/ui/ViewTemplates.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomerTemplates.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/Reception.h"
#include "physics/BoxCollider.h"
#include "nav/NavMeshSurface.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace Game::testing {
namespace {

// The zoo's aviaries, each showing one animal whose multiplier `multiplier` gives; a visit lasts
// long enough that an aviary, once taken, stays Occupied for the test. Each take is recorded
// with its frame.
class Aviaries {
public:
    // Written to each animal, so the expected ticket does not depend on which aviary the visitor
    // gets.
    void SetMultiplier(int multiplier)
    {
        for (AviaryAnimalInfo* info : animals) info->MoneyMultiplier = multiplier;
    }
    // What the store says of every aviary; the registry reads it on each call.
    void SetAll(platform::World& world, EAviaryState state)
    {
        for (Aviary* aviary : all) world.Prefs().SetInt(aviary->GetSaveKey() + Aviary::kStateSuffix, static_cast<int>(state));
    }

    std::vector<Aviary*> all;
    std::vector<AviaryAnimalInfo*> animals;
    // Filled together with takenFrames: the same index in both lists means the same visit.
    std::vector<Customer*> taken;
    std::vector<int64_t> takenFrames;
};

// The desk at x 5 with its volume over x 4..6 (the player's capsule touches it from x 3.5),
// queue points along z -5 at x 0, -2, -4, the pile far off at x 15, and the upgrade zone's
// volume over x -7..-5.
class ReceptionTest : public ZoneTest {
protected:
    static constexpr int kQueuePoints = 3;
    static constexpr float kSpeed = 0.5f; // two seconds a visitor

    // Sets up what a desk depends on: floor, registry, UI, money pile, receptionist figure and
    // three aviaries. The desk itself is left to MakeDesk, because several tests first change
    // stored states, money or aviaries.
    ReceptionTest()
    {
        world.CreateObject("Floor")->AddComponent<platform::NavMeshSurface>()->size = {40.0f, 40.0f};
        container.BindInstance(zoo);

        platform::SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::SceneObject* views = world.CreateObject("Views", canvas);
        auto* rect = views->AddComponent<platform::RectTransform>();
        // Anchors from 0 to 1 tie the views' corners to the corners of the canvas.
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(1.0f);
        // The manager's container and view prefab are set here because the desk asks it for its
        // progress view when it is constructed.
        ui = CreateConfigured<UIManager>("UIManager", {0.0f, 0.0f, 0.0f}, [&](UIManager& manager) {
            manager._viewsContainer = views;
            manager._receptionInteractViewPrefab = BuildReceptionInteractViewTemplate(world)->GetComponent<InteractView>();
        });

        platform::SceneObject* bundle = world.CreateTemplate("TicketBundle");
        bundle->AddComponent<Cash>();
        SeparateTrigger* pileVolume = Volume<SeparateTrigger>("PileVolume", {15.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        pile = CreateConfigured<MoneyKeeper>("Pile", {15.0f, 0.0f, 0.0f}, [&](MoneyKeeper& keeper) {
            keeper.TriggerZone = pileVolume;
            keeper._prefab = bundle->GetComponent<Cash>();
            keeper._receivePoint = world.CreateObject("Receive", &keeper.Owner());
        });
        stickman = world.CreateObject("Receptionist");
        MakeAviaries(3);
    }

    void MakeAviaries(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Numbering goes on from the aviaries already made, so a call after the first three
            // starts at Aviary4. Tests write to the store under these names, such as "Aviary2"
            // with the state suffix, and changing the pattern would break them.
            const std::string name = "Aviary" + std::to_string(aviaries.all.size() + 1);
            platform::SceneObject* animal = world.CreateObject(name + "Animal");
            auto* info = animal->AddComponent<AviaryAnimalInfo>();
            aviaries.animals.push_back(info);
            Aviary* aviary = CreateConfigured<Aviary>(name, {12.0f + 3.0f * static_cast<float>(i), 0.0f, -15.0f},
                                                           [&](Aviary& made) {
                auto* box = made.Owner().AddComponent<platform::BoxCollider>();
                box->isTrigger = true;
                box->size = {2.0f, 2.0f, 2.0f};
                made._customerInteractTime = 1000.0f;
                made._animalsLevels = {{info}};
                // Called by hand with the test's own UI and registry, in place of an injection by
                // the container.
                made.Construct(nullptr, ui, zoo);
            });
            // The animal has to exist before the aviary, whose levels list it, so it can become
            // the aviary's child only now.
            animal->SetParent(&aviary->Owner());
            // Other state changes are skipped. The visitor is read inside the callback, so the
            // aviary must have set its current customer before it announces Occupied.
            aviary->OnAviaryStateChanged.Add([this, aviary] {
                if (aviary->State() != EAviaryState::Occupied) return;
                aviaries.taken.push_back(aviary->CurrentCustomer());
                aviaries.takenFrames.push_back(FrameNow());
            });
            // The order of this list is the order in which served visitors are given free
            // aviaries.
            zoo->_aviaries.emplace_back(aviary);
            aviaries.all.push_back(aviary);
        }
    }
    // The desk, created with the upgrade zone costing `upgradeCost` (0: paid in an earlier run).
    Reception* MakeDesk(int upgradeCost = 100)
    {
        // The paid-off cost must be in the store before the zone is made, so that the zone starts
        // out as paid. The 100 passed below is then just the nominal price.
        if (upgradeCost <= 0) StoreCost("Hire", 0);
        upgrade = MakeUpgradeZone("Hire", upgradeCost > 0 ? upgradeCost : 100, -6.0f);
        deskVolume = Volume<SeparateTrigger>("DeskVolume", {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
        desk = CreateConfigured<Reception>("Desk", {5.0f, 0.0f, 0.0f}, [&](Reception& reception) {
            reception.TriggerZone = deskVolume;
            reception._upgradeZone = upgrade;
            reception._moneyKeeper = pile;
            reception._stickman = stickman;
            reception._interactSpeed = kSpeed;
            for (int i = 0; i < kQueuePoints; ++i) {
                platform::SceneObject* point = world.CreateObject("QueuePoint", &reception.Owner());
                // SetPosition takes a world position, so the points lie at x 0, -2 and -4 although
                // their parent stands at x 5.
                point->SetPosition({-2.0f * static_cast<float>(i), 0.0f, -5.0f});
                reception._orderPoints.emplace_back(point);
            }
            // Comes last in the callback, once the zone, pile, points and speed are in place for
            // it to use.
            reception.Construct(zoo, ui);
        });
        return desk;
    }

    Customer* Queue(glm::vec3 position = {-10.0f, 0.0f, -8.0f})
    {
        const platform::SceneObject* tmpl = FindOrBuildCustomerTemplate(world, kCustomerTemplates[0]);
        // Made through the container's Instantiator, so the visitor gets its dependencies
        // injected. The desk must exist by now and have a free place; a refusal fails the test.
        // The quaternion has w first, so this one means no rotation.
        Customer* customer = container.Resolve<platform::Instantiator>()->Instantiate(
            *tmpl->GetComponent<Customer>(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(desk->TryAddCustomerToQueue(customer));
        return customer;
    }
    glm::vec3 Point(int place) const { return desk->_orderPoints[static_cast<size_t>(place)]->Position(); }
    // Steps frames until the condition holds or the limit is reached; 1800 frames are 30 seconds.
    // The condition is asked once more for the result, so success on the very last frame counts,
    // and it must not change anything when called.
    bool RunUntil(const std::function<bool()>& done, int limit = 1800)
    {
        for (int frame = 0; frame < limit && !done(); ++frame) engine.Frame();
        return done();
    }
    bool StandsAt(const Customer* customer, int place) const
    {
        return glm::distance(customer->Owner().Position(), Point(place)) < 0.3f;
    }
    void StepIntoDesk()
    {
        // Well inside: the player's capsule touches the volume from x 3.5 on.
        WalkRightTo(4.0f);
        StopHere();
    }
    // Steps from outside the desk's volume until serving starts; returns the frame of the first gain.
    int64_t StepInUntilServingStarts()
    {
        WalkRightTo(2.0f);
        StopHere();
        // Read while the player stands at x 2, outside the volume, so the first rise after it
        // comes from this visit. The wait succeeds only with somebody queued and an aviary free.
        const float before = desk->InteractProgress();
        Stick(1.0f, 0.0f);
        EXPECT_TRUE(RunUntil([&] { return desk->InteractProgress() > before; }, 300));
        const int64_t first = FrameNow();
        StopHere();
        return first;
    }
    float Bar() const
    {
        // Takes the last view in the container, which is the desk's as long as no test creates
        // another view after it.
        return ui->_viewsContainer->Children().back()->GetComponent<InteractView>()->_fillImage->FillAmount();
    }
    int ServeSounds() { return SoundCount(Reception::kSound); }

    platform::Container container{world};
    Aviaries aviaries;
    UIManager* ui = nullptr;
    MoneyKeeper* pile = nullptr;
    platform::SceneObject* stickman = nullptr;
    UpgradeZone* upgrade = nullptr;
    SeparateTrigger* deskVolume = nullptr;
    Reception* desk = nullptr;
};

TEST_F(ReceptionTest, Queue_VisitorsTakeThePointsInOrder_MoveUpWhenOneIsServed_AndTheNextTakesTheLastPoint)
{
    MakeDesk();
    // Braced lists are evaluated from left to right, so index 0 joins the queue first and is the
    // front.
    const std::vector<Customer*> visitors = {Queue(), Queue(), Queue()};
    EXPECT_TRUE(desk->OrderIsFull());
    EXPECT_FALSE(desk->TryAddCustomerToQueue(visitors[0])) << "a full queue refuses";
    // All three must be in place before the player serves; the moving up checked later then starts
    // from known points.
    ASSERT_TRUE(RunUntil([&] { return StandsAt(visitors[0], 0) && StandsAt(visitors[1], 1) && StandsAt(visitors[2], 2); }));

    StepIntoDesk();
    ASSERT_TRUE(RunUntil([&] { return aviaries.taken.size() == 1; }));
    EXPECT_EQ(aviaries.taken[0], visitors[0]) << "the front is served first";
    WalkLeftTo(2.0f); // nobody else is served
    StopHere();
    // The served visitor has left the list, while those behind it keep their order.
    EXPECT_EQ(desk->Queue(), (std::vector<Customer*>{visitors[1], visitors[2]}));
    ASSERT_TRUE(RunUntil([&] { return StandsAt(visitors[1], 0) && StandsAt(visitors[2], 1); }))
        << "the others move up one point";
    EXPECT_FALSE(desk->OrderIsFull());
    Customer* next = Queue();
    ASSERT_TRUE(RunUntil([&] { return StandsAt(next, 2); })) << "the newcomer takes the last point";
}

TEST_F(ReceptionTest, Queue_AVisitorGoneFromTheMiddle_FreesItsPlace_AndThoseBehindMoveUp)
{
    MakeDesk();
    const std::vector<Customer*> visitors = {Queue(), Queue(), Queue()};
    world.Destroy(&visitors[1]->Owner());
    // The desk is asked after a frame, when the destroyed visitor is really gone from its queue.
    engine.Frame();
    EXPECT_FALSE(desk->OrderIsFull());
    Customer* next = Queue();
    // The gap closes before the newcomer is added: the third visitor now has place 1 and the
    // newcomer place 2.
    EXPECT_EQ(desk->Queue(), (std::vector<Customer*>{visitors[0], visitors[2], next}));
    ASSERT_TRUE(RunUntil([&] { return StandsAt(visitors[2], 1) && StandsAt(next, 2); }));
}

TEST_F(ReceptionTest, Queue_AVisitorLeavingTheQueue_GivesBackItsPlace_AndIsNeverServed)
{
    MakeDesk();
    const std::vector<Customer*> visitors = {Queue(), Queue(), Queue()};
    desk->LeaveQueue(*visitors[0]);
    desk->LeaveQueue(*visitors[0]); // a second time changes nothing
    EXPECT_EQ(desk->Queue(), (std::vector<Customer*>{visitors[1], visitors[2]}));
    // Leaving by LeaveQueue keeps the visitor's object alive, so the others must move up because
    // of the call and not because an object vanished.
    ASSERT_TRUE(RunUntil([&] { return StandsAt(visitors[1], 0) && StandsAt(visitors[2], 1); }));
    StepIntoDesk();
    ASSERT_TRUE(RunUntil([&] { return aviaries.taken.size() == 2; }));
    EXPECT_EQ(aviaries.taken, (std::vector<Customer*>{visitors[1], visitors[2]}));
    EXPECT_EQ(desk->ServedCount(), 2) << "the one who left is not counted";
}

TEST_F(ReceptionTest, ServingByHand_TakesOneOverTheSpeedInSeconds_PlaysTheSound_AndAVisitorWithoutAnAviaryWaits)
{
    MakeDesk();
    EXPECT_TRUE(ui->_viewsContainer->Children().back()->ActiveSelf()) << "the bar shows from the start";
    Queue();
    const int64_t start = StepInUntilServingStarts();
    EXPECT_EQ(desk->ServedCount(), 0);
    // Half a second at 0.5 a second adds about 0.25, which is why the bar must be above 0.2.
    Frames(30);
    EXPECT_NEAR(Bar(), desk->InteractProgress(), 1e-6f) << "the bar follows the progress";
    EXPECT_GT(Bar(), 0.2f);
    ASSERT_TRUE(RunUntil([&] { return !aviaries.taken.empty(); }));
    const int64_t frames = aviaries.takenFrames[0] - start;
    // One frame adds 0.5 / 60, so 120 gains fill the bar. The start is already the frame of the
    // first gain, which puts the last one 119 frames later; the tolerance of one frame covers
    // that.
    EXPECT_NEAR(static_cast<double>(frames), 120.0, 1.0) << "0.5 a second: two seconds of standing";
    EXPECT_EQ(desk->InteractProgress(), 0.0f) << "back to 0, the excess dropped";
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_EQ(ServeSounds(), 1);
    EXPECT_EQ(desk->ServedCount(), 1);
    EXPECT_EQ(PulseFrames(platform::HapticPreset::LightImpact).size(), 1u);

    // Nobody queued: the bar stays at 0 however long the player stands.
    Frames(120);
    // These 120 frames would have been enough for another full serving.
    EXPECT_EQ(desk->InteractProgress(), 0.0f);
    EXPECT_EQ(aviaries.taken.size(), 1u);
    EXPECT_EQ(desk->ServedCount(), 1);
}

TEST_F(ReceptionTest, LeavingAtSixTenths_KeepsTheProgress_AndComingBackResumesFromThere)
{
    MakeDesk();
    Queue();
    StepIntoDesk();
    ASSERT_TRUE(RunUntil([&] { return desk->InteractProgress() >= 0.6f; }));
    WalkLeftTo(2.0f);
    StopHere();
    const float kept = desk->InteractProgress();
    // The way out of the volume still counts as standing there. The tolerance of 0.1 allows for
    // 0.2 seconds of walking.
    EXPECT_NEAR(kept, 0.6f, 0.1f) << "it grew until the player was out of the volume";
    Frames(180);
    // An exact comparison is right here, as the value must not have been touched at all.
    EXPECT_EQ(desk->InteractProgress(), kept) << "nothing grows while the player is away";
    EXPECT_NEAR(Bar(), kept, 1e-6f);
    EXPECT_TRUE(aviaries.taken.empty());

    const int64_t back = StepInUntilServingStarts();
    EXPECT_GT(desk->InteractProgress(), kept);
    EXPECT_LT(desk->InteractProgress(), kept + 0.05f) << "resumed, not restarted";
    ASSERT_TRUE(RunUntil([&] { return !aviaries.taken.empty(); }));
    // The frame of the first gain counts too, hence the 1 added. With 0.65 kept, for instance,
    // 0.35 / 0.5 gives 0.7 seconds, or 42 frames.
    const float seconds = static_cast<float>(aviaries.takenFrames[0] - back + 1) / 60.0f;
    EXPECT_NEAR(seconds, (1.0f - kept) / kSpeed, 1.5f / 60.0f) << "only what was left";
}

TEST_F(ReceptionTest, EveryAviaryBusy_TheBarStops_AndTheQueueWaits_UntilOneIsFreeAgain)
{
    aviaries.SetAll(world, EAviaryState::Contaminated);
    MakeDesk();
    Customer* visitor = Queue();
    StepIntoDesk();
    // Five seconds would be enough for two and a half servings if the bar did not stop.
    Frames(300);
    EXPECT_LT(desk->InteractProgress(), 0.05f) << "at most the frame before it noticed";
    EXPECT_EQ(desk->Queue(), std::vector<Customer*>{visitor});
    EXPECT_EQ(pile->Money(), 0);

    // Writes the state straight to the store while the desk is running. The desk has to find the
    // free aviary by asking the registry again, without any event from the aviary.
    world.Prefs().SetInt("Aviary2" + std::string(Aviary::kStateSuffix), static_cast<int>(EAviaryState::Free));
    // A serving takes 120 frames, so 200 leave some room for noticing the change.
    ASSERT_TRUE(RunUntil([&] { return !aviaries.taken.empty(); }, 200));
    EXPECT_EQ(aviaries.taken[0], visitor);
    EXPECT_EQ(aviaries.all[1]->CurrentCustomer(), visitor) << "the one that came free";
}

TEST_F(ReceptionTest, TheTicket_IsThePriceTimesTheAviarysMultiplier_AndLandsOnThePile)
{
    struct Case {
        int price;
        int multiplier;
        int ticket;
    };
    MakeAviaries(1); // one for each case
    // The last case goes past the int range: 2^30 times 4 is 2^32, so the ticket is expected to
    // stop at the largest int. An aviary stays occupied once taken, so four cases use up four
    // aviaries.
    for (const Case& c : {Case{50, 3, 150}, Case{50, 1, 50}, Case{20, 5, 100}, Case{1 << 30, 4, std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(c.ticket);
        aviaries.SetMultiplier(c.multiplier);
        // The desk is made in the first pass and kept, so the pile's money adds up over the cases.
        if (!desk) MakeDesk();
        desk->_moneyPerCustomer = c.price;
        const int before = pile->Money();
        Customer* visitor = Queue();
        // The player walks in during the first pass and stays; later passes find it already at x 4
        // or beyond.
        if (deskVolume->Owner().ActiveSelf() && Position().x < 4.0f) StepIntoDesk();
        ASSERT_TRUE(RunUntil([&] { return !aviaries.taken.empty() && aviaries.taken.back() == visitor; }));
        EXPECT_EQ(pile->Money(), before) << "still in the air";
        ASSERT_TRUE(RunUntil([&] { return pile->Money() != before; }, 60));
        // Summed in 64 bits because the last pass adds the largest int to the 300 already there,
        // which would overflow an int.
        EXPECT_EQ(pile->Money(), std::min<int64_t>(int64_t{before} + c.ticket, std::numeric_limits<int>::max()))
            << "the pile holds at the int range's top";
    }
}

TEST_F(ReceptionTest, TheFrontVisitorGoneWhileTheBarFills_TheNextIsServedWithIt_AndTheRestMoveUp)
{
    MakeDesk();
    const std::vector<Customer*> visitors = {Queue(), Queue(), Queue()};
    StepIntoDesk();
    ASSERT_TRUE(RunUntil([&] { return desk->InteractProgress() >= 0.5f; }));
    world.Destroy(&visitors[0]->Owner());
    // Half a bar is about 60 frames and a whole one 120, so a limit of 90 passes only if the
    // progress was kept when the front visitor vanished.
    ASSERT_TRUE(RunUntil([&] { return !aviaries.taken.empty(); }, 90)) << "the bar carried on";
    EXPECT_EQ(aviaries.taken[0], visitors[1]);
    EXPECT_EQ(desk->Queue(), std::vector<Customer*>{visitors[2]});
    WalkLeftTo(2.0f);
    StopHere();
    ASSERT_TRUE(RunUntil([&] { return StandsAt(visitors[2], 0); }));
}

TEST_F(ReceptionTest, UpgradePaidWhileVisitorsWait_ShowsTheReceptionist_SwitchesTheZoneOff_AndServesSilentlyFromTheKeptProgress)
{
    wallet->SetMoney(1000);
    MakeDesk(6);
    EXPECT_FALSE(stickman->ActiveSelf());
    Queue();
    Queue();
    StepIntoDesk();
    ASSERT_TRUE(RunUntil([&] { return desk->InteractProgress() >= 0.5f; }));
    // The upgrade zone's volume ends at x -5, so stopping here puts the player in it to pay.
    WalkLeftTo(-5.0f);
    StopHere();
    const float kept = desk->InteractProgress();
    // The figure appears once the price of 6 has been paid in full, so this wait also covers the
    // payment.
    ASSERT_TRUE(RunUntil([&] { return stickman->ActiveSelf(); }));
    EXPECT_TRUE(upgrade->AllMoneyTaken());
    EXPECT_TRUE(stickman->ActiveSelf());
    EXPECT_FALSE(deskVolume->Owner().ActiveSelf()) << "the player no longer serves";
    EXPECT_TRUE(desk->ReceptionistHired());
    EXPECT_GE(desk->InteractProgress(), kept) << "carried on, not restarted";

    // The player is far from the desk by now, so both visitors are served by the receptionist, the
    // first on the progress made by hand.
    ASSERT_TRUE(RunUntil([&] { return aviaries.taken.size() == 2; }));
    EXPECT_EQ(ServeSounds(), 0) << "the receptionist serves silently";
    EXPECT_TRUE(PulseFrames(platform::HapticPreset::LightImpact).empty());
}

TEST_F(ReceptionTest, UpgradePaidInAnEarlierRun_ServesAutomaticallyFromTheStart_WithoutThePlayer)
{
    MakeDesk(0);
    EXPECT_TRUE(stickman->ActiveSelf());
    EXPECT_FALSE(deskVolume->Owner().ActiveSelf());
    Queue();
    const int64_t start = FrameNow();
    ASSERT_TRUE(RunUntil([&] { return !aviaries.taken.empty(); }));
    // From an empty bar, 1 / 0.5 gives 2 seconds. The tolerance of 0.1 seconds is 6 frames.
    EXPECT_NEAR(static_cast<float>(aviaries.takenFrames[0] - start) / 60.0f, 1.0f / kSpeed, 0.1f);
}

TEST_F(ReceptionTest, ServedVisitors_GoToTheFreeAviariesInTheRegistrysOrder_SkippingBusyAndSwitchedOffOnes)
{
    // With the first aviary contaminated and the second switched off, the third in the registry is
    // the one left to give out.
    world.Prefs().SetInt("Aviary1" + std::string(Aviary::kStateSuffix), static_cast<int>(EAviaryState::Contaminated));
    aviaries.all[1]->Owner().SetActive(false); // not bought yet
    MakeDesk();
    Customer* first = Queue();
    Customer* second = Queue();
    StepIntoDesk();
    ASSERT_TRUE(RunUntil([&] { return aviaries.taken.size() == 1; }));
    EXPECT_EQ(aviaries.all[2]->CurrentCustomer(), first);
    // Time for two more servings, so the second visitor is held back by the lack of an aviary and
    // not by the bar.
    Frames(240);
    EXPECT_EQ(desk->Queue(), std::vector<Customer*>{second}) << "no aviary left: the second waits";
    ASSERT_TRUE(RunUntil([&] { return glm::distance(first->Owner().Position(), aviaries.all[2]->Owner().Position()) < 1.0f; }))
        << "the first walks into its aviary";
}

} // namespace
} // namespace Game::testing
