// The wallet: the stored amount and its default, adding that holds at the int range's ends,
// whole takes or none, the events' order, and the one registered wallet of a scene.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/economy/MoneyManager.h"
#include "prefs/PrefsStore.h"

namespace Game::testing {
namespace {

// Checks a wallet component on a bare world, with no player or scene content around it. Each test
// gets its own engine, and the constructor puts one wallet in it and attaches a listener to each
// of its four events. The listeners append a word to one shared list, so a single comparison
// covers which events were raised, how often and in what order. Tests that look at several
// operations clear that list in between. Amounts are read both through the wallet and straight
// from the preference store, which shows what was really saved.
class MoneyManagerTest : public ::testing::Test {
protected:
    MoneyManagerTest()
    {
        wallet = world.CreateObject("Wallet")->AddComponent<MoneyManager>();
        wallet->OnMoneyAdd.Add([this] { events.push_back("add"); });
        wallet->OnMoneyTaken.Add([this] { events.push_back("taken"); });
        wallet->OnFailedTakeMoney.Add([this] { events.push_back("failed"); });
        wallet->OnMoneyCountChanged.Add([this] { events.push_back("changed"); });
    }

    platform::PrefsStore& Prefs() { return world.Prefs(); }

    platform::Engine engine{platform::EngineSettings{}};
    // Members are initialised in declaration order, so the engine has to stay above this reference
    // to its world.
    platform::World& world = engine.GetWorld();
    MoneyManager* wallet = nullptr;
    std::vector<std::string> events;
};

TEST_F(MoneyManagerTest, FirstRun_ReadsTheStartAmountUntilTheFirstChangeStoresOne)
{
    EXPECT_EQ(wallet->Money(), 15) << "the constructor's start amount";
    // Nothing is stored yet, so a new start amount shows at once: 15 becomes 40.
    wallet->_startMoney = 40;
    EXPECT_EQ(wallet->Money(), 40);
    EXPECT_FALSE(Prefs().HasKey("Money")) << "reading stores nothing";

    // The first change works from the start amount, 40 + 5 = 45, and stores the result; from then
    // on the store decides.
    wallet->AddMoney(5);
    EXPECT_EQ(Prefs().GetInt("Money"), 45);
    wallet->_startMoney = 1000;
    EXPECT_EQ(wallet->Money(), 45) << "once stored, the start amount no longer counts";
}

TEST_F(MoneyManagerTest, EveryReadGoesToTheStore_AndTheSetterRaisesNothing)
{
    // Written past the wallet on purpose: an amount cached inside the wallet would not show 321.
    Prefs().SetInt("Money", 321);
    EXPECT_EQ(wallet->Money(), 321);
    wallet->SetMoney(7);
    EXPECT_EQ(Prefs().GetInt("Money"), 7);
    EXPECT_TRUE(events.empty());
}

TEST_F(MoneyManagerTest, AddMoney_HoldsAtTheIntRangeEnds_InsteadOfWrapping)
{
    struct Case {
        int start;
        int count;
        int expected;
    };
    // The sums that leave the range stop at its end: INT_MAX - 5 + 10 would pass the top by 5 and
    // gives INT_MAX. The last row has extreme operands, but their sum, -1, fits and must come out
    // exact.
    const Case cases[] = {
        {100, 25, 125},
        {100, -30, 70}, // no checks: a negative count lowers the amount
        {10, -30, -20},
        {INT_MAX - 5, 10, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 5, -10, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MIN, -1},
    };
    for (const Case& c : cases) {
        wallet->SetMoney(c.start);
        // Drops the two entries left by the preceding case, so each row is compared with its own
        // events only.
        events.clear();
        wallet->AddMoney(c.count);
        EXPECT_EQ(wallet->Money(), c.expected) << c.start << " + " << c.count;
        // Both events are expected even where the amount can't move, as with INT_MAX + INT_MAX.
        EXPECT_EQ(events, (std::vector<std::string>{"add", "changed"})) << c.start << " + " << c.count;
    }
}

TEST_F(MoneyManagerTest, TryTakeMoney_TakesTheWholeAmountOrNothing)
{
    wallet->SetMoney(100);
    EXPECT_FALSE(wallet->TryTakeMoney(101));
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_EQ(events, (std::vector<std::string>{"failed"})) << "a refusal changes nothing and says so";

    events.clear();
    EXPECT_TRUE(wallet->TryTakeMoney(40));
    EXPECT_EQ(wallet->Money(), 60);
    EXPECT_EQ(events, (std::vector<std::string>{"taken", "changed"}));

    // The list is not cleared again below, so the final check sees the successful take of 60 and
    // the refused take of 1 in one sequence.
    events.clear();
    EXPECT_TRUE(wallet->TryTakeMoney(60)) << "exactly the whole amount";
    EXPECT_EQ(wallet->Money(), 0);
    // The fallback of -1 tells a stored 0 from a missing key. The difference matters: without the
    // key the wallet would read its start amount again instead of 0.
    EXPECT_EQ(Prefs().GetInt("Money", -1), 0);
    EXPECT_FALSE(wallet->TryTakeMoney(1));
    EXPECT_EQ(events, (std::vector<std::string>{"taken", "changed", "failed"}));
}

TEST_F(MoneyManagerTest, TryTakeMoney_OnAFirstRun_TakesFromTheStartAmount)
{
    // One more than the start amount of 15 is refused, while exactly 15 is taken and leaves a
    // stored 0.
    EXPECT_FALSE(wallet->TryTakeMoney(16));
    EXPECT_FALSE(Prefs().HasKey("Money")) << "a refused take writes nothing";
    EXPECT_TRUE(wallet->TryTakeMoney(15));
    EXPECT_EQ(Prefs().GetInt("Money", -1), 0);
}

TEST_F(MoneyManagerTest, TryTakeMoney_OfANegativeCount_HoldsAtTheTop)
{
    // Taking -10 amounts to adding 10: INT_MAX - 1 + 10 would pass the top by 9, so the amount
    // stops at INT_MAX.
    wallet->SetMoney(INT_MAX - 1);
    EXPECT_TRUE(wallet->TryTakeMoney(-10));
    EXPECT_EQ(wallet->Money(), INT_MAX);
}

TEST_F(MoneyManagerTest, ASecondWallet_DestroysItsObject_AndTheFirstStaysRegistered)
{
    EXPECT_EQ(MoneyManager::Instance(), wallet);
    platform::SceneObject* second = world.CreateObject("SecondWallet");
    // The raw pointer can't be asked once the object is destroyed; the Ref can still report that
    // it is gone.
    const platform::Ref<platform::SceneObject> secondRef = second;
    second->AddComponent<MoneyManager>();
    engine.Frame();
    EXPECT_FALSE(secondRef.IsAlive()) << "the duplicate's object is gone by the end of the frame";
    EXPECT_EQ(MoneyManager::Instance(), wallet);
    EXPECT_FALSE(wallet->Owner().IsPersistent()) << "the wallet lives with its scene";

    world.Destroy(&wallet->Owner());
    engine.Frame();
    EXPECT_EQ(MoneyManager::Instance(), nullptr) << "a destroyed wallet no longer counts";
    // The place left by the destroyed wallet can be taken again, so a later wallet registers
    // instead of being treated as a duplicate.
    MoneyManager* next = world.CreateObject("NextWallet")->AddComponent<MoneyManager>();
    EXPECT_EQ(MoneyManager::Instance(), next);
}

} // namespace
} // namespace Game::testing
