// The scene's music: started through the library on the first frame, looping in its group,
// muted with that group, and stopped (its stream back in the pool) when it goes.
#include <gtest/gtest.h>

#include "SfxTest.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/sfx/MusicPlayer.h"

namespace Tovrin::testing {
namespace {

// Sets up one looping entry, "Tune", in the music group. The list is added before the manager is
// created, and each test then makes its own players.
class MusicPlayerTest : public SfxTest {
protected:
    MusicPlayerTest()
    {
        SfxClipSettings music = Entry({shortClip});
        music._advancedSettings = true;
        music._singletone = true;
        music._isLoop = true;
        music._useCustomGroup = true;
        music._customGroup = AudioGroupManager::Constants::MusicGroupID;
        AddList("IdToSfxList", {{"Tune", music}});
        CreateManager();
    }

    MusicPlayer& MakePlayer()
    {
        auto* player = world.CreateObject("Music")->AddComponent<MusicPlayer>();
        // Set after the component is added, which is early enough because the music only starts on
        // the first frame.
        player->_musicId = "Tune";
        return *player;
    }
};

TEST_F(MusicPlayerTest, StartsOnItsFirstFrameAndLoopsInTheMusicGroup)
{
    MusicPlayer& player = MakePlayer();
    EXPECT_EQ(player.Stream(), nullptr);
    Frames(1);
    AudioStream* stream = player.Stream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Group(), Groups().MusicGroup());
    EXPECT_EQ(stream->Clip(), shortClip);
    // A clip that did not loop would have ended by now. The start count below shows that it was
    // not kept going by repeated starts.
    Frames(60); // many times the clip
    EXPECT_TRUE(stream->Source()->IsPlaying());
    EXPECT_EQ(SFXManager::Instance()->StartedCount("Tune"), 1);
}

TEST_F(MusicPlayerTest, MutingTheMusicGroupMutesIt)
{
    MusicPlayer& player = MakePlayer();
    Frames(1);
    AudioContainerExtensions::SetMute(Groups().MusicGroup(), true);
    EXPECT_TRUE(player.Stream()->Source()->mute);
    // Unmuting another group must not lift the mute set on the music group.
    AudioContainerExtensions::SetMute(Groups().DefaultGroup(), false);
    EXPECT_TRUE(player.Stream()->Source()->mute) << "the default group is not the music's";
}

TEST_F(MusicPlayerTest, GoingStopsTheMusicAndGivesItsStreamBack)
{
    MusicPlayer& player = MakePlayer();
    Frames(1);
    // Fetched beforehand, because the player is gone after the frame while its source goes on
    // existing with the pooled stream.
    platform::AudioSource* source = player.Stream()->Source();
    world.Destroy(&player.Owner());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(StreamPool().InactiveItems().size(), 10u);
}

TEST_F(MusicPlayerTest, ASecondPlayerReplacesTheFirstsMusic_WhichThenNoLongerClaimsAStream)
{
    MusicPlayer& first = MakePlayer();
    Frames(1);
    // Both players use the same entry, which is marked _singletone, so starting it again stops the
    // first one's stream.
    MusicPlayer& second = MakePlayer();
    Frames(1);
    EXPECT_EQ(first.Stream(), nullptr) << "its stream was stopped and may now play the second's";
    ASSERT_NE(second.Stream(), nullptr);
    // The first player's cleanup runs while the second may be using the very stream the first once
    // had.
    world.Destroy(&first.Owner());
    Frames(1);
    EXPECT_TRUE(second.Stream()->Source()->IsPlaying()) << "the first does not stop what it no longer plays";
}

} // namespace
} // namespace Tovrin::testing
