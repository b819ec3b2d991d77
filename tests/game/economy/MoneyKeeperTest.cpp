// A cash pile: the models it shows for its amount, payments that count when their bundle lands,
// the whole pile going to the wallet when the player steps on it, the models flying off in
// groups of five from the top, and the authoring step that lists the models.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "framework/sfx/SFXManager.h"
#include "game/economy/Cash.h"
#include "game/economy/MoneyKeeper.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/SeparateTrigger.h"
#include "game/player/PlayerFixture.h" // Near, kTweenFrames
#include "game/player/WalkingPlayerFixture.h"

namespace Game::testing {
namespace {

// Puts money on a pile, directly or by a thrown bundle, and follows it to the wallet while
// counting the models that are switched on, in flight or gone. The fixture builds a wallet at 0, a
// bundle template and one empty pile; tests that need other amounts make further piles. Money goes
// from payer to pile when a bundle lands, and from pile to wallet when the player is on it. Many
// checks depend on the exact frame, so pop-up animations are usually left to finish before the
// next step.
constexpr int kModels = 20;

// The pile stands at x 5 with its volume over x 4..6 (the player's capsule touches it from x
// 3.5); its models are stacked 0.1 apart, switched off, and bundles land half a metre up.
class MoneyKeeperTest : public WalkingPlayerTest {
protected:
    MoneyKeeperTest()
    {
        wallet = world.CreateObject("Wallet")->AddComponent<MoneyManager>();
        // Starting from 0 means whatever the wallet holds later came from a pile.
        wallet->SetMoney(0);
        platform::SceneObject* bundle = world.CreateTemplate("CashBundle");
        bundle->AddComponent<Cash>();
        bundleTemplate = bundle->GetComponent<Cash>();
        // Made last, because it needs the bundle template.
        keeper = MakeKeeper("Pile", 0);
    }

    // Everything is set inside the configure step, so the pile already has its volume, models and
    // amount when it first decides what to show.
    MoneyKeeper* MakeKeeper(const std::string& name, int money, int maxFill = 500)
    {
        SeparateTrigger* volume = Volume<SeparateTrigger>(name + "Volume", {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
        return CreateConfigured<MoneyKeeper>(name, {5.0f, 0.0f, 0.0f}, [&](MoneyKeeper& pile) {
            pile.TriggerZone = volume;
            pile.moneyCountForMaxVisualFill = maxFill;
            pile._prefab = bundleTemplate;
            platform::SceneObject* receive = world.CreateObject("Receive", &pile.Owner());
            receive->SetLocalPosition({0.0f, 0.5f, 0.0f});
            pile._receivePoint = receive;
            // Index 0 is the lowest model and 19 the highest, at 1.9. The tests rely on this order
            // when they speak of the top of the pile.
            for (int i = 0; i < kModels; ++i) {
                platform::SceneObject* model = world.CreateObject("Cash" + std::to_string(i), &pile.Owner());
                model->SetLocalPosition({0.0f, 0.1f * static_cast<float>(i), 0.0f});
                model->SetActive(false);
                pile.cashModels.emplace_back(model->AddComponent<Cash>());
            }
            MoneyKeeperTest::SetStartMoney(pile, money);
        });
    }
    // What a level file's "Money" does: the amount before the keeper is created.
    static void SetStartMoney(MoneyKeeper& pile, int money)
    {
        // The value goes in through the described field, as loaded data would. If no field had
        // this name, nothing would be written and the pile would keep its own amount.
        for (const platform::FieldDescription& field : platform::DescribeMembers<MoneyKeeper>()) {
            if (field.name == "Money") field.write(pile, platform::JsonValue(static_cast<std::int64_t>(money)), {});
        }
    }

    static int ShownModels(const MoneyKeeper& pile)
    {
        int shown = 0;
        for (const auto& model : pile.cashModels) shown += model->Owner().ActiveSelf() ? 1 : 0;
        return shown;
    }
    Cash& Model(int index) const { return *keeper->cashModels[static_cast<size_t>(index)]; }

    // The manager is shared by the whole scene, so this counts the sound for all piles together.
    int TakeMoneySounds() { return Tovrin::SFXManager::Instance()->StartedCount(MoneyKeeper::kSound); }

    MoneyManager* wallet = nullptr;
    Cash* bundleTemplate = nullptr;
    MoneyKeeper* keeper = nullptr;
};

TEST_F(MoneyKeeperTest, ThePile_ShowsModelsForItsAmount_RoundedUp)
{
    struct Case {
        int money;
        int maxFill;
        int shown;
    };
    // With 20 models for 500, each stands for 25: 26 gives 1.04 and shows 2, 499 gives 19.96 and
    // shows 20. Amounts above 500 stop at 20, and INT_MAX checks that the sum does not overflow on
    // the way.
    const Case cases[] = {
        {0, 500, 0},   {1, 500, 1},    {25, 500, 1},    {26, 500, 2},     {30, 500, 2}, // 1.2 models
        {300, 500, 12}, // a whole number of models: none more
        {499, 500, 20}, {500, 500, 20}, {5000, 500, 20}, {INT_MAX, 500, 20}, {30, 0, 0}, // no fill at all
    };
    int n = 0;
    for (const Case& c : cases) {
        MoneyKeeper* pile = MakeKeeper("Pile" + std::to_string(n++), c.money, c.maxFill);
        EXPECT_EQ(ShownModels(*pile), c.shown) << c.money << " of " << c.maxFill;
        // Together with the count above, this proves that exactly the lowest models are on, with
        // no gaps.
        for (int i = 0; i < c.shown; ++i) {
            EXPECT_TRUE(pile->cashModels[static_cast<size_t>(i)]->Owner().ActiveSelf()) << "the lowest first";
        }
    }
}

TEST_F(MoneyKeeperTest, AShownModel_PopsUpAtItsPlaceOnThePile)
{
    // 30 shows two models, so index 1 is the upper one, 0.1 up. No frame runs before the first
    // check, which catches it at scale zero.
    keeper->AddMoney(30);
    Cash& second = Model(1);
    EXPECT_EQ(second.Owner().LocalScale(), glm::vec3(0.0f)) << "grows from nothing";
    Frames(kTweenFrames);
    EXPECT_TRUE(Near(second.Owner().LocalScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(second.Owner().LocalPosition(), {0.0f, 0.1f, 0.0f}));
}

TEST_F(MoneyKeeperTest, SteppingOntoAnEmptyPile_DoesNothing)
{
    WalkRightTo(4.5f);
    StopHere();
    Frames(10);
    // The pile notes who stands on it even when it has nothing to give; later payments depend on
    // that.
    EXPECT_EQ(keeper->InteractablePlayer(), player);
    EXPECT_EQ(wallet->Money(), 0);
    EXPECT_EQ(TakeMoneySounds(), 0);
    EXPECT_TRUE(PulseFrames(platform::HapticPreset::MediumImpact).empty());
}

TEST_F(MoneyKeeperTest, SteppingOntoThePile_TakesItAllAtOnce_AndItsModelsFlyToThePlayer)
{
    keeper->AddMoney(30);
    Frames(kTweenFrames);
    WalkRightTo(3.6f); // the first frame inside, while walking: no need to stop
    EXPECT_EQ(wallet->Money(), 30);
    EXPECT_EQ(keeper->Money(), 0);
    EXPECT_FALSE(keeper->HasMoney());
    EXPECT_EQ(TakeMoneySounds(), 1);
    EXPECT_EQ(PulseFrames(platform::HapticPreset::MediumImpact).size(), 1u);
    EXPECT_TRUE(Model(0).IsFlying());
    EXPECT_TRUE(Model(1).IsFlying());

    // The flight ends on the walking player, 1 unit up, and the models switch off.
    Stick(1.0f, 0.0f);
    // Sampled only while the model is on, so it keeps the last place seen before the flight ended.
    glm::vec3 lastSeen{0.0f};
    for (int frame = 0; frame < 10 && Model(0).Owner().ActiveSelf(); ++frame) {
        engine.Frame();
        if (Model(0).Owner().ActiveSelf()) lastSeen = Model(0).Owner().Position();
    }
    EXPECT_FALSE(Model(0).Owner().ActiveSelf());
    EXPECT_FALSE(Model(1).Owner().ActiveSelf());
    // The target moves with the player. A flight aimed at where the player stood at the start
    // would end behind.
    EXPECT_LT(glm::distance(lastSeen, Position() + glm::vec3(0.0f, 1.0f, 0.0f)), 0.2f) << "caught up with the player";
    EXPECT_EQ(ShownModels(*keeper), 0);

    // Standing on it with nothing left: no more sounds.
    StopHere();
    Frames(30);
    EXPECT_EQ(TakeMoneySounds(), 1);
}

TEST_F(MoneyKeeperTest, HandingOver12Models_SendsThemFromTheTopInGroupsEndingAtMultiplesOf5)
{
    keeper->AddMoney(300);
    ASSERT_EQ(ShownModels(*keeper), 12);
    Frames(kTweenFrames);
    std::map<int, int64_t> sent; // model index to the frame it took off
    // Called directly instead of walking in, so that frame 0 is exactly the moment of the
    // handover.
    keeper->StartInteract(*player);
    const int64_t start = FrameNow();
    for (int frame = 0; frame <= 20; ++frame) {
        for (int i = 0; i < 12; ++i) {
            // Only the first sighting is stored. The check comes before the frame runs, so models
            // sent by StartInteract itself get 0.
            if (Model(i).IsFlying() && !sent.count(i)) sent[i] = FrameNow() - start;
        }
        engine.Frame();
    }
    // Counting down from 11, a group closes at each index divisible by 5: 11 and 10, then 9 to 5,
    // then 4 to 0. The first group is short because 10 comes so soon, and groups leave 6 frames
    // apart.
    const std::map<int, int64_t> expected{{11, 0}, {10, 0}, {9, 6}, {8, 6}, {7, 6}, {6, 6},  {5, 6},
                                          {4, 12}, {3, 12}, {2, 12}, {1, 12}, {0, 12}};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(ShownModels(*keeper), 0);
}

TEST_F(MoneyKeeperTest, APayment_CountsWhenItsBundleLands_AndTheBundleGoes)
{
    const size_t objectsBefore = world.ObjectCount();
    const glm::vec3 payer{8.0f, 1.0f, 2.0f};
    keeper->AddMoneyWithAnimation(40, payer);
    ASSERT_EQ(world.ObjectCount(), objectsBefore + 1);
    // The bundle is made as a child of the pile, after all the models, so it is the last one.
    platform::SceneObject* bundle = keeper->Owner().Children().back();
    ASSERT_NE(bundle->GetComponent<Cash>(), nullptr);
    EXPECT_TRUE(Near(bundle->Position(), payer)) << "made where the payer is";
    EXPECT_EQ(keeper->Money(), 0) << "not yet: it is still in the air";

    // One frame short of the landing the pile must still be empty; the single frame that follows
    // makes the difference.
    Frames(kTweenFrames - 1);
    EXPECT_EQ(keeper->Money(), 0);
    engine.Frame();
    EXPECT_EQ(keeper->Money(), 40) << "landed";
    EXPECT_TRUE(Near(bundle->LocalPosition(), {0.0f, 0.5f, 0.0f})) << "on the receive point";
    // 40 / 25 = 1.6, rounded up to 2.
    EXPECT_EQ(ShownModels(*keeper), 2);
    EXPECT_EQ(wallet->Money(), 0) << "the pile keeps it until the player comes";

    Frames(10); // 0.15 s of shrinking, then destroyed at the end of the frame
    EXPECT_EQ(world.ObjectCount(), objectsBefore);
}

TEST_F(MoneyKeeperTest, PaymentsLandingWhileThePlayerStandsThere_PassStraightToTheWallet)
{
    WalkRightTo(4.5f);
    StopHere();
    keeper->AddMoneyWithAnimation(20, {8.0f, 1.0f, 0.0f});
    // The second bundle leaves while the first is still in the air, so each has to carry its own
    // amount.
    Frames(3);
    keeper->AddMoneyWithAnimation(50, {8.0f, 1.0f, 0.0f});
    Frames(kTweenFrames);
    // 20 + 50. Each landing triggers its own handover, hence two sounds and two pulses.
    EXPECT_EQ(wallet->Money(), 70);
    EXPECT_EQ(keeper->Money(), 0);
    EXPECT_EQ(TakeMoneySounds(), 2) << "one for each payment";
    EXPECT_EQ(PulseFrames(platform::HapticPreset::MediumImpact).size(), 2u);
    Frames(10);
    EXPECT_EQ(ShownModels(*keeper), 0) << "the models shown for a moment went on to the player";

    // Once the player has left, payments stay on the pile.
    WalkLeftTo(2.0f);
    StopHere();
    // Leaving clears the noted player; otherwise the next 10 would go to the wallet from afar.
    EXPECT_EQ(keeper->InteractablePlayer(), nullptr);
    keeper->AddMoneyWithAnimation(10, {8.0f, 1.0f, 0.0f});
    Frames(kTweenFrames);
    EXPECT_EQ(keeper->Money(), 10);
    EXPECT_EQ(wallet->Money(), 70);
}

TEST_F(MoneyKeeperTest, AddingToAFullPile_HoldsAtTheIntRangeTop)
{
    keeper->AddMoney(INT_MAX - 1);
    // The plain sum would pass INT_MAX by 99, so the amount has to be capped instead of wrapping
    // to a negative one.
    keeper->AddMoney(100);
    EXPECT_EQ(keeper->Money(), INT_MAX);
}

TEST_F(MoneyKeeperTest, WithoutAWallet_ThePileKeepsItsMoneyAndSaysSo)
{
    world.Destroy(&wallet->Owner());
    // The destroyed wallet is gone only once a frame has run.
    engine.Frame();
    keeper->AddMoney(30);
    keeper->StartInteract(*player);
    // The wallet is looked for before the pile is emptied, so nothing is lost when there is none.
    EXPECT_EQ(keeper->Money(), 30);
    EXPECT_EQ(TakeMoneySounds(), 0);
    EXPECT_EQ(engine.Captured().Count("MoneyKeeper on 'Pile': no MoneyManager in the scene"), 1u);
}

TEST_F(MoneyKeeperTest, WithoutABundleTemplate_APaymentCountsAtOnce_AndThatIsReportedOnce)
{
    keeper->_prefab = nullptr;
    keeper->AddMoneyWithAnimation(15, {8.0f, 1.0f, 0.0f});
    keeper->AddMoneyWithAnimation(15, {8.0f, 1.0f, 0.0f});
    // No frame runs here: without a bundle to wait for, both payments of 15 count inside the
    // calls.
    EXPECT_EQ(keeper->Money(), 30);
    EXPECT_EQ(engine.Captured().Count("MoneyKeeper on 'Pile': no _prefab set"), 1u);
}

TEST_F(MoneyKeeperTest, SetupCash_ListsTheSwitchedOnModelsLowestFirst_TurnedALittleAboutTheVertical)
{
    platform::SceneObject* pile = world.CreateObject("AuthoredPile");
    // Heights are out of order on purpose. Sorted, 0.0, 0.1, 0.2 and 0.3 belong to Cash1, Cash3,
    // Cash2 and Cash0; Cash4 at 0.4 is switched off and left out.
    const float heights[] = {0.3f, 0.0f, 0.2f, 0.1f, 0.4f};
    for (int i = 0; i < 5; ++i) {
        platform::SceneObject* model = world.CreateObject("Cash" + std::to_string(i), pile);
        model->SetLocalPosition({0.1f * static_cast<float>(i), heights[i], 0.0f});
        model->AddComponent<Cash>();
    }
    pile->FindChild("Cash4")->SetActive(false); // not part of the pile
    auto* authored = pile->AddComponent<MoneyKeeper>();
    authored->SetupCash();

    std::vector<std::string> order;
    for (const auto& model : authored->cashModels) order.push_back(model->Owner().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"Cash1", "Cash3", "Cash2", "Cash0"}));
    // A map keeps its keys sorted, so its first and last entries are the smallest and largest
    // angle seen.
    std::map<int, int> angles;
    // 30 rounds of 4 models give 120 random turns. Repeating the call also replaces each earlier
    // turn instead of adding to it, or the angles would drift out of range.
    for (int round = 0; round < 30; ++round) {
        authored->SetupCash();
        for (const auto& model : authored->cashModels) {
            const glm::quat rotation = model->Owner().LocalRotation();
            const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
            EXPECT_TRUE(Near(up, {0.0f, 1.0f, 0.0f})) << "no tilt";
            // For a turn about y alone, y and w hold the sine and cosine of half the angle, so
            // doubling the arc tangent gives the whole angle.
            const float degrees = glm::degrees(2.0f * std::atan2(rotation.y, rotation.w));
            const int whole = static_cast<int>(std::lround(degrees));
            EXPECT_NEAR(degrees, static_cast<float>(whole), 1e-3f) << "a whole angle";
            ++angles[whole];
        }
    }
    EXPECT_GE(angles.begin()->first, -10);
    EXPECT_LE(angles.rbegin()->first, 9);
    // From -10 to 9 there are 20 possible angles, and more than half of them must turn up.
    EXPECT_GT(angles.size(), 10u) << "spread over the range";
    EXPECT_FALSE(pile->FindChild("Cash4")->GetComponent<Cash>()->Owner().ActiveSelf());
}

} // namespace
} // namespace Game::testing
