// The sound-effect manager: merging the library lists, the streams its entries build (clip,
// id, volume, pitch, group, loop, flags), single-instance stopping, silence for unknown ids,
// its service slot and the record of started sounds.
#include <gtest/gtest.h>

#include <string>

#include "SfxTest.h"
#include "framework/audio/AudioContainerExtensions.h"

namespace Tovrin::testing {
namespace {

using Flag = OverrideAudioSettingsFlag;

// Checks the sound-effect manager from the lists it reads to the sources it starts. A test puts
// its lists into the engine's resources first and creates the manager second, because a manager
// sees only the lists present when it starts. Play or GetStreamBuilder then takes a stream from
// the shared pool, and the tests read back its clip, settings, group and source. Tests that loop
// over cases also replace the list and empty the static instance slot between rounds, since both
// would otherwise carry over.
class SFXManagerTest : public SfxTest {
protected:
    // An entry with advanced settings for `clip` and nothing else changed.
    SfxClipSettings Advanced(const std::shared_ptr<platform::AudioClip>& clip)
    {
        // Entry leaves the other fields at their defaults. This flag makes the entry's own volume,
        // pitch, id, group and loop count; an element's values depend on the element's flag of the
        // same name.
        SfxClipSettings settings = Entry({clip});
        settings._advancedSettings = true;
        return settings;
    }
    // Pooled streams whose source plays now (a stopped stream may come straight back for the next sound).
    size_t PlayingStreams()
    {
        size_t playing = 0;
        // Goes through idle streams too; their sources don't play, so they add nothing to the
        // count.
        for (const platform::Ref<platform::SceneObject>& copy : StreamPool().AllItems()) {
            playing += copy->GetComponent<AudioStream>()->Source()->IsPlaying() ? 1 : 0;
        }
        return playing;
    }
};

// --- The library -----------------------------------------------------------------------------

TEST_F(SFXManagerTest, ListsMergeInResourceNameOrder_TheFirstEntryForAnIdWins_EveryEntryGetsItsKey)
{
    const auto first = Clip("first");
    const auto second = Clip("second");
    // Added out of order: the name decides.
    auto later = AddList("IdToSfxList_B", {{"Shared", Entry({second})}, {"OnlyB", Entry({second})}});
    // "IdToSfxList_A" sorts before "IdToSfxList_B", so its "Shared" entry wins although it was
    // added second.
    auto earlier = AddList("IdToSfxList_A", {{"Shared", Entry({first})}});
    SFXManager& manager = CreateManager();

    // Three entries were added, but "Shared" appears twice, which leaves two ids.
    EXPECT_EQ(manager.EntryCount(), 2u);
    ASSERT_NE(manager.Find("Shared"), nullptr);
    EXPECT_EQ(manager.Find("Shared")->_sfxElements[0].GetAudioClip(), first);
    // Find points into the list's dictionary, so the pointer is good only as long as that entry
    // exists.
    EXPECT_EQ(manager.Find("OnlyB"), &later->_idToSfxDictionary.at("OnlyB")) << "the list's own entry, not a copy";
    // The key is written into each entry because an entry without a custom id answers with its key
    // as id.
    EXPECT_EQ(later->_idToSfxDictionary.at("Shared").DictionaryId(), "Shared") << "set although it lost";
    EXPECT_EQ(earlier->_idToSfxDictionary.at("Shared").DictionaryId(), "Shared");
    EXPECT_EQ(manager.Find("Missing"), nullptr);
    // An id that appears in two lists is settled by order and gives no warning.
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(SFXManagerTest, ListsAddedAfterTheManagerStartedAreNotSeen)
{
    SFXManager& manager = CreateManager();
    AddList("IdToSfxList_Late", {{"Late", Entry({shortClip})}});
    EXPECT_EQ(manager.Find("Late"), nullptr);
    // Play gives a stream without a clip for an unknown id, not null, so the result can be
    // dereferenced here.
    EXPECT_EQ(manager.Play("Late")->Clip(), nullptr);
}

// --- Streams of an entry ---------------------------------------------------------------------

TEST_F(SFXManagerTest, ANonAdvancedEntryPlaysItsElementAtTheElementsValuesInTheDefaultGroupWithoutId)
{
    SfxClipSettings plain = Entry({longClip});
    // Without the element's own flag its volume and pitch would both count as 1, whatever the
    // fields hold.
    plain._sfxElements[0]._advancedSettings = true;
    plain._sfxElements[0]._volume = 0.4f;
    plain._sfxElements[0]._pitch = 1.5f;
    // Entry-level values count only with the entry's advanced settings.
    plain._volume = 0.1f;
    plain._isLoop = true;
    plain._useCustomGroup = true;
    plain._customGroup = "Music";
    AddList("IdToSfxList", {{"Plain", plain}});
    SFXManager& manager = CreateManager();

    IAudioStream* stream = manager.Play("Plain");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Clip(), longClip);
    EXPECT_TRUE(SourceOf(stream).IsPlaying());
    // Were the entry's 0.1 applied as well, the result would be 0.4 * 0.1 = 0.04.
    EXPECT_FLOAT_EQ(stream->Settings().Volume(), 0.4f);
    EXPECT_FLOAT_EQ(stream->Settings().Pitch(), 1.5f);
    EXPECT_EQ(stream->Group(), Groups().DefaultGroup());
    // A stream without an id can't be found by id later, which is why such an entry never stops
    // its earlier instance.
    EXPECT_EQ(stream->ID(), "");
    EXPECT_FALSE(stream->Loop());
}

TEST_F(SFXManagerTest, AnAdvancedEntrySetsIdVolumePitchGroupLoopAndFlags)
{
    // One entry with one element, followed by what its stream must show. Volume and pitch are each
    // the element's value times the entry's: in the second row 0.5 * 0.8 = 0.4 and 2.0 * 0.5 =
    // 1.0.
    struct Case {
        const char* name;
        bool useCustomId;
        const char* customGroup; // nullptr: the default group
        Flag flags;
        float elementVolume, entryVolume, volume;
        float elementPitch, entryPitch, pitch;
        const char* id;
        bool loop;
    };
    const Case cases[] = {
        {"fixed values", false, nullptr, Flag::None, 1.0f, 0.5f, 0.5f, 1.0f, 1.25f, 1.25f, "Effect", false},
        {"element times entry", false, nullptr, Flag::None, 0.5f, 0.8f, 0.4f, 2.0f, 0.5f, 1.0f, "Effect", false},
        {"custom id, custom group, loop", true, "Music", Flag::Volume | Flag::Mute, 1.0f, 0.6f, 0.6f, 1.0f, 1.0f, 1.0f,
         "Custom", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SfxClipSettings settings = Advanced(longClip);
        settings._useCustomId = c.useCustomId;
        // Filled in for every row, so the rows that expect "Effect" also show that the text is
        // ignored while _useCustomId is off.
        settings._id = "Custom";
        settings._useCustomGroup = c.customGroup != nullptr;
        // A null name stands for the default group and must not reach the assignment.
        if (c.customGroup) settings._customGroup = c.customGroup;
        settings._overrideAudioGroupSettings = c.flags;
        settings._volume = c.entryVolume;
        settings._pitch = c.entryPitch;
        settings._isLoop = c.loop;
        SfxElement& element = settings._sfxElements[0];
        element._advancedSettings = true;
        element._volume = c.elementVolume;
        element._pitch = c.elementPitch;
        // Takes away the previous round's list, so that the new manager finds only this row's
        // settings under "Effect".
        engine.GetResources().Remove("IdToSfxList");
        AddList("IdToSfxList", {{"Effect", settings}});
        // With the slot still taken, the next manager would be a duplicate, and a duplicate loads
        // no entries.
        SFXManager::SetInstance(nullptr);
        SFXManager& manager = CreateManager();

        IAudioStream* stream = manager.Play("Effect");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->ID(), c.id);
        EXPECT_FLOAT_EQ(stream->Settings().Volume(), c.volume);
        EXPECT_FLOAT_EQ(stream->Settings().Pitch(), c.pitch);
        EXPECT_EQ(stream->Group(), c.customGroup ? Groups().GetGroup(c.customGroup) : Groups().DefaultGroup());
        EXPECT_EQ(stream->Loop(), c.loop);
        EXPECT_EQ(stream->OverrideGroupFlags(), c.flags);
        EXPECT_TRUE(SourceOf(stream).IsPlaying());
        // The clip lasts a second and the last row loops, so without this the sound would still be
        // playing when the next round starts.
        AudioStreamExtensions::Stop(stream);
    }
}

TEST_F(SFXManagerTest, TheGroupsSettingsReachTheStreamUnlessItsFlagsSetThemAside)
{
    SfxClipSettings ignoresVolume = Advanced(longClip);
    ignoresVolume._overrideAudioGroupSettings = Flag::Volume;
    AddList("IdToSfxList", {{"Follows", Advanced(longClip)}, {"Ignores", ignoresVolume}});
    SFXManager& manager = CreateManager();
    // Set on the group, not on an entry, so both streams below are offered the same 0.5.
    AudioContainerExtensions::SetVolume(Groups().DefaultGroup(), 0.5f);

    // The source holds the volume that is finally heard: the stream's 1 times the group's 0.5. The
    // Volume flag leaves the second stream at its own 1.
    EXPECT_FLOAT_EQ(SourceOf(manager.Play("Follows")).volume, 0.5f);
    EXPECT_FLOAT_EQ(SourceOf(manager.Play("Ignores")).volume, 1.0f);
}

TEST_F(SFXManagerTest, AnEntryWithTwoElementsPicksEachAboutHalfOfTheTime)
{
    const auto a = Clip("a");
    const auto b = Clip("b");
    AddList("IdToSfxList", {{"Two", Entry({a, b})}});
    SFXManager& manager = CreateManager();
    int picksOfA = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        // The builder lives for one round only. Its destructor returns the stream, so the next
        // draw can use it again.
        std::optional<AudioStream::Builder> builder = manager.GetStreamBuilder("Two");
        ASSERT_TRUE(builder && builder->Stream());
        const auto clip = builder->Stream()->Clip();
        ASSERT_TRUE(clip == a || clip == b);
        picksOfA += clip == a ? 1 : 0;
        // The unplayed builder gives its stream back here.
    }
    // The limits are 900 and 1100 of 2000 draws. An even choice has a standard deviation of about
    // 22, so they lie more than four deviations from the expected 1000 and a chance failure is
    // very unlikely.
    EXPECT_GT(picksOfA, draws * 45 / 100);
    EXPECT_LT(picksOfA, draws * 55 / 100);
    // AllItems counts streams in use as well as idle ones. If builders kept their streams, 2000
    // draws would have needed far more than ten.
    EXPECT_EQ(StreamPool().AllItems().size(), 10u) << "discarded builders gave every stream back";
}

TEST_F(SFXManagerTest, RandomVolumeAndPitchDrawFromTheirRanges_TheLayerClampsTheVolumeAtOne)
{
    SfxClipSettings ranged = Advanced(longClip);
    ranged._useRandomVolume = true;
    // Half of this range lies above 1, so 200 draws should meet the upper limit many times. The
    // element itself has no advanced settings and contributes a factor of 1.
    ranged._minMaxVolume = {0.5f, 1.5f};
    ranged._useRandomPitch = true;
    ranged._minMaxPitch = {0.8f, 1.2f};
    AddList("IdToSfxList", {{"Ranged", ranged}});
    SFXManager& manager = CreateManager();
    bool sawClamped = false;
    bool sawBelowOne = false;
    for (int i = 0; i < 200; ++i) {
        std::optional<AudioStream::Builder> builder = manager.GetStreamBuilder("Ranged");
        // Read while the builder still holds the stream; after the round the stream is back in the
        // pool.
        const AudioSettingsLayer& layer = builder->Stream()->Settings();
        EXPECT_GE(layer.Volume(), 0.5f);
        EXPECT_LE(layer.Volume(), 1.0f);
        EXPECT_GE(layer.Pitch(), 0.8f);
        EXPECT_LE(layer.Pitch(), 1.2f);
        // The exact comparison is intended, because a clamped draw ends at precisely 1. The next
        // check uses 0.9 to keep clear of that value and show a real draw.
        sawClamped = sawClamped || layer.Volume() == 1.0f;
        sawBelowOne = sawBelowOne || layer.Volume() < 0.9f;
    }
    EXPECT_TRUE(sawClamped) << "draws above 1 end at 1";
    EXPECT_TRUE(sawBelowOne);
}

TEST_F(SFXManagerTest, ALoopingEntryPlaysUntilItsStreamIsStopped)
{
    SfxClipSettings looping = Advanced(shortClip);
    looping._isLoop = true;
    AddList("IdToSfxList", {{"Loop", looping}});
    IAudioStream* stream = CreateManager().Play("Loop");
    int completions = 0;
    // The callback refers to a local variable, so the stream has to finish before the test
    // returns; the Stop below sees to that.
    AudioStreamExtensions::SetOnComplete(stream, [&completions] { ++completions; });
    // Sixty frames make one second here, so without the loop the 0.1-second clip would have ended
    // after about six.
    Frames(60); // ten times the clip
    EXPECT_TRUE(SourceOf(stream).IsPlaying());
    // Starting the clip over is not a completion; only the end of the stream is.
    EXPECT_EQ(completions, 0);
    AudioStreamExtensions::Stop(stream);
    // Stop runs the callback itself, as no frame passes between the two lines.
    EXPECT_EQ(completions, 1);
}

// --- Missing and empty entries ---------------------------------------------------------------

TEST_F(SFXManagerTest, AnUnknownIdPlaysSilenceOnAPooledStreamThatGoesBackOnTheNextFrame)
{
    AddList("IdToSfxList", {{"Known", Entry({shortClip})}});
    SFXManager& manager = CreateManager();
    // Taken after the manager exists, so that lines logged while it starts don't count.
    const size_t logLines = engine.Captured().Entries().size();
    for (const char* id : {"Unknown", ""}) {
        SCOPED_TRACE(id);
        const size_t idle = StreamPool().InactiveItems().size();
        IAudioStream* stream = manager.Play(id);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->Clip(), nullptr);
        // Even a silent sound takes a stream out of the pool. With no clip to play, it is returned
        // by the next frame.
        EXPECT_EQ(StreamPool().InactiveItems().size(), idle - 1);
        Frames(1);
        EXPECT_EQ(StreamPool().InactiveItems().size(), idle);
        // The caller got a stream, yet nothing counts as started, because the id has no entry.
        EXPECT_EQ(manager.StartedCount(id), 0);
    }
    EXPECT_EQ(engine.Captured().Entries().size(), logLines) << "nothing is logged";
}

TEST_F(SFXManagerTest, AnEntryWithoutElementsPlaysNothingAndGivesNone)
{
    AddList("IdToSfxList", {{"Empty", Entry({})}});
    SFXManager& manager = CreateManager();
    EXPECT_FALSE(manager.GetStreamBuilder("Empty").has_value());
    // Unlike an unknown id, an entry with no elements makes Play return null, so callers that use
    // the result must check it.
    EXPECT_EQ(manager.Play("Empty"), nullptr);
    EXPECT_EQ(StreamPool().InactiveItems().size(), 10u);
    EXPECT_EQ(manager.StartedCount("Empty"), 0);
}

// --- Single instance -------------------------------------------------------------------------

TEST_F(SFXManagerTest, ASecondPlayStopsTheFirstOnlyForAValidSingleInstanceFoundByTheRequestedId)
{
    struct Case {
        const char* name;
        bool advanced;
        bool useCustomId;
        const char* customId;
        bool autoStop;
        bool firstStopped;
    };
    // The first sound is stopped only if its stream can be found under the id passed to Play. In
    // the "Other" row the stream is filed under "Other", a search for "Single" finds nothing, and
    // both keep playing. A blank id is not accepted for the search at all.
    const Case cases[] = {
        {"advanced, the key as id", true, false, "", true, true},
        {"without autoStopSingleton", true, false, "", false, false},
        {"without advanced settings: streams have no id", false, false, "", true, false},
        {"custom id other than the key", true, true, "Other", true, false},
        {"custom id equal to the key", true, true, "Single", true, true},
        {"white-space custom id: not valid", true, true, " \t", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SfxClipSettings single = Entry({longClip});
        single._singletone = true;
        single._advancedSettings = c.advanced;
        single._useCustomId = c.useCustomId;
        single._id = c.customId;
        engine.GetResources().Remove("IdToSfxList");
        AddList("IdToSfxList", {{"Single", single}});
        SFXManager::SetInstance(nullptr);
        SFXManager& manager = CreateManager();

        IAudioStream* first = manager.Play("Single", c.autoStop);
        bool firstCompleted = false;
        // Set between the two plays, because the first stream may be stopped inside the second
        // one. The pooled stream may then be reused at once, so first and second can be the same
        // object, and looking at the first source afterwards would prove nothing.
        AudioStreamExtensions::SetOnComplete(first, [&firstCompleted] { firstCompleted = true; });
        IAudioStream* second = manager.Play("Single", c.autoStop);

        EXPECT_EQ(firstCompleted, c.firstStopped);
        EXPECT_TRUE(SourceOf(second).IsPlaying());
        // No frame passes and the clip lasts a second, so a sound missing from this count was
        // stopped and did not run out.
        EXPECT_EQ(PlayingStreams(), c.firstStopped ? 1u : 2u);
        for (IAudioStream* stream : {first, second}) AudioStreamExtensions::Stop(stream);
    }
}

TEST_F(SFXManagerTest, AnAutoStoppingPlayStopsEveryInstanceThatPlaysWithoutIt)
{
    SfxClipSettings single = Advanced(longClip);
    single._singletone = true;
    AddList("IdToSfxList", {{"Single", single}});
    SFXManager& manager = CreateManager();
    // Passing false lets a single-instance entry pile up, which gives the third play two sounds to
    // stop.
    manager.Play("Single", false);
    manager.Play("Single", false);
    ASSERT_EQ(PlayingStreams(), 2u);

    IAudioStream* third = manager.Play("Single", true);
    EXPECT_TRUE(SourceOf(third).IsPlaying());
    EXPECT_EQ(PlayingStreams(), 1u);
    // The stopped streams have also left the group's record of this id, so only the third is
    // found.
    EXPECT_EQ(Groups().GetStreams("Single").size(), 1u);
}

TEST_F(SFXManagerTest, SingleInstanceQueriesFollowTheEntrysId)
{
    struct Case {
        const char* name;
        bool singletone, useCustomId;
        const char* customId;
        const char* id;
        bool valid, invalid;
    };
    // An entry that isn't single is neither valid nor invalid. A single one is valid with a usable
    // id and invalid with an empty or blank one, so the two answers are never both true.
    const Case cases[] = {
        {"not single", false, false, "", "Key", false, false},
        {"single, key", true, false, "", "Key", true, false},
        {"single, custom", true, true, "Custom", "Custom", true, false},
        {"single, empty custom", true, true, "", "", false, true},
        {"single, blank custom", true, true, "  ", "  ", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SfxClipSettings settings;
        // Does by hand what the manager does while merging, since no manager takes part here.
        settings.SetDictionaryId("Key");
        settings._singletone = c.singletone;
        settings._useCustomId = c.useCustomId;
        settings._id = c.customId;
        EXPECT_EQ(settings.Id(), c.id);
        EXPECT_EQ(settings.IsSingletone(), c.singletone);
        EXPECT_EQ(settings.IsValidSingletone(), c.valid);
        EXPECT_EQ(settings.IsInvalidSingletone(), c.invalid);
    }
}

TEST_F(SFXManagerTest, AnElementGivesOneWithoutAdvancedSettings_ElseItsValueOrADrawFromItsRange)
{
    // The last two numbers bound the result. Where they are equal, the two comparisons together
    // demand exactly that value.
    struct Case {
        const char* name;
        bool advanced, random;
        float fixed;
        SfxRange range;
        float min, max;
    };
    const Case cases[] = {
        {"plain: fixed value ignored", false, false, 0.3f, {0.1f, 0.2f}, 1.0f, 1.0f},
        {"plain: range ignored", false, true, 0.3f, {0.1f, 0.2f}, 1.0f, 1.0f},
        {"advanced, fixed", true, false, 0.3f, {0.1f, 0.2f}, 0.3f, 0.3f},
        {"advanced, random", true, true, 0.3f, {0.1f, 0.2f}, 0.1f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SfxElement element;
        element._advancedSettings = c.advanced;
        element._useRandomVolume = element._useRandomPitch = c.random;
        element._volume = element._pitch = c.fixed;
        element._minMaxVolume = element._minMaxPitch = c.range;
        // Repeated for the random row, where a single draw could fall inside the range by luck.
        for (int i = 0; i < 50; ++i) {
            EXPECT_GE(element.GetVolume(), c.min);
            EXPECT_LE(element.GetVolume(), c.max);
            EXPECT_GE(element.GetPitch(), c.min);
            EXPECT_LE(element.GetPitch(), c.max);
        }
    }
}

// --- Service slot and record -----------------------------------------------------------------

TEST_F(SFXManagerTest, InstanceMakesAHotInstanceOnce_ADestroyedManagerCountsAsAbsent)
{
    EXPECT_EQ(SFXManager::Peek(), nullptr) << "peeking creates nothing";
    SFXManager* hot = SFXManager::Instance();
    EXPECT_EQ(hot->Owner().Name(), "SFXManager_HOT_INSTANCE");
    EXPECT_TRUE(hot->Owner().IsPersistent());
    EXPECT_EQ(SFXManager::Instance(), hot);
    EXPECT_EQ(Lines("SFXManager wasn't created. Creating hot instance."), 1u);

    world.Destroy(&hot->Owner());
    // Destroy takes full effect with the frame, so the slot is examined after one has passed.
    Frames(1);
    EXPECT_EQ(SFXManager::Peek(), nullptr);
    SFXManager* next = SFXManager::Instance();
    // Compared with null and not with the old pointer, because the new manager may be given the
    // same address.
    EXPECT_NE(next, nullptr);
    // The log keeps the first message, so the second creation brings the count to two.
    EXPECT_EQ(Lines("SFXManager wasn't created. Creating hot instance."), 2u);
}

TEST_F(SFXManagerTest, ADuplicateDestroysItselfAtTheEndOfTheFrameWithoutLoadingAndTheFirstKeepsServing)
{
    AddList("IdToSfxList", {{"Known", Entry({shortClip})}});
    SFXManager& first = CreateManager();
    SFXManager& duplicate = CreateManager();
    EXPECT_EQ(SFXManager::Instance(), &first);
    EXPECT_EQ(duplicate.EntryCount(), 0u) << "a duplicate does not initialise";
    EXPECT_TRUE(duplicate.Owner().ActiveSelf()) << "only destroyed, not switched off";
    // Both objects are named "SFXManager", so the search by name below is clear only once the
    // duplicate is gone.
    Frames(1);
    EXPECT_EQ(world.Find("SFXManager"), &first.Owner());
    EXPECT_EQ(SFXManager::Instance()->Find("Known")->_sfxElements[0].GetAudioClip(), shortClip);
}

TEST_F(SFXManagerTest, PlayCountsTheSoundsItStartsFromTheLibrary)
{
    AddList("IdToSfxList", {{"Known", Entry({shortClip})}, {"Empty", Entry({})}});
    SFXManager& manager = CreateManager();
    manager.Play("Known");
    manager.Play("Known");
    manager.Play("Unknown");
    manager.Play("Empty");
    EXPECT_EQ(manager.StartedCount("Known"), 2);
    EXPECT_EQ(manager.StartedCount("Unknown"), 0);
    EXPECT_EQ(manager.StartedCount("Empty"), 0);
    // Building a stream without playing it starts nothing.
    manager.GetStreamBuilder("Known");
    // The builder was discarded unplayed, and the count grows in Play, not when a stream is built.
    EXPECT_EQ(manager.StartedCount("Known"), 2);
}

} // namespace
} // namespace Tovrin::testing
