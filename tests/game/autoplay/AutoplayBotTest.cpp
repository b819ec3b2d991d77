// The bot on the shipped zoo, one chore at a time: each situation is set up through the store, as
// a returning player's game would be, and the bot is then left to play it through input alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Inspector.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/level/ShippedLevelFixture.h"
#include "input/Input.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"

namespace {

using Game::AutoplayBot;
using Game::AutoplaySettings;
using Game::testing::ShippedLevel;

constexpr const char* kAviary = "Level/Zoo/Aviary_1";
constexpr const char* kPage = "GameplayUI/AviaryUpgradePage";

// The store of a returning player whose first-run guidance is done, with `keys` on top.
void Store(ShippedLevel& level, const std::vector<std::pair<std::string, int>>& keys, bool tutorialDone = true)
{
    platform::PrefsStore& prefs = level.engine.Prefs();
    if (tutorialDone) {
        prefs.SetInt("tutorial_reception_compete", 1);
        prefs.SetInt("tutorial_cleaning_compete", 1);
        prefs.SetInt("tutorial_toilet_complete", 1);
    }
    for (const auto& [key, value] : keys) prefs.SetInt(key, value);
}

std::string Member(ShippedLevel& level, const std::string& path, const std::string& componentDotMember)
{
    const platform::SceneObject* object = level.world.Find(path);
    if (!object) return "no object " + path;
    const auto [component, member] = platform::SplitMemberName(componentDotMember);
    return platform::ReadMember(level.world.ComponentTypes(), *object, component, member).Text();
}

// Lets the bot play until `done` holds or `seconds` of game time pass; whether `done` held.
bool PlayUntil(ShippedLevel& level, AutoplayBot& bot, double seconds, const std::function<bool()>& done)
{
    const double end = level.engine.GetTime().GameTime() + seconds;
    while (level.engine.GetTime().GameTime() < end) {
        if (done()) {
            bot.Observe(); // what the last frame did
            return true;
        }
        bot.BeforeFrame();
        level.engine.Frame();
    }
    bot.Observe();
    return done();
}

// Every zone but `unpaid` paid for, and each paid aviary upgrade's animal chosen (the first):
// the bot has only that one to buy.
std::vector<std::pair<std::string, int>> AllPaidBut(const std::string& unpaid)
{
    std::vector<std::pair<std::string, int>> keys;
    for (int i = 1; i <= 5; ++i) keys.emplace_back("BuyingZone_" + std::to_string(i) + "_currentCost", 0);
    for (int i = 1; i <= 7; ++i) keys.emplace_back("UpgradeZone_" + std::to_string(i) + "_currentCost", 0);
    std::erase_if(keys, [&](const auto& key) { return key.first == unpaid + "_currentCost"; });
    // The shipped level's aviaries and their one upgrade each.
    for (const auto& [aviary, upgrade] : {std::pair{"Aviary_1", "UpgradeZone_2"}, std::pair{"Aviary_2", "UpgradeZone_1"}}) {
        if (unpaid == upgrade) continue;
        keys.emplace_back(std::string(aviary) + "_animalIndex", 0);
        keys.emplace_back(std::string(aviary) + "_chosenLevel", 1);
    }
    return keys;
}

TEST(AutoplayBotTest, ServesAWaitingVisitor_IntoTheFreeAviary)
{
    ShippedLevel level;
    Store(level, {});
    ASSERT_TRUE(level.Load());
    // Nobody serves at first: a visitor comes to wait at the desk.
    for (int i = 0; i < 60 * 10 && Member(level, "Level/Reception", "Reception.QueueLength") == "0"; ++i) level.engine.Frame();
    ASSERT_NE(Member(level, "Level/Reception", "Reception.QueueLength"), "0");
    ASSERT_EQ(Member(level, kAviary, "Aviary.State"), "Free");

    AutoplayBot bot(level.engine);
    EXPECT_TRUE(PlayUntil(level, bot, 30, [&] { return Member(level, kAviary, "Aviary.State") == "Occupied"; }));
    EXPECT_NE(Member(level, kAviary, "Aviary.CurrentCustomer"), "none");
}

TEST(AutoplayBotTest, CleansAContaminatedAviary_ObjectByObject)
{
    ShippedLevel level;
    Store(level, {{"Aviary_1_savedState", 2}});
    ASSERT_TRUE(level.Load());
    ASSERT_EQ(Member(level, kAviary, "Aviary.State"), "Contaminated");
    ASSERT_EQ(Member(level, "Level/Zoo/Aviary_1/Trough", "AviaryObject.State"), "Dirty");

    AutoplayBot bot(level.engine);
    EXPECT_TRUE(PlayUntil(level, bot, 60, [&] { return Member(level, kAviary, "Aviary.State") != "Contaminated"; }));
    EXPECT_EQ(Member(level, "Level/Zoo/Aviary_1/Trough", "AviaryObject.State"), "Clean");
    EXPECT_EQ(Member(level, "Level/Zoo/Aviary_1/Pond", "AviaryObject.State"), "Clean");
}

TEST(AutoplayBotTest, CarriesPaperFromTheShelf_ToAToiletThatNeedsIt)
{
    ShippedLevel level;
    // Every zone paid but the porter's, who would carry the paper himself.
    std::vector<std::pair<std::string, int>> keys = AllPaidBut("BuyingZone_5");
    keys.emplace_back("Toilet_2_currentUsage", 3);
    Store(level, keys);
    ASSERT_TRUE(level.Load());
    const std::string toilet = "Level/Zoo/Toilets/Toilet_2";
    ASSERT_EQ(Member(level, toilet, "Toilet.State"), "NeedPaper");

    AutoplayBot bot(level.engine);
    bool carried = false;
    EXPECT_TRUE(PlayUntil(level, bot, 60, [&] {
        carried = carried || Member(level, "Player", "Inventory.Count") != "0";
        return Member(level, toilet, "Toilet.State") == "Free";
    }));
    EXPECT_TRUE(carried) << "the paper came from the shelf, carried";
}

TEST(AutoplayBotTest, BuysTheCheapestAffordableZone_AndRecordsItsPurchase)
{
    ShippedLevel level;
    // 120 coins: the bench (30) and the enclosure (100) are both affordable, not together.
    Store(level, {{"Money", 120}});
    ASSERT_TRUE(level.Load());

    AutoplayBot bot(level.engine);
    ASSERT_TRUE(PlayUntil(level, bot, 30, [&] { return !bot.Purchases().empty(); }));
    const Game::AutoplayPurchase& first = bot.Purchases().front();
    EXPECT_EQ(first.zone, "Level/Zones/BuyingZone_2");
    EXPECT_EQ(first.price, 30);
    EXPECT_GT(first.gameSeconds, 0.0);
    EXPECT_LE(first.gameSeconds, level.engine.GetTime().GameTime());
    EXPECT_EQ(Member(level, "Level/Zones/BuyingZone_2", "TackingMoneyZone.AllMoneyTaken"), "true");
    EXPECT_EQ(Member(level, "Level/Zones/BuyingZone_1", "TackingMoneyZone.CurrentCost"), "100") << "not started unaffordable";
}

// The wallet (150) can't pay the cleaner's zone (200) until the desk's pile (135) is collected:
// the bot starts paying only once it can pay it all.
TEST(AutoplayBotTest, StartsPayingAZoneOnlyOnceTheWalletCoversIt)
{
    ShippedLevel level;
    std::vector<std::pair<std::string, int>> keys = AllPaidBut("BuyingZone_4");
    keys.emplace_back("Money", 150);
    Store(level, keys);
    ASSERT_TRUE(level.Load());
    const std::string zone = "Level/Zones/BuyingZone_4";

    AutoplayBot bot(level.engine);
    int walletBeforeFirstPortion = -1;
    std::string wallet = Member(level, "Level/Wallet", "MoneyManager.Money");
    ASSERT_TRUE(PlayUntil(level, bot, 60, [&] {
        if (walletBeforeFirstPortion < 0 && Member(level, zone, "TackingMoneyZone.CurrentCost") != "200") {
            walletBeforeFirstPortion = std::stoi(wallet);
        }
        wallet = Member(level, "Level/Wallet", "MoneyManager.Money");
        return bot.AllZonesBought();
    }));
    EXPECT_GE(walletBeforeFirstPortion, 200);
    ASSERT_EQ(bot.Purchases().size(), 1u);
    EXPECT_EQ(bot.Purchases().front().zone, zone);
    EXPECT_EQ(bot.Purchases().front().price, 200);
}

TEST(AutoplayBotTest, OnTheUpgradePage_ChoosesTheCardWithTheMostStars)
{
    ShippedLevel level;
    std::vector<std::pair<std::string, int>> keys = AllPaidBut("UpgradeZone_2");
    keys.emplace_back("Money", 300);
    Store(level, keys);
    ASSERT_TRUE(level.Load());
    const int starsBefore = std::stoi(Member(level, "Level/Zoo", "ZooInfo.Stars"));

    AutoplayBot bot(level.engine);
    bool pageSeen = false;
    ASSERT_TRUE(PlayUntil(level, bot, 60, [&] {
        pageSeen = pageSeen || level.world.Find(kPage)->ActiveInHierarchy();
        return pageSeen && !level.world.Find(kPage)->ActiveInHierarchy();
    }));
    // The elephants' card shows +8, the giraffes' +3.
    EXPECT_EQ(level.engine.Prefs().GetInt("Aviary_1_animalIndex"), 1);
    EXPECT_EQ(std::stoi(Member(level, "Level/Zoo", "ZooInfo.Stars")), starsBefore + 8);
    EXPECT_TRUE(bot.AllZonesBought());
}

TEST(AutoplayBotTest, FollowsTheTutorialOnAFreshStore_ToItsThreeKeys)
{
    ShippedLevel level;
    Store(level, {}, false);
    ASSERT_TRUE(level.Load());

    AutoplayBot bot(level.engine);
    platform::PrefsStore& prefs = level.engine.Prefs();
    EXPECT_TRUE(PlayUntil(level, bot, 300, [&] {
        return prefs.GetInt("tutorial_reception_compete") == 1 && prefs.GetInt("tutorial_cleaning_compete") == 1 &&
               prefs.GetInt("tutorial_toilet_complete") == 1;
    }));
    EXPECT_TRUE(bot.StuckEvents().empty()) << bot.StuckEvents().front().why;
}

// The first camera shot of a fresh store holds the keeper for 4 s: with a stuck limit of 2 s that
// is a stuck minute, told with where the keeper stood, what it was after, and why.
TEST(AutoplayBotTest, NoProgressForTheStuckTime_IsRecordedWithWhereAndWhy_AndLogged)
{
    ShippedLevel level;
    Store(level, {}, false);
    platform::CapturingSink log;
    level.engine.GetLog().AddSink(&log);
    ASSERT_TRUE(level.Load());
    const glm::vec3 spawn = level.world.Find("Level/Points/PlayerSpawn")->Position();

    AutoplaySettings settings;
    settings.stuckSeconds = 2.0;
    AutoplayBot bot(level.engine, settings);
    ASSERT_TRUE(PlayUntil(level, bot, 3, [&] { return !bot.StuckEvents().empty(); }));
    const Game::AutoplayStuck& stuck = bot.StuckEvents().front();
    EXPECT_NEAR(stuck.gameSeconds, 2.0, 0.1);
    EXPECT_NEAR(stuck.keeper.x, spawn.x, 0.05);
    EXPECT_NEAR(stuck.keeper.z, spawn.z, 0.05);
    EXPECT_EQ(stuck.target, "Level/Reception/ServeZone") << "the arrow's spot";
    EXPECT_NE(stuck.why.find("serving"), std::string::npos) << stuck.why;
    const std::string wallet = "the wallet holds " + Member(level, "Level/Wallet", "MoneyManager.Money");
    EXPECT_NE(stuck.why.find(wallet), std::string::npos) << stuck.why;
    EXPECT_TRUE(log.Contains("autoplay: stuck")) << "logged";
    level.engine.GetLog().RemoveSink(&log);
}

// The bot acts through input only: the same input, replayed on a second zoo without the bot,
// gives the same zoo. A bot that moved the keeper or wrote a member would leave them apart.
TEST(AutoplayBotTest, ItsEffectsComeThroughInputAlone)
{
    struct FrameInput {
        glm::vec2 axes;
        bool tap = false;
        glm::vec2 at{0.0f};
    };
    // One engine at a time: the framework's services are the process's.
    const auto state = [](ShippedLevel& level) {
        std::vector<std::string> values = {Member(level, "Level/Wallet", "MoneyManager.Money"),
                                           Member(level, "Level/Zoo", "ZooInfo.Stars")};
        for (int i = 1; i <= 5; ++i) {
            values.push_back(Member(level, "Level/Zones/BuyingZone_" + std::to_string(i), "TackingMoneyZone.CurrentCost"));
        }
        return values;
    };
    std::vector<FrameInput> inputs;
    std::vector<std::string> playedState;
    glm::vec3 playedKeeper{0.0f};
    {
        ShippedLevel played;
        Store(played, {{"Money", 400}});
        ASSERT_TRUE(played.Load());
        AutoplayBot bot(played.engine);
        for (int frame = 0; frame < 60 * 40; ++frame) {
            bot.BeforeFrame();
            played.engine.Frame();
            const platform::Input& input = played.engine.GetInput();
            inputs.push_back({input.Axes(), input.Pointer().down, input.Pointer().pressPosition});
        }
        ASSERT_GE(bot.Purchases().size(), 2u) << "the bot did something to compare";
        playedState = state(played);
        playedKeeper = played.world.Find("Player")->Position();
    }

    ShippedLevel replayed;
    Store(replayed, {{"Money", 400}});
    ASSERT_TRUE(replayed.Load());
    for (const FrameInput& input : inputs) {
        replayed.engine.GetInput().SetAxes(input.axes.x, input.axes.y);
        if (input.tap) {
            replayed.engine.GetInput().PressPointer(input.at);
            replayed.engine.GetInput().ReleasePointer();
        }
        replayed.engine.Frame();
    }
    EXPECT_EQ(state(replayed), playedState);
    // The axes read back are clamped once more on replay, which may move the last bit.
    const glm::vec3 keeper = replayed.world.Find("Player")->Position();
    EXPECT_NEAR(keeper.x, playedKeeper.x, 1e-3);
    EXPECT_NEAR(keeper.z, playedKeeper.z, 1e-3);
}

} // namespace
