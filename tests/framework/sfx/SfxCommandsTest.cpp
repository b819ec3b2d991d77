// The sound-effect scenario commands, parsed and run as the game's command list has them:
// playing an id, and checking which ids have been started, without creating a manager.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "SfxTest.h"
#include "framework/scenario/FrameworkCommands.h"
#include "scenario/Scenario.h"
#include "support/RunScript.h"

namespace Tovrin::testing {
namespace {

// Runs short scenario texts against an engine with the audio managers booted. The constructor
// fills one command table with the core and the framework commands, and Run parses a text with it
// and executes it. Run gives 0 when every line holds and 1 when a check fails, with the reason
// left in the failure text. Runs within a test share the engine, so sounds started by one are seen
// by the next.
class SfxCommandsTest : public SfxTest {
protected:
    SfxCommandsTest()
    {
        platform::AddCoreCommands(commands);
        AddFrameworkCommands(commands);
    }

    int Run(std::string_view text) { return testing_support::RunScript(engine, commands, text, failure); }

    platform::ScenarioCommands commands;
    std::string failure;
};

TEST_F(SfxCommandsTest, ExpectSoundHoldsOnceTheIdHasBeenStarted_NosoundUntilThen)
{
    AddList("IdToSfxList", {{"TakeMoney", Entry({shortClip})}});
    CreateManager();
    EXPECT_EQ(Run("expect nosound TakeMoney"), 0) << failure;
    EXPECT_EQ(Run("expect sound TakeMoney"), 1);
    EXPECT_NE(failure.find("actual: not started"), std::string::npos) << failure;

    EXPECT_EQ(Run("sfx play TakeMoney\nexpect sound TakeMoney\nexpect playing 1"), 0) << failure;
    EXPECT_EQ(Run("expect nosound TakeMoney"), 1);
    EXPECT_NE(failure.find("actual: started 1 times"), std::string::npos) << failure;
    // Ten frames outlast the 0.1-second clip, so nothing plays any more, yet the record of the
    // start remains.
    EXPECT_EQ(Run("frames 10\nexpect sound TakeMoney\nexpect playing 0"), 0) << "since the start, not now; " << failure;
}

TEST_F(SfxCommandsTest, AnIdWithoutEntryIsNeverASoundStarted)
{
    CreateManager();
    EXPECT_EQ(Run("sfx play Unknown\nexpect nosound Unknown"), 0) << failure;
}

TEST_F(SfxCommandsTest, TheChecksReadTheSlotWithoutCreatingAManager_SfxPlayCreatesOneAsGameCodeWould)
{
    EXPECT_EQ(Run("expect nosound TakeMoney"), 0) << failure;
    // Without a manager both checks still give an answer: "nosound" holds, and "sound" fails with
    // a reason of its own.
    EXPECT_EQ(Run("expect sound TakeMoney"), 1);
    EXPECT_NE(failure.find("actual: no SFXManager"), std::string::npos) << failure;
    EXPECT_EQ(SFXManager::Peek(), nullptr);
    EXPECT_EQ(Lines("SFXManager wasn't created"), 0u);

    EXPECT_EQ(Run("sfx play TakeMoney\nexpect exists SFXManager_HOT_INSTANCE"), 0) << failure;
    EXPECT_EQ(Lines("SFXManager wasn't created. Creating hot instance."), 1u);
}

TEST_F(SfxCommandsTest, InstanceReadsTheSoundEffectManagerToo)
{
    EXPECT_EQ(Run("instance SFXManager\nexpect exists SFXManager_HOT_INSTANCE"), 0) << failure;
}

TEST_F(SfxCommandsTest, EachCommandWantsOneId)
{
    // A missing id and a surplus one are both refused while parsing, before any command runs.
    for (const char* line : {"sfx play", "expect sound", "expect nosound", "expect sound A B", "sfx play A B"}) {
        EXPECT_THROW(platform::ParseScenario(line, commands), platform::ScenarioParseError) << line;
    }
}

} // namespace
} // namespace Tovrin::testing
