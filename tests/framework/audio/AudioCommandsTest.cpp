// The scenario commands of the audio framework, parsed and run as the game's command list has
// them: counting playing streams, and reading the audio managers' instances.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "AudioFrameworkTest.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/scenario/FrameworkCommands.h"
#include "scenario/Scenario.h"
#include "support/RunScript.h"

namespace Tovrin::testing {
namespace {

// Fills the command list but doesn't boot the managers. A test that needs them calls Boot itself,
// and the one for the instance command relies on their absence.
class AudioCommandsTest : public AudioFrameworkTest {
protected:
    AudioCommandsTest()
    {
        platform::AddCoreCommands(commands);
        AddFrameworkCommands(commands);
    }

    // Gives 0 when the script passes and 1 when an expectation fails, with the reason left in
    // failure.
    int Run(std::string_view text) { return testing_support::RunScript(engine, commands, text, failure); }

    platform::ScenarioCommands commands;
    std::string failure;
};

TEST_F(AudioCommandsTest, ExpectPlayingCountsStreamsThatPlayNow)
{
    Boot();
    EXPECT_EQ(Run("expect playing 0"), 0) << failure;

    const auto sound = Clip("sound", 0.5f);
    AudioStream::Play(sound);
    IAudioStream* paused = AudioStream::Play(sound);
    platform::SceneObject* speaker = world.CreateObject("Speaker");
    // This stream plays through a scene object's own source, so the count of 3 covers both kinds
    // of source.
    AudioStream::Play(sound, {.source = speaker->AddComponent<platform::AudioSource>()});
    EXPECT_EQ(Run("expect playing 3"), 0) << failure;

    AudioContainerExtensions::SetPause(paused, true);
    EXPECT_EQ(Run("expect playing 2"), 0) << "a paused stream does not play; " << failure;
    EXPECT_EQ(Run("expect playing 3"), 1);
    EXPECT_NE(failure.find("actual: 2"), std::string::npos) << failure;

    // The frames outlast the 0.5 s clips that still play. The paused stream is never resumed, and
    // doesn't count either.
    EXPECT_EQ(Run("frames 40\nexpect playing 0"), 0) << failure;
}

TEST_F(AudioCommandsTest, ExpectPlayingWantsOneCountThatIsNotNegative)
{
    // No count, a negative one, a word, and one argument too many. The error comes from parsing,
    // so nothing is run and no managers are needed.
    for (const char* line : {"expect playing", "expect playing -1", "expect playing two", "expect playing 1 2"}) {
        EXPECT_THROW(platform::ParseScenario(line, commands), platform::ScenarioParseError) << line;
    }
}

TEST_F(AudioCommandsTest, InstanceCreatesTheAudioManagersAsGameCodeWould)
{
    // Without Boot no manager exists yet, so each command has to make its own, and each logs this
    // exactly once.
    EXPECT_EQ(Run("instance AudioGroupManager\ninstance AudioSettingsManager\ninstance AudioStreamManager"), 0)
        << failure;
    EXPECT_EQ(Lines("AudioGroupManager wasn't created. Creating hot instance."), 1u);
    EXPECT_EQ(Lines("AudioSettingsManager wasn't created. Creating hot instance."), 1u);
    EXPECT_EQ(Lines("AudioStreamManager wasn't created. Creating hot instance."), 1u);
    EXPECT_EQ(Run("expect exists AudioStreamManager_HOT_INSTANCE\nexpect exists Pool_AudioStreams"), 0) << failure;
}

} // namespace
} // namespace Tovrin::testing
