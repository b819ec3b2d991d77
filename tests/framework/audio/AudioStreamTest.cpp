// Streams as the game plays them: the pool behind them, the three-layer combination, pausing,
// completion and its order, builders that are discarded, and streams on sources of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioFrameworkTest.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/pooling/PoolableElement.h"

namespace Tovrin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Flag = OverrideAudioSettingsFlag;

class AudioStreamTest : public AudioFrameworkTest {
protected:
    // The members below are set up before this body runs, and the base class before them. Each
    // test therefore starts with the managers running and the pool filled.
    AudioStreamTest() { Boot(); }

    // The pool lists scene objects, not streams, so the stream is looked up by the address of the
    // object that carries it.
    bool Idle(IAudioStream* stream)
    {
        const auto& idle = StreamPool().InactiveItems();
        return std::find(idle.begin(), idle.end(), &Stream(stream).Owner()) != idle.end();
    }
    // Frames run until the stream completes; `limit` if it has not by then.
    int FramesUntilComplete(IAudioStream* stream, int limit = 600)
    {
        // The callback is added behind those the stream already has and runs after them. Frames
        // are counted from 1, so 7 means that the seventh frame completed the stream. A result
        // equal to the limit does not tell a late completion from none.
        bool done = false;
        AudioStreamExtensions::SetOnComplete(stream, [&done] { done = true; });
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame();
            if (done) return frame;
        }
        return limit;
    }

    // At 60 frames to the second, 0.1 s lasts 6 frames and 1 s lasts 60. The frame counts in the
    // tests follow from these two lengths.
    std::shared_ptr<platform::AudioClip> clip = Clip("clip", 0.1f);
    std::shared_ptr<platform::AudioClip> longClip = Clip("long", 1.0f);
};

// --- The pool --------------------------------------------------------------------------------

TEST_F(AudioStreamTest, TenIdleStreamsArePreparedAndKeptAcrossSceneLoads)
{
    Pooling::Pool& pool = StreamPool();
    ASSERT_EQ(pool.AllItems().size(), 10u);
    EXPECT_EQ(pool.InactiveItems().size(), 10u);
    // Copies are numbered from 0 in the order they were made, so the list must keep that order.
    // Idle copies are switched off but already carry their stream.
    for (size_t i = 0; i < pool.AllItems().size(); ++i) {
        const platform::SceneObject& copy = *pool.AllItems()[i];
        EXPECT_EQ(copy.Name(), "Pooled_AudioStream_Prefab_" + std::to_string(i));
        EXPECT_FALSE(copy.ActiveSelf());
        EXPECT_NE(copy.GetComponent<AudioStream>(), nullptr);
    }
    world.RegisterScene("Other", [](platform::SceneBuild&) {});
    // Loading another scene must leave both the prefab and the pool in the world; losing the
    // prefab would leave the pool nothing to copy when it has to grow.
    world.LoadScene("Other");
    EXPECT_NE(world.Find("AudioStream_Prefab"), nullptr);
    EXPECT_EQ(world.Find("Pool_AudioStreams"), &StreamPool().Owner());
    EXPECT_EQ(StreamPool().AllItems().size(), 10u);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(AudioStreamTest, APlayTakesAnIdleStreamAndMakesNoObject)
{
    // Counted just before the play. An equal count afterwards means that an idle object was
    // switched on and none was made.
    const size_t objects = world.ObjectCount();
    IAudioStream* stream = AudioStream::Play(clip);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_TRUE(Stream(stream).Owner().ActiveSelf());
    EXPECT_FALSE(Idle(stream));
    EXPECT_EQ(stream->Source()->clip, clip);
}

TEST_F(AudioStreamTest, WhenAllTenPlayTheEleventhSoundAddsACopyAndThePoolNeverShrinks)
{
    // The long clip keeps all ten streams busy, so the idle list is empty when the next sound asks
    // for one.
    for (int i = 0; i < 10; ++i) AudioStream::Play(longClip);
    EXPECT_THAT(StreamPool().InactiveItems(), IsEmpty());
    IAudioStream* eleventh = AudioStream::Play(longClip);
    ASSERT_EQ(StreamPool().AllItems().size(), 11u);
    // Numbering goes on from the prepared copies, which end at 9.
    EXPECT_EQ(Stream(eleventh).Owner().Name(), "Pooled_AudioStream_Prefab_10");
    EXPECT_TRUE(SourceOf(eleventh).IsPlaying());

    // Ten frames more than the 60 of the clip, which leaves room for the frame that notices the
    // end. The added copy then stays in the pool as an eleventh idle stream.
    Frames(70);
    EXPECT_EQ(StreamPool().AllItems().size(), 11u);
    EXPECT_EQ(StreamPool().InactiveItems().size(), 11u) << "every stream went back when its sound ended";
}

// --- Combination -----------------------------------------------------------------------------

TEST_F(AudioStreamTest, VolumeAndPitchAreTheProductOfTheLayersTheFlagsLeaveIn)
{
    struct Case {
        float own, group, master;
        Flag flags;
        float volume; // own x master (x group unless Volume)
    };
    // With 0.5, 0.5 and 1 the product is 0.25; the Volume flag takes the group out and leaves 0.5.
    // The master cannot be taken out: with 0.5 in all three, the flag still gives 0.25. The last
    // row shows that the Pitch and Mute flags do not touch the volume.
    const Case volumes[] = {
        {0.5f, 0.5f, 1.0f, Flag::None, 0.25f},  {0.5f, 0.5f, 1.0f, Flag::Volume, 0.5f},
        {0.5f, 0.5f, 0.5f, Flag::Volume, 0.25f}, {1.0f, 0.2f, 0.5f, Flag::None, 0.1f},
        {0.5f, 0.5f, 1.0f, Flag::Pitch | Flag::Mute, 0.25f},
    };
    for (const Case& c : volumes) {
        SCOPED_TRACE(::testing::Message() << c.own << " x " << c.group << " x " << c.master << ", flags "
                                          << static_cast<int>(c.flags));
        IAudioGroup* group = Groups().GetGroup("Effects");
        group->Settings().SetVolume(c.group);
        // Pitches are twice the volume factors, so a pitch taken from a volume by mistake would
        // show. For the row 1, 0.2, 0.5 they are 2, 0.4 and 1, and the product is 0.8.
        group->Settings().SetPitch(c.group * 2.0f);
        Master().SetVolume(c.master);
        Master().SetPitch(c.master * 2.0f);
        IAudioStream* stream = AudioStream::GetBuilder()
                                   .SetClip(longClip)
                                   .SetGroup(group)
                                   .SetOverrideGroupFlags(c.flags)
                                   .SetVolume(c.own)
                                   .SetPitch(c.own * 2.0f)
                                   .Play();
        EXPECT_FLOAT_EQ(SourceOf(stream).volume, c.volume);
        // The same rule as for volume, with Pitch as the flag that leaves the group out.
        const float pitch = c.own * 2.0f * c.master * 2.0f * (HasFlag(c.flags, Flag::Pitch) ? 1.0f : c.group * 2.0f);
        EXPECT_FLOAT_EQ(SourceOf(stream).pitch, pitch);

        // Setting the master to 1 takes its factor out again. In the third row 0.25 / 0.5 gives
        // 0.5, which the source must show without being played anew.
        Master().SetVolume(1.0f);
        EXPECT_FLOAT_EQ(SourceOf(stream).volume, c.volume / c.master) << "a master change reaches a playing stream";
        // Stopping hands the stream back, so one row's sound does not listen on while the next row
        // changes the same group and the master.
        AudioStreamExtensions::Stop(stream);
    }
}

TEST_F(AudioStreamTest, MasterMuteMutesEveryStream_UnmutingRestoresEachOwnAndGroupState)
{
    IAudioGroup* muted = Groups().GetGroup("Muted");
    AudioContainerExtensions::SetMute(muted, true);
    struct Case {
        const char* name;
        IAudioStream* stream;
        bool mutedAfter;
    };
    // All four are playing before the master is touched, so the mute has to reach running streams.
    // The last one has the Mute flag: its group's mute is left out, yet the master's still
    // applies.
    const Case cases[] = {
        {"plain", AudioStream::Play(longClip), false},
        {"own mute", AudioStream::Play(longClip, {.mute = true}), true},
        {"muted group", AudioStream::Play(longClip, {.group = muted}), true},
        {"muted group, Mute flag", AudioStream::Play(longClip, {.group = muted, .overrideGroupFlags = Flag::Mute}), false},
    };
    Master().SetMute(true);
    for (const Case& c : cases) EXPECT_TRUE(SourceOf(c.stream).mute) << c.name;
    // The stream's own mute and its group's must be kept apart from the master's. Were they
    // overwritten by it, the second and third case would come back unmuted.
    Master().SetMute(false);
    for (const Case& c : cases) EXPECT_EQ(SourceOf(c.stream).mute, c.mutedAfter) << c.name;
}

TEST_F(AudioStreamTest, APitchSetBeforeJoiningAGroupHoldsUntilAPitchChanges)
{
    IAudioGroup* slow = Groups().GetGroup("Slow");
    slow->Settings().SetPitch(0.5f);
    // The order of the builder calls matters here: the pitch is set while no group applies, and
    // joining the group afterwards does not work it out again. With the group set first, its 0.5
    // would count from the start.
    IAudioStream* stream = AudioStream::GetBuilder().SetClip(longClip).SetPitch(2.0f).SetGroup(slow).Play();
    EXPECT_FLOAT_EQ(SourceOf(stream).pitch, 2.0f);
    // The master already has pitch 1, but a layer raises its pitch event at each set, even of the
    // same value. That event is what makes the stream combine its layers again.
    Master().SetPitch(1.0f);
    EXPECT_FLOAT_EQ(SourceOf(stream).pitch, 1.0f) << "2 x 1 x 0.5 once a pitch changes";
}

TEST_F(AudioStreamTest, ChangingTheOverrideFlagsOfAPlayingStreamAppliesThemAtOnce)
{
    AudioContainerExtensions::SetVolume(Groups().DefaultGroup(), 0.5f);
    IAudioStream* stream = AudioStream::Play(longClip);
    EXPECT_FLOAT_EQ(SourceOf(stream).volume, 0.5f);
    // The flag takes the group's 0.5 out of the product while the sound is playing, leaving 1 x 1.
    // The stream itself comes back, so calls can be chained.
    EXPECT_EQ(AudioStreamExtensions::SetOverrideGroupFlags(stream, Flag::Volume), stream);
    EXPECT_FLOAT_EQ(SourceOf(stream).volume, 1.0f);
    EXPECT_TRUE(SourceOf(stream).IsPlaying());
}

// --- Pause -----------------------------------------------------------------------------------

TEST_F(AudioStreamTest, APausedGroupHoldsItsStreamsExceptThoseWithThePauseFlag_TheyResumeWhereTheyWere)
{
    IAudioGroup* group = Groups().GetGroup("Ambience");
    int heldCompleted = 0;
    int freeCompleted = 0;
    // 0.2 s is 12 frames. The pause therefore falls three frames into both sounds, with about nine
    // left to play.
    const auto twoTenths = Clip("two tenths", 0.2f);
    IAudioStream* held = AudioStream::Play(twoTenths, {.group = group, .onComplete = [&] { ++heldCompleted; }});
    IAudioStream* free = AudioStream::Play(twoTenths, {.group = group, .overrideGroupFlags = Flag::Pause,
                                                       .onComplete = [&] { ++freeCompleted; }});
    platform::AudioSource& heldSource = SourceOf(held);
    Frames(3);

    AudioContainerExtensions::SetPause(group, true);
    EXPECT_TRUE(heldSource.IsPaused());
    EXPECT_TRUE(Stream(held).IsPaused());
    EXPECT_TRUE(SourceOf(free).IsPlaying());
    // The position must be above 0. Otherwise resuming and starting over could not be told apart
    // below.
    const float heldAt = heldSource.Time();
    EXPECT_GT(heldAt, 0.0f);
    // Well over what was left of the clip: the free stream has to finish in this time, and the
    // held one would have if the pause did not stop it.
    Frames(30);
    EXPECT_EQ(heldCompleted, 0) << "a paused stream does not complete";
    EXPECT_EQ(freeCompleted, 1);

    AudioContainerExtensions::SetPause(group, false);
    EXPECT_TRUE(heldSource.IsPlaying());
    EXPECT_FLOAT_EQ(heldSource.Time(), heldAt) << "it goes on from where it was";
    // Enough for the remaining nine frames or so and the frame that notices the end.
    Frames(15);
    EXPECT_EQ(heldCompleted, 1);
}

TEST_F(AudioStreamTest, AStreamBuiltPausedDoesNotStartUntilItsPauseIsLifted)
{
    int completed = 0;
    IAudioStream* stream = AudioStream::GetBuilder().SetClip(clip).SetPause(true).SetOnComplete([&] { ++completed; }).Play();
    EXPECT_FALSE(SourceOf(stream).IsPlaying());
    // Ten frames would be enough for the 6-frame clip to play and complete. A stopped source must
    // not be taken for a finished one, or the stream would go back to the pool before it was
    // heard.
    Frames(10);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Idle(stream));

    AudioContainerExtensions::SetPause(stream, false);
    EXPECT_TRUE(SourceOf(stream).IsPlaying());
    EXPECT_FLOAT_EQ(SourceOf(stream).Time(), 0.0f) << "from the start";
}

TEST_F(AudioStreamTest, ASoundPlayedIntoAPausedGroupWaitsForIt_UnlessItHasThePauseFlag)
{
    // SetPause returns the group it was given, so the paused group can be kept in one step.
    IAudioGroup* group = AudioContainerExtensions::SetPause(Groups().GetGroup("Held"), true);
    IAudioStream* waiting = AudioStream::Play(clip, {.group = group});
    IAudioStream* playing = AudioStream::Play(clip, {.group = group, .overrideGroupFlags = Flag::Pause});
    EXPECT_FALSE(SourceOf(waiting).IsPlaying());
    EXPECT_TRUE(SourceOf(playing).IsPlaying());
    // Lifting the pause has to start a sound that never ran, not just resume one that was
    // interrupted.
    AudioContainerExtensions::SetPause(group, false);
    EXPECT_TRUE(SourceOf(waiting).IsPlaying());
}

TEST_F(AudioStreamTest, APausedMasterHoldsANewSoundUntilItIsLifted_IdleStreamsStaySilent)
{
    // The pause is in force before the sound exists, so Play itself has to look at the master and
    // cannot wait for an event.
    Master().SetPause(true);
    IAudioStream* stream = AudioStream::Play(clip);
    EXPECT_FALSE(SourceOf(stream).IsPlaying());
    Master().SetPause(false);
    EXPECT_TRUE(SourceOf(stream).IsPlaying());
    EXPECT_EQ(Warnings(), 0u) << "the idle pooled streams listen too, but must not try to start";
}

// --- Completion ------------------------------------------------------------------------------

TEST_F(AudioStreamTest, AOneShotCompletesWhenItsClipEnds_BackInThePoolBeforeTheCallersCallbacks)
{
    // idle and active start out as the opposite of what is expected, so they pass only if the
    // callback really read them.
    struct Seen {
        std::string id;
        IAudioGroup* group = nullptr;
        bool idle = false;
        bool active = true;
    };
    std::vector<Seen> seen;
    IAudioStream* stream = AudioStream::Play(clip, {.group = Groups().MusicGroup(), .id = "Jingle"});
    for (int i = 0; i < 2; ++i) {
        // Two callbacks are added to one stream, and the second must not replace the first.
        // Reading the stream inside them works because a pooled stream is kept when it completes,
        // not destroyed.
        AudioStreamExtensions::SetOnComplete(stream, [&] {
            seen.push_back({stream->ID(), stream->Group(), Idle(stream), Stream(stream).Owner().ActiveSelf()});
        });
    }
    EXPECT_EQ(Groups().GetStream("Jingle"), stream);

    // This adds a third callback, which runs after the two above and ends the count. It does not
    // write to seen.
    const int frames = FramesUntilComplete(stream);
    EXPECT_EQ(frames, 7) << "a 0.1 s clip ends in the 6th frame's render, the 7th frame's update sees it";
    ASSERT_EQ(seen.size(), 2u) << "each callback once, in order";
    for (const Seen& s : seen) {
        // The ID and the group have been cleared by the time a callback runs, so a caller that
        // needs them has to remember them beforehand.
        EXPECT_EQ(s.id, "");
        EXPECT_EQ(s.group, nullptr);
        EXPECT_TRUE(s.idle);
        EXPECT_FALSE(s.active);
    }
    EXPECT_EQ(Groups().GetStream("Jingle"), nullptr);
    // Further frames must not run the callbacks again; completion uses them up.
    Frames(5);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AudioStreamTest, ALoopingStreamCompletesOnlyOnStop_AndStopRunsTheCallbacksAtOnce)
{
    int completed = 0;
    IAudioStream* stream = AudioStream::Play(clip, {.loop = true, .onComplete = [&] { ++completed; }});
    // Five times the length of the clip, so its end has been passed repeatedly without a
    // completion.
    Frames(30);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(SourceOf(stream).IsPlaying());
    AudioStreamExtensions::Stop(stream);
    // No frame runs between Stop and this check: the callback and the return to the pool both
    // happen inside the call.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Idle(stream));
    EXPECT_FALSE(SourceOf(stream).IsPlaying());
}

TEST_F(AudioStreamTest, AStreamWithoutAClipCompletesOnTheNextFrame)
{
    int completed = 0;
    IAudioStream* stream = AudioStream::GetBuilder().SetOnComplete([&] { ++completed; }).Play();
    // Play must not complete the stream before it returns, even with nothing to play, or the
    // caller would get a stream that is already back in the pool.
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Idle(stream));
}

// A callback that plays the next sound gets the stream just returned (the idle list is a stack).
TEST_F(AudioStreamTest, ASoundPlayedFromACompletionCallbackStillGoesBackToThePool)
{
    int secondCompleted = 0;
    IAudioStream* second = nullptr;
    // The inner Play runs inside the completion of the first sound. The stream must be fully back
    // in the pool by then: clean-up done after the callbacks would stop the second sound and drop
    // its callback.
    IAudioStream* first = AudioStream::Play(clip, {.onComplete = [&] {
        second = AudioStream::Play(clip, {.onComplete = [&] { ++secondCompleted; }});
    }});
    // The first sound completes in the 7th frame and its successor starts there, so after the 8th
    // it is still playing.
    Frames(8);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, first) << "the same pooled stream, handed out again";
    EXPECT_TRUE(SourceOf(second).IsPlaying());
    // Enough for the second 6-frame clip to end and be noticed.
    Frames(8);
    EXPECT_EQ(secondCompleted, 1);
    EXPECT_TRUE(Idle(second));
    EXPECT_THAT(StreamPool().ActiveItems(), IsEmpty());
}

// --- Builders --------------------------------------------------------------------------------

TEST_F(AudioStreamTest, ABuilderDiscardedWithoutPlayGivesItsStreamBack)
{
    {
        // The inner block is what matters: leaving it destroys the builder, and that has to hand
        // back the stream it took.
        AudioStream::Builder builder = AudioStream::GetBuilder();
        builder.SetClip(clip).SetVolume(0.5f);
        EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);
    }
    EXPECT_THAT(StreamPool().ActiveItems(), IsEmpty());

    AudioStream::Builder disposed = AudioStream::GetBuilder();
    disposed.Dispose();
    EXPECT_EQ(disposed.Stream(), nullptr);
    EXPECT_THAT(StreamPool().ActiveItems(), IsEmpty());
    // Setters on an emptied builder have to do nothing and stay chainable, so a chain written for
    // a full builder ends in a null stream.
    EXPECT_EQ(disposed.SetClip(clip).Play(), nullptr) << "an empty builder plays nothing";
}

TEST_F(AudioStreamTest, AMovedBuilderPassesItsStreamOn_APlayedBuilderLetsItGo)
{
    AudioStream::Builder first = AudioStream::GetBuilder();
    AudioStream* stream = first.Stream();
    AudioStream::Builder second = std::move(first);
    EXPECT_EQ(second.Stream(), stream);
    // The moved-from builder is used on purpose: its Dispose must not reach the stream that now
    // belongs to the second one.
    first.Dispose();
    EXPECT_EQ(StreamPool().ActiveItems().size(), 1u) << "the moved-from builder holds nothing";

    second.SetClip(longClip);
    EXPECT_EQ(second.Play(), stream);
    EXPECT_EQ(second.Stream(), nullptr);
    // Play ended the builder's hold on the stream. Disposing of it afterwards must neither stop
    // the sound nor return the stream, and the destructor at the end of the test is bound by the
    // same rule.
    second.Dispose();
    EXPECT_TRUE(stream->Source()->IsPlaying());
    EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);
}

TEST_F(AudioStreamTest, PlayWithOnlyAClipUsesTheLayerDefaultsInTheDefaultGroup)
{
    IAudioStream* stream = AudioStream::Play(clip);
    // Not null: a play that names no group is put into the default group, so that group's settings
    // apply to it.
    EXPECT_EQ(stream->Group(), Groups().DefaultGroup());
    EXPECT_EQ(stream->ID(), "");
    EXPECT_FALSE(stream->Loop());
    EXPECT_EQ(stream->Clip(), clip);
    EXPECT_EQ(stream->OverrideGroupFlags(), Flag::None);
    EXPECT_FLOAT_EQ(stream->Settings().Volume(), 1.0f);
    EXPECT_FLOAT_EQ(stream->Settings().Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(SourceOf(stream).volume, 1.0f);
    EXPECT_FLOAT_EQ(SourceOf(stream).pitch, 1.0f);
    EXPECT_TRUE(SourceOf(stream).IsPlaying());
}

TEST_F(AudioStreamTest, ABuilderResetsTheStreamItTakes)
{
    // The settings named here differ from the defaults, so a setting that the builder forgot to
    // reset would show below.
    IAudioStream* stream = AudioStream::Play(longClip, {.volume = 0.2f, .group = Groups().MusicGroup(), .id = "Theme",
                                                        .loop = true, .mute = true, .pitch = 3.0f,
                                                        .overrideGroupFlags = Flag::Volume});
    // The builder is put on a stream that is still playing. The reset happens in its constructor,
    // before any setter is called.
    AudioStream::Builder builder(stream);
    EXPECT_EQ(stream->ID(), "");
    EXPECT_EQ(stream->Group(), nullptr);
    EXPECT_EQ(stream->Clip(), nullptr);
    EXPECT_FALSE(stream->Loop());
    EXPECT_EQ(stream->OverrideGroupFlags(), Flag::None);
    EXPECT_FLOAT_EQ(stream->Settings().Volume(), 1.0f);
    EXPECT_FALSE(stream->Settings().Mute());
    EXPECT_FLOAT_EQ(SourceOf(stream).pitch, 1.0f);
    EXPECT_FALSE(SourceOf(stream).mute);
    // The reset also takes the stream out of its group, so the old ID finds nothing.
    EXPECT_EQ(Groups().GetStream("Theme"), nullptr);
}

// --- Streams on sources of their own ---------------------------------------------------------

TEST_F(AudioStreamTest, AGivenSourcePlaysTheSound_AGoneOneLeavesItToThePool)
{
    platform::SceneObject* speaker = world.CreateObject("Speaker");
    auto* source = speaker->AddComponent<platform::AudioSource>();
    IAudioStream* own = AudioStream::Play(longClip, {.source = source});
    EXPECT_EQ(own->Source(), source);
    // The stream is added to the object that holds the given source, which leaves the pool out of
    // it.
    EXPECT_EQ(&Stream(own).Owner(), speaker);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_THAT(StreamPool().ActiveItems(), IsEmpty());
    AudioStream::GetBuilder(*source).Dispose();
    EXPECT_EQ(speaker->GetComponents<AudioStream>().size(), 2u) << "every builder adds a stream";

    // Taken before the object is destroyed. The raw pointer would dangle after the frame, while
    // the reference can tell that its target has gone, and Play then turns to the pool.
    platform::Ref<platform::AudioSource> gone = source;
    world.Destroy(speaker);
    Frames(1);
    IAudioStream* pooled = AudioStream::Play(longClip, {.source = gone});
    EXPECT_NE(pooled->Source(), nullptr);
    // The stream on the speaker never counted as a pooled one, so this single active stream is the
    // new sound.
    EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);
}

TEST_F(AudioStreamTest, AStreamThatGoesLeavesItsGroup)
{
    IAudioGroup* group = Groups().GetGroup("Voices");
    platform::SceneObject* speaker = world.CreateObject("Speaker");
    auto* source = speaker->AddComponent<platform::AudioSource>();
    // The returned stream is not kept. The group knows it by its ID, which is how the test can
    // look for it after its object has gone.
    AudioStream::GetBuilder(*source).SetClip(longClip).SetGroup(group).SetID("Hello").Play();
    EXPECT_NE(group->GetStream("Hello"), nullptr);
    world.Destroy(speaker);
    Frames(1);
    EXPECT_EQ(group->GetStream("Hello"), nullptr);
    group->Settings().SetVolume(0.5f); // must reach no stream that has gone
    // The cast reaches the group's own list of streams: finding nothing by ID could also mean that
    // just the name was lost.
    EXPECT_EQ(dynamic_cast<AudioGroup*>(group)->Streams().size(), 0u);
}

TEST_F(AudioStreamTest, AStreamNeverSwitchedOnStillLeavesItsGroupWhenItGoes)
{
    platform::SceneObject* speaker = world.CreateObject("Speaker");
    // Switched off before the components are added, so the stream is never switched on. Leaving
    // the group must not depend on a step that runs just for streams that once were active.
    speaker->SetActive(false);
    auto* source = speaker->AddComponent<platform::AudioSource>();
    AudioStream::Builder builder(*source);
    builder.SetGroup(Groups().DefaultGroup()).SetID("Dormant");
    EXPECT_NE(Groups().GetStream("Dormant"), nullptr);
    // The builder lets go before the object is destroyed, so its destructor at the end of the test
    // has no vanished stream to deal with.
    builder.Dispose();
    world.Destroy(speaker);
    Frames(1);
    EXPECT_EQ(Groups().GetStream("Dormant"), nullptr);
    // Raises an event in the group the stream had joined; it must not reach a stream that no
    // longer exists.
    DefaultLayer().SetMute(true);
}

TEST_F(AudioStreamTest, StreamsOutliveAGroupManagerThatGoes)
{
    IAudioStream* stream = AudioStream::Play(longClip);
    world.Destroy(&dynamic_cast<AudioGroupManager*>(&Groups())->Owner());
    Frames(1);
    EXPECT_EQ(stream->Group(), nullptr) << "its group went with the manager";
    // Stopping has to cope with the lost group and still return the stream to the pool.
    AudioStreamExtensions::Stop(stream);
    EXPECT_TRUE(Idle(stream));
    // Checked before the next play, because the order shows who asks for a manager: stopping must
    // not create one, whereas a new play needs the default group and does.
    EXPECT_EQ(Lines("AudioGroupManager wasn't created. Creating hot instance."), 0u);
    AudioStream::Play(clip);
    EXPECT_EQ(Lines("AudioGroupManager wasn't created. Creating hot instance."), 1u);
}

// --- Extensions on none ----------------------------------------------------------------------

TEST_F(AudioStreamTest, StreamOperationsOnNoneWarnAndDoNothingElse)
{
    int called = 0;
    // The calls that return a stream give back null here, so a chain started on none stays on
    // none.
    EXPECT_EQ(AudioStreamExtensions::SetID(nullptr, "x"), nullptr);
    EXPECT_EQ(AudioStreamExtensions::SetOnComplete(nullptr, [&] { ++called; }), nullptr);
    EXPECT_EQ(AudioStreamExtensions::SetOverrideGroupFlags(nullptr, Flag::Pause), nullptr);
    AudioStreamExtensions::Stop(nullptr);
    EXPECT_EQ(Lines("Stream not found."), 4u);
    // Equal to the count of the one message above, so the four calls raised no other warning.
    EXPECT_EQ(Warnings(), 4u);
    EXPECT_EQ(called, 0);
}

TEST_F(AudioStreamTest, StreamOperationsOnAStreamChangeItAndReturnIt)
{
    IAudioStream* stream = AudioStream::Play(longClip);
    EXPECT_EQ(AudioStreamExtensions::SetID(stream, "Named"), stream);
    // The stream is already in the default group when it gets its ID, so the lookup must take in a
    // name given after joining.
    EXPECT_EQ(Groups().GetStream("Named"), stream);
    EXPECT_EQ(Warnings(), 0u);
}

} // namespace
} // namespace Tovrin::testing
