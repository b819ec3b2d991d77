// Groups and their manager: the standard groups, groups made on request, stream look-ups in a
// group and across groups, and the container operations on groups, streams and the master tier.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioFrameworkTest.h"
#include "framework/audio/AudioContainerExtensions.h"

namespace Tovrin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

// Boots the managers in the constructor, so the Music and Default groups exist before each test
// body. The base class fails a test that logged any error, even if its own checks pass.
class AudioGroupTest : public AudioFrameworkTest {
protected:
    AudioGroupTest() { Boot(); }

    // A long sound, so it is still a member when looked up.
    IAudioStream* PlayIn(IAudioGroup* group, std::string id, std::shared_ptr<platform::AudioClip> sound)
    {
        return AudioStream::Play(std::move(sound), {.group = group, .id = std::move(id)});
    }

    // The names are look-up keys as well: the tests search by the clip's pointer and by "Roar" or
    // "Chirp".
    std::shared_ptr<platform::AudioClip> roar = Clip("Roar", 1.0f);
    std::shared_ptr<platform::AudioClip> chirp = Clip("Chirp", 1.0f);
};

// --- Groups ----------------------------------------------------------------------------------

TEST_F(AudioGroupTest, InitMakesMusicFirstAndDefaultSecond)
{
    auto& manager = dynamic_cast<AudioGroupManager&>(Groups());
    // The order is part of the contract: searches across groups answer in it, so Music comes
    // before Default there.
    ASSERT_THAT(manager.AllGroups(), ElementsAre(manager.MusicGroup(), manager.DefaultGroup()));
    EXPECT_EQ(manager.MusicGroup()->ID(), "Music");
    EXPECT_EQ(manager.DefaultGroup()->ID(), "Default");
    EXPECT_EQ(manager.GetGroup(AudioGroupManager::Constants::MusicGroupID), manager.MusicGroup());
    EXPECT_EQ(manager.GetGroup(AudioGroupManager::Constants::DefaultGroupID), manager.DefaultGroup());
}

TEST_F(AudioGroupTest, GetGroupMakesAMissingGroupAtTheDefaultsOnceAndComparesIdsExactly)
{
    auto& manager = dynamic_cast<AudioGroupManager&>(Groups());
    IAudioGroup* ambience = manager.GetGroup("Ambience");
    ASSERT_NE(ambience, nullptr);
    EXPECT_EQ(ambience->ID(), "Ambience");
    EXPECT_FLOAT_EQ(ambience->Settings().Volume(), 1.0f);
    EXPECT_FLOAT_EQ(ambience->Settings().Pitch(), 1.0f);
    EXPECT_FALSE(ambience->Settings().Mute());
    EXPECT_FALSE(ambience->Settings().Pause());
    EXPECT_EQ(manager.GetGroup("Ambience"), ambience);

    IAudioGroup* lower = manager.GetGroup("music");
    EXPECT_NE(lower, manager.MusicGroup());
    // Music, Default, Ambience and music. The second request for Ambience added nothing, and the
    // lower-case id made a group of its own.
    EXPECT_EQ(manager.AllGroups().size(), 4u);
}

TEST_F(AudioGroupTest, GetGroupWithNoIdReturnsNoneAndMakesNothing)
{
    auto& manager = dynamic_cast<AudioGroupManager&>(Groups());
    EXPECT_EQ(manager.GetGroup(""), nullptr);
    // Still just Music and Default: an empty id doesn't become a group.
    EXPECT_EQ(manager.AllGroups().size(), 2u);
}

TEST_F(AudioGroupTest, MembershipFollowsJoiningOrderAndRemoveTakesTheFirstOccurrence)
{
    // Made directly and not through the manager, to test the member list alone. A stream may be in
    // it twice: a, b, a becomes b, a and then b, and a third removal of a finds nothing and
    // returns false.
    AudioGroup group("Loose");
    IAudioStream* a = AudioStream::Play(roar);
    IAudioStream* b = AudioStream::Play(chirp);
    group.Add(a);
    group.Add(b);
    group.Add(a);
    EXPECT_THAT(group.Streams(), ElementsAre(a, b, a));
    EXPECT_TRUE(group.Remove(a));
    EXPECT_THAT(group.Streams(), ElementsAre(b, a));
    EXPECT_TRUE(group.Remove(a));
    EXPECT_FALSE(group.Remove(a));
    EXPECT_THAT(group.Streams(), ElementsAre(b));
}

// --- Look-ups --------------------------------------------------------------------------------

TEST_F(AudioGroupTest, AGroupFindsItsMembersByIdAndByClipInJoiningOrder)
{
    IAudioGroup* zoo = Groups().GetGroup("Zoo");
    IAudioStream* lion = PlayIn(zoo, "Animal", roar);
    IAudioStream* bird = PlayIn(zoo, "Bird", chirp);
    IAudioStream* tiger = PlayIn(zoo, "Animal", roar);
    // Same id and same clip as the lion and the tiger, so a look-up that strayed outside zoo would
    // show up in the lists below.
    PlayIn(Groups().DefaultGroup(), "Animal", roar); // another group's

    EXPECT_EQ(zoo->GetStream("Animal"), lion);
    EXPECT_EQ(zoo->GetStream("Bird"), bird);
    EXPECT_EQ(zoo->GetStream("Fish"), nullptr);
    EXPECT_EQ(zoo->GetStreamByClip(roar.get()), lion);
    EXPECT_EQ(zoo->GetStreamByClip("Chirp"), bird);
    EXPECT_THAT(zoo->GetStreams("Animal"), Optional(ElementsAre(lion, tiger)));
    EXPECT_THAT(zoo->GetStreamsByClip(roar.get()), Optional(ElementsAre(lion, tiger)));
    EXPECT_THAT(zoo->GetStreamsByClip("Roar"), Optional(ElementsAre(lion, tiger)));
    // A usable id without a match gives an empty list. That differs from no list at all, which is
    // the answer to an empty id or a null clip.
    EXPECT_THAT(zoo->GetStreams("Fish"), Optional(IsEmpty()));
    const auto other = Clip("Other");
    EXPECT_EQ(zoo->GetStreamByClip(other.get()), nullptr);
}

TEST_F(AudioGroupTest, NoneFindsNothing_AGroupsListsAreNoneButTheManagersAreEmpty)
{
    IAudioGroup* zoo = Groups().GetGroup("Zoo");
    // These two streams are here to be missed: if an empty id or a null clip were compared like
    // any other key, it would match one of them.
    PlayIn(zoo, "", roar); // a stream without id
    AudioStream::Play(nullptr, {.group = zoo}); // and one without clip

    EXPECT_EQ(zoo->GetStream(""), nullptr);
    // The cast picks the overload that takes a clip over the one that takes its name.
    EXPECT_EQ(zoo->GetStreamByClip(static_cast<const platform::AudioClip*>(nullptr)), nullptr);
    EXPECT_EQ(zoo->GetStreamByClip(""), nullptr);
    EXPECT_EQ(zoo->GetStreams(""), std::nullopt);
    EXPECT_EQ(zoo->GetStreamsByClip(static_cast<const platform::AudioClip*>(nullptr)), std::nullopt);
    EXPECT_EQ(zoo->GetStreamsByClip(""), std::nullopt);

    IAudioGroupManager& manager = Groups();
    EXPECT_EQ(manager.GetStream(""), nullptr);
    EXPECT_EQ(manager.GetStreamByClip(""), nullptr);
    EXPECT_THAT(manager.GetStreams(""), IsEmpty());
    EXPECT_THAT(manager.GetStreamsByClip(static_cast<const platform::AudioClip*>(nullptr)), IsEmpty());
    EXPECT_THAT(manager.GetStreamsByClip(""), IsEmpty());
}

TEST_F(AudioGroupTest, AcrossGroupsTheGroupMadeEarlierAnswersFirst)
{
    IAudioGroupManager& manager = Groups();
    // Played into Default first and Music second, against the order of the groups. The results
    // below come as Music, Default, Later, so they follow when the groups were made and not when
    // the streams started.
    IAudioStream* inDefault = PlayIn(manager.DefaultGroup(), "Theme", roar);
    IAudioStream* inMusic = PlayIn(manager.MusicGroup(), "Theme", roar);
    IAudioStream* inLater = PlayIn(manager.GetGroup("Later"), "Theme", roar);

    EXPECT_EQ(manager.GetStream("Theme"), inMusic) << "Music was made before Default";
    EXPECT_EQ(manager.GetStreamByClip(roar.get()), inMusic);
    EXPECT_EQ(manager.GetStreamByClip("Roar"), inMusic);
    EXPECT_THAT(manager.GetStreams("Theme"), ElementsAre(inMusic, inDefault, inLater));
    EXPECT_THAT(manager.GetStreamsByClip(roar.get()), ElementsAre(inMusic, inDefault, inLater));
    EXPECT_THAT(manager.GetStreamsByClip("Roar"), ElementsAre(inMusic, inDefault, inLater));
    EXPECT_EQ(manager.GetStream("Nothing"), nullptr);
}

// --- Container operations --------------------------------------------------------------------

TEST_F(AudioGroupTest, ContainerOperationsChangeTheLayerAndReturnTheContainerForChaining)
{
    IAudioGroup* music = Groups().MusicGroup();
    using namespace AudioContainerExtensions;
    // Reads from the inside out: volume, mute, pause, pitch. Each call returns the container it
    // was given, and the next one works on that.
    EXPECT_EQ(SetPitch(SetPause(SetMute(SetVolume(music, 0.4f), true), true), 2.0f), music);
    EXPECT_FLOAT_EQ(music->Settings().Volume(), 0.4f);
    EXPECT_TRUE(music->Settings().Mute());
    EXPECT_TRUE(music->Settings().Pause());
    EXPECT_FLOAT_EQ(music->Settings().Pitch(), 2.0f);

    IAudioSettingsManager* master = AudioSettingsManager::Instance();
    // The container comes back even when the value was out of range: 3.0 is stored as 1.0.
    EXPECT_EQ(SetVolume(master, 3.0f), master);
    EXPECT_FLOAT_EQ(Master().Volume(), 1.0f) << "clamped as by the layer";
    IAudioStream* stream = AudioStream::Play(roar);
    EXPECT_EQ(SetVolume(stream, 0.25f), stream);
    // The master stands at 1 after the clamp, and the stream wasn't played into Music, whose 0.4
    // and mute must not reach it. The source therefore shows the stream's own 0.25.
    EXPECT_FLOAT_EQ(SourceOf(stream).volume, 0.25f);
}

TEST_F(AudioGroupTest, TweenOperationsHandTheTweenToTheCallback_StopOperationsEndIt)
{
    IAudioGroup* music = Groups().MusicGroup();
    using namespace AudioContainerExtensions;
    int completed = 0;
    // The callback receives the tween, so the caller can hook into its end. The counter is
    // captured by reference and has to outlive the tween.
    EXPECT_EQ(TweenVolume(music, 0.0f, 0.5f, [&](platform::Tween& tween) { tween.OnComplete([&] { ++completed; }); }),
              music);
    EXPECT_EQ(TweenPitch(music, 2.0f, 0.5f), music);
    Frames(10);
    EXPECT_EQ(StopPitchTween(music), music);
    // Read after the stop, while the volume tween goes on. The 25 further frames bring the total
    // to 35, enough for the 0.5 s volume tween to finish, and a pitch tween that was still alive
    // would have moved this value.
    const float pitch = music->Settings().Pitch();
    Frames(25);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(music->Settings().Volume(), 0.0f);
    EXPECT_FLOAT_EQ(music->Settings().Pitch(), pitch);

    // Now the volume tween is stopped partway. It has to stay at the value it had reached, neither
    // jumping to the target of 1 nor going back to 0.
    TweenVolume(music, 1.0f, 0.5f);
    Frames(5);
    EXPECT_EQ(StopVolumeTween(music), music);
    const float volume = music->Settings().Volume();
    Frames(5);
    EXPECT_FLOAT_EQ(music->Settings().Volume(), volume);
}

TEST_F(AudioGroupTest, ContainerOperationsOnNoneWarnAndReturnNone)
{
    // A typed null, as a bare nullptr wouldn't say which kind of container is meant. The stream
    // case below needs its cast for the same reason.
    IAudioGroup* none = nullptr;
    using namespace AudioContainerExtensions;
    int tweened = 0;
    EXPECT_EQ(SetVolume(none, 0.5f), nullptr);
    EXPECT_EQ(SetPitch(none, 0.5f), nullptr);
    EXPECT_EQ(SetMute(none, true), nullptr);
    EXPECT_EQ(SetPause(none, true), nullptr);
    EXPECT_EQ(TweenVolume(none, 0.5f, 1.0f, [&](platform::Tween&) { ++tweened; }), nullptr);
    EXPECT_EQ(StopVolumeTween(none), nullptr);
    EXPECT_EQ(TweenPitch(none, 0.5f, 1.0f, [&](platform::Tween&) { ++tweened; }), nullptr);
    EXPECT_EQ(StopPitchTween(none), nullptr);
    EXPECT_EQ(SetVolume(static_cast<IAudioStream*>(nullptr), 0.5f), nullptr);
    EXPECT_EQ(Lines("Container not found."), 9u);
    // Nine calls, one warning each. Equal totals here and above mean that nothing else warned, the
    // boot included.
    EXPECT_EQ(Warnings(), 9u);
    // With no container there is no tween to hand over, so neither callback may run.
    EXPECT_EQ(tweened, 0);
}

} // namespace
} // namespace Tovrin::testing
