// `money keeper PATH add N`: more cash on a pile, which the player collects by walking onto it;
// a path without a keeper fails the check, and a word that is no count fails the script.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../player/WalkingPlayerFixture.h"
#include "game/economy/MoneyKeeper.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/SeparateTrigger.h"
#include "game/scenario/MoneyCommands.h"
#include "game/scenario/PlayerCommands.h"
#include "scenario/Scenario.h"
#include "support/RunScript.h"

namespace Game::testing {
namespace {

// Runs `money keeper` script lines against a small world and checks the pile, the stored balance
// and the reported error. The constructor registers the commands before any script is read, then
// builds a wallet, a pile tied to a trigger volume, and a bare object, and steps one frame. Tests
// go through Run, which tells a failed check (returns 1) from a script that does not parse
// (throws).
class MoneyCommandsTest : public WalkingPlayerTest {
protected:
    MoneyCommandsTest()
    {
        platform::AddCoreCommands(commands);
        AddPlayerCommands(commands);
        AddMoneyCommands(commands);
        world.CreateObject("Wallet")->AddComponent<MoneyManager>();
        SeparateTrigger* volume = Volume<SeparateTrigger>("PileVolume", {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        keeper = CreateConfigured<MoneyKeeper>("Pile", {5.0f, 0.0f, 0.0f}, [&](MoneyKeeper& pile) { pile.TriggerZone = volume; });
        world.CreateObject("Lamp");
        engine.Frame();
    }

    // Returns 0 when the script passes; after a failed check, `failure` holds the text the tests
    // search.
    int Run(std::string_view text) { return testing_support::RunScript(engine, commands, text, failure); }

    platform::ScenarioCommands commands;
    std::string failure;
    MoneyKeeper* keeper = nullptr;
};

TEST_F(MoneyCommandsTest, AddedCash_LiesOnThePile_UntilThePlayerWalksOntoIt)
{
    // Adds accumulate, 40 + 2 = 42, and the Money key stays absent until the pile is collected.
    EXPECT_EQ(Run("money keeper Pile add 40\nmoney keeper Pile add 2\nexpect prefs missing Money\n"), 0) << failure;
    EXPECT_EQ(keeper->Money(), 42);
    // The whole pile moves at once: 15 + 42 = 57, leaving 0 behind.
    EXPECT_EQ(Run("walk PileVolume\nexpect prefs int Money == 57\n"), 0) << failure; // 15 to start with
    EXPECT_EQ(keeper->Money(), 0);
}

TEST_F(MoneyCommandsTest, APathWithoutAKeeper_FailsTheCheck)
{
    // Lamp exists but has no keeper, while Nowhere does not exist at all; both parse and fail only
    // when run.
    EXPECT_EQ(Run("money keeper Lamp add 5\n"), 1);
    EXPECT_NE(failure.find("no MoneyKeeper on 'Lamp'"), std::string::npos) << failure;
    EXPECT_EQ(Run("money keeper Nowhere add 5\n"), 1);
    EXPECT_NE(failure.find("no object 'Nowhere'"), std::string::npos) << failure;
}

TEST_F(MoneyCommandsTest, AWrongWordOrCount_IsABadScript_AndNothingRuns)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // 2147483648 is one past the largest 32-bit signed int, so it must be refused, not wrapped.
    const Case cases[] = {
        {"money keeper Pile take 5", "expected 'add'"},
        {"money keeper Pile add -5", "a pile takes 0 or more"},
        {"money keeper Pile add five", "five"},
        {"money keeper Pile add 2147483648", "2147483648"},
        {"money keeper Pile add", "usage: money keeper PATH add N"},
    };
    for (const Case& c : cases) {
        try {
            Run(std::string("money keeper Pile add 1\n") + c.line + "\n");
            ADD_FAILURE() << c.line << ": parsed";
        } catch (const platform::ScenarioParseError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("line 2"), std::string::npos) << message;
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
        }
    }
    EXPECT_EQ(keeper->Money(), 0) << "a bad script runs no line";
}

} // namespace
} // namespace Game::testing
