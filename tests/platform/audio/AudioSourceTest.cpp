// Playback of one source and another: starts, ends, pitch, loops, pause, stop, seeking, and
// what switching off, copying and clip changes do.
#include <functional>
#include <string>
#include <vector>

#include "AudioFixture.h"

namespace platform::testing {
namespace {

// Length of one engine frame in seconds. The frame counts expected below follow from it: a clip of
// 0.3 s lasts 18 frames, one of 0.1 s lasts 6.
constexpr float kFrame = 1.0f / 60.0f;

// --- Starting and ending ---------------------------------------------------------------------

TEST_F(AudioTest, PlayStartsTheClipAtOnce)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    ASSERT_FALSE(source->IsPlaying());
    source->Play();
    // No frame has run yet: the state changes and the device source is taken within the call to
    // Play.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(audio.SourcesInUse(), 1u);
}

// A clip ends after its length divided by its pitch in real frames, within one frame: the
// device steps through clips of another rate than its own in rounded steps.
TEST_F(AudioTest, AClipEndsAfterItsLengthOverPitchInRealFrames)
{
    struct Case {
        int rate;
        float pitch;
        float timeScale;
        int frames; // 0.3 s / pitch at 60 frames a second
    };
    // Pitch divides the 18 frames: 18 / 2 = 9 and 18 / 0.5 = 36. The rows with another time scale
    // still expect 18, because sound keeps to real time even when game time stands still at scale
    // 0.
    const Case cases[] = {
        {48000, 1.0f, 1.0f, 18}, {44100, 1.0f, 1.0f, 18}, {22050, 1.0f, 1.0f, 18},
        {48000, 2.0f, 1.0f, 9},  {44100, 2.0f, 1.0f, 9},  {48000, 0.5f, 1.0f, 36},
        {48000, 1.0f, 0.0f, 18}, {48000, 1.0f, 0.5f, 18}, {44100, 1.0f, 3.0f, 18},
    };
    for (const Case& c : cases) {
        const std::string name = "rate " + std::to_string(c.rate) + ", pitch " + std::to_string(c.pitch) +
                                 ", time scale " + std::to_string(c.timeScale);
        engine.GetTime().SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource("Source", Tone(0.3f, c.rate));
        source->pitch = c.pitch;
        source->Play();
        const int frames = FramesUntilStopped(*source);
        EXPECT_GE(frames, c.frames - 1) << name;
        EXPECT_LE(frames, c.frames + 1) << name;
        // A sound that ends by itself resets its place, just as Stop does.
        EXPECT_FLOAT_EQ(source->Time(), 0.0f) << name;
        EXPECT_EQ(audio.SourcesInUse(), 0u) << name << ": an ended sound gives its device source back";
    }
}

TEST_F(AudioTest, AtTheDevicesRateAndPitchOneTheEndIsExact)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->Play();
    RunFrames(17);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, TimeFollowsRealTimeTimesPitch)
{
    struct Case {
        float pitch;
        float timeScale;
        float expected; // after 6 frames
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.1f}, {2.0f, 1.0f, 0.2f}, {0.5f, 1.0f, 0.05f}, {1.0f, 0.0f, 0.1f}, {1.0f, 4.0f, 0.1f},
    };
    // Six frames are 0.1 s, so pitch 2 reads 0.2 and pitch 0.5 reads 0.05, while the time scale
    // makes no difference.
    for (const Case& c : cases) {
        engine.GetTime().SetTimeScale(c.timeScale);
        // A full second is longer than the furthest place read, 0.2 s, so no sound ends and resets
        // its time before the check.
        AudioSource* source = MakeSource("Source", Tone(1.0f));
        source->pitch = c.pitch;
        source->Play();
        RunFrames(6);
        EXPECT_NEAR(source->Time(), c.expected, 1e-4f) << "pitch " << c.pitch << ", time scale " << c.timeScale;
        source->Stop();
    }
}

TEST_F(AudioTest, ALoopingClipPlaysOnAndWrapsAround)
{
    AudioSource* source = MakeSource("Source", Tone(0.1f));
    source->loop = true;
    source->Play();
    RunFrames(63); // 1.05 s: ten and a half plays
    EXPECT_TRUE(source->IsPlaying());
    // Time is the place within the clip, not the total played: 1.05 s less ten plays of 0.1 s
    // leaves 0.05.
    EXPECT_NEAR(source->Time(), 0.05f, 1e-3f);
}

TEST_F(AudioTest, LoopSwitchedOffWhilePlayingEndsAtTheNextEnd)
{
    AudioSource* source = MakeSource("Source", Tone(0.1f));
    source->loop = true;
    source->Play();
    RunFrames(9); // 0.15 s: into the second play
    ASSERT_TRUE(source->IsPlaying());
    // The flag is taken up by the sound already playing. It must not cut the current play short,
    // only keep it from starting over.
    source->loop = false;
    const int frames = FramesUntilStopped(*source);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 4); // the second play ends at 0.2 s, 3 frames on
}

TEST_F(AudioTest, PlayOnAPlayingSourceStartsOver)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->Play();
    RunFrames(12);
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    // Starting over reuses the sound's device source; it does not lay a second sound over the
    // first.
    EXPECT_EQ(audio.SourcesInUse(), 1u);
    const int frames = FramesUntilStopped(*source);
    // The full 18 frames again, so the 12 already played do not count.
    EXPECT_EQ(frames, 18);
}

TEST_F(AudioTest, TwoSourcesPlayAtOnceAndEndEachInItsTime)
{
    AudioSource* shorter = MakeSource("Short", Tone(0.1f));
    AudioSource* longer = MakeSource("Long", Tone(0.3f));
    shorter->Play();
    longer->Play();
    EXPECT_EQ(audio.SourcesInUse(), 2u);
    // One frame past the 6 that the short clip lasts. The 12 further frames below make 19, one
    // past the long clip's 18.
    RunFrames(7);
    EXPECT_FALSE(shorter->IsPlaying());
    EXPECT_TRUE(longer->IsPlaying());
    EXPECT_NEAR(longer->Time(), 7 * kFrame, 1e-4f);
    EXPECT_EQ(audio.SourcesInUse(), 1u);
    RunFrames(12);
    EXPECT_FALSE(longer->IsPlaying());
    EXPECT_EQ(audio.SourcesInUse(), 0u);
}

TEST_F(AudioTest, MuteSilencesButPlaybackRunsOn)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->mute = true;
    source->Play();
    RunFrames(6);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.1f, 1e-4f);
    // 6 of the 18 frames are played, so 12 remain. A muted sound ends when it would have ended
    // aloud.
    EXPECT_EQ(FramesUntilStopped(*source), 12);
}

// --- Pause and stop ------------------------------------------------------------------------------

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOn)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->Play();
    RunFrames(6);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    const float held = source->Time();
    EXPECT_NEAR(held, 0.1f, 1e-4f);

    RunFrames(60); // far past the clip's end: a paused sound never ends
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FLOAT_EQ(source->Time(), held);
    // A paused sound keeps its device source, unlike a stopped or ended one, so sounds left paused
    // go on occupying theirs.
    EXPECT_EQ(audio.SourcesInUse(), 1u);

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(6);
    EXPECT_NEAR(source->Time(), 0.2f, 1e-4f);
    // 6 frames before the pause and 6 after it leave 6 of 18; the 60 paused frames count for
    // nothing.
    EXPECT_EQ(FramesUntilStopped(*source), 6);
}

TEST_F(AudioTest, PauseAndUnPauseOutOfTurnChangeNothing)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->Pause(); // stopped: stays stopped
    // UnPause resumes a paused sound but does not start a stopped one, and no device source is
    // taken for it.
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_EQ(audio.SourcesInUse(), 0u);

    source->Play();
    RunFrames(3);
    source->UnPause(); // playing: plays on from where it is
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 3 * kFrame, 1e-4f);
}

TEST_F(AudioTest, StopEndsTheSoundAndResetsTime)
{
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> before;
    };
    // The paused case matters because IsPlaying is already false there, yet Stop must still clear
    // the pause and give the device source back.
    const Case cases[] = {
        {"playing", [](AudioSource&) {}},
        {"paused", [](AudioSource& s) { s.Pause(); }},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource("Source", Tone(0.3f));
        source->Play();
        RunFrames(6);
        c.before(*source);
        source->Stop();
        EXPECT_FALSE(source->IsPlaying()) << c.name;
        EXPECT_FALSE(source->IsPaused()) << c.name;
        EXPECT_FLOAT_EQ(source->Time(), 0.0f) << c.name;
        EXPECT_EQ(audio.SourcesInUse(), 0u) << c.name;

        source->Play(); // from the start again
        // All 18 frames play, so neither the old place nor the pause has outlived the stop.
        EXPECT_EQ(FramesUntilStopped(*source), 18) << c.name;
    }
}

// --- Seeking -------------------------------------------------------------------------------------

TEST_F(AudioTest, SetTimeSeeksAPlayingSound)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->Play();
    RunFrames(2);
    source->SetTime(0.2f);
    EXPECT_NEAR(source->Time(), 0.2f, 1e-4f);
    // From 0.2 s there is 0.1 s left, 6 frames. Without the seek it would be 16.
    EXPECT_EQ(FramesUntilStopped(*source), 6);
}

TEST_F(AudioTest, SetTimeSeeksAPausedSound)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->Play();
    RunFrames(2);
    source->Pause();
    source->SetTime(0.05f);
    EXPECT_NEAR(source->Time(), 0.05f, 1e-4f);
    source->UnPause();
    // From 0.05 s there is 0.25 s left, 15 frames, so the place set during the pause is where the
    // sound resumes.
    EXPECT_EQ(FramesUntilStopped(*source), 15);
}

TEST_F(AudioTest, SetTimeWhileStoppedIsWhereTheNextPlayStarts)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    // With no sound to move, the place is kept for the next Play, and Time reads it back
    // meanwhile.
    source->SetTime(0.2f);
    EXPECT_FLOAT_EQ(source->Time(), 0.2f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_NEAR(source->Time(), 0.2f, 1e-4f);
    EXPECT_EQ(FramesUntilStopped(*source), 6);

    source->Play(); // the seek was for one play only
    // Had the place been kept, this play would last 6 frames again instead of 18.
    EXPECT_EQ(FramesUntilStopped(*source), 18);
}

TEST_F(AudioTest, SetTimeIsClampedToTheClip)
{
    struct Case {
        float seconds;
        float lowest, highest; // what Time may read back
    };
    // A negative time becomes the start. A time at or past the end lands within the last 0.01 s of
    // the clip, so Time may read slightly less than 0.3.
    const Case cases[] = {{-1.0f, 0.0f, 0.0f}, {0.3f, 0.29f, 0.3f}, {5.0f, 0.29f, 0.3f}};
    for (const Case& c : cases) {
        AudioSource* source = MakeSource("Source", Tone(0.3f));
        source->Play();
        source->SetTime(c.seconds);
        EXPECT_GE(source->Time(), c.lowest) << c.seconds;
        EXPECT_LE(source->Time(), c.highest) << c.seconds;
        // From the start the whole clip of 18 frames may play, while from the end the sound must
        // be over within one frame.
        EXPECT_LE(FramesUntilStopped(*source), c.seconds < 0.0f ? 18 : 1) << c.seconds;
    }
}

// --- Clips ---------------------------------------------------------------------------------------

TEST_F(AudioTest, NothingToPlayLeavesTheSourceStoppedQuietly)
{
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> clip;
    };
    // Clips without samples, in either format, and one whose length cannot be worked out, because
    // samples divided by a rate of 0 give no duration.
    const Case cases[] = {
        {"no clip", nullptr},
        {"no float samples", std::make_shared<AudioClip>("empty", std::vector<float>{}, 48000)},
        {"no 16-bit samples", std::make_shared<AudioClip>("empty", std::vector<int16_t>{}, 48000)},
        {"no sample rate", std::make_shared<AudioClip>("rateless", std::vector<float>(480, 0.5f), 0)},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource("Source", c.clip);
        source->Play();
        // Seeking must be harmless as well, since there is no clip length to clamp the time to.
        source->SetTime(0.1f);
        EXPECT_FALSE(source->IsPlaying()) << c.name;
        EXPECT_EQ(audio.SourcesInUse(), 0u) << c.name;
        RunFrames(2);
        EXPECT_FALSE(source->IsPlaying()) << c.name;
    }
    // Having nothing to play is an ordinary state and logs no audio warning, unlike playing on a
    // switched-off source.
    EXPECT_EQ(Warnings("audio:"), 0u);
}

TEST_F(AudioTest, AClipOf16BitSamplesPlaysLikeAFloatOne)
{
    // 14400 samples at 48000 a second make 0.3 s. The constant 16000 is about half of the 16-bit
    // maximum.
    const std::vector<int16_t> samples(14400, 16000);
    AudioSource* source = MakeSource("Source", std::make_shared<AudioClip>("pcm", samples, 48000));
    EXPECT_FLOAT_EQ(source->clip->Length(), 0.3f);
    source->Play();
    // Sound is rendered at the end of a frame, so one has to run before Peak has a block to
    // measure. It also leaves 17 of the 18 frames.
    RunFrames(1);
    EXPECT_GT(Peak(), 0.1f);
    EXPECT_EQ(FramesUntilStopped(*source), 17);
}

TEST_F(AudioTest, ChangingTheClipWhilePlayingTakesEffectAtTheNextPlay)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->Play();
    RunFrames(6);
    source->clip = Tone(0.1f, 48000, "other"); // the first clip lives on in the sound
    EXPECT_TRUE(source->IsPlaying());
    // 18 - 6 = 12, the rest of the first clip. The new one lasts 6 frames and is first heard at
    // the Play below.
    EXPECT_EQ(FramesUntilStopped(*source), 12);
    source->Play();
    EXPECT_EQ(FramesUntilStopped(*source), 6);
}

// --- Switching off, destroying, copying ----------------------------------------------------------

TEST_F(AudioTest, SwitchingOffStopsTheSoundForGood)
{
    struct Case {
        const char* name;
        std::function<void(AudioSource&, bool on)> set;
    };
    // Three ways for a source to go off. In the parent case neither the source nor its own object
    // is touched, so the sound has to follow the state it inherits.
    const Case cases[] = {
        {"object", [](AudioSource& s, bool on) { s.Owner().SetActive(on); }},
        {"parent", [](AudioSource& s, bool on) { s.Owner().Parent()->SetActive(on); }},
        {"component", [](AudioSource& s, bool on) { s.SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SceneObject* parent = world.CreateObject("Parent");
        AudioSource* source = MakeSource("Source", Tone(0.3f), parent);
        source->Play();
        RunFrames(6);
        c.set(*source, false);
        // Checked without running a frame: the sound ends within the switching off.
        EXPECT_FALSE(source->IsPlaying()) << c.name;
        EXPECT_FLOAT_EQ(source->Time(), 0.0f) << c.name;
        EXPECT_EQ(audio.SourcesInUse(), 0u) << c.name;
        c.set(*source, true);
        // Gives the source a frame in which it could start again, so the check below would catch a
        // late restart.
        RunFrames(1);
        EXPECT_FALSE(source->IsPlaying()) << c.name << ": not resumed";
    }
}

TEST_F(AudioTest, PlayOnASwitchedOffSourceWarnsAndStaysStopped)
{
    AudioSource* source = MakeSource("Source", Tone(0.3f));
    source->Owner().SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.SourcesInUse(), 0u);
    // The text names the clip and the object, so the silent source can be found from the log. It
    // has to stay below error level, since the fixture's TearDown fails on errors.
    EXPECT_EQ(Warnings("'tone' won't play on Source: the source is switched off"), 1u);
}

TEST_F(AudioTest, DestroyingGivesTheDeviceSourceBackForTheNextSound)
{
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> destroy;
    };
    // Destroying the component alone leaves its object in the world, and the sound must end in
    // that case too.
    const Case cases[] = {
        {"object", [this](AudioSource& s) { world.Destroy(&s.Owner()); }},
        {"component", [this](AudioSource& s) { world.Destroy(&s); }},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource("Source", Tone(0.3f));
        source->Play();
        RunFrames(2);
        ASSERT_EQ(audio.SourcesInUse(), 1u) << c.name;
        c.destroy(*source);
        // The device source is looked at after a frame has run, not straight after the call to
        // Destroy.
        RunFrames(1);
        EXPECT_EQ(audio.SourcesInUse(), 0u) << c.name;

        AudioSource* next = MakeSource("Next", Tone(0.3f));
        next->Play();
        EXPECT_TRUE(next->IsPlaying()) << c.name;
        // This counts the device sources ever made, not those in use. It stays at 1 through both
        // cases because each sound gives its source back before the next one starts.
        EXPECT_EQ(audio.SourcesMade(), 1u) << c.name << ": the same device source serves again";
        // This source stays in the world, so it is stopped to free the device source for the next
        // case.
        next->Stop();
    }
}

TEST_F(AudioTest, ACopyTakesTheSettingsButNotTheSound)
{
    AudioSource* original = MakeSource("Original", Tone(0.3f));
    original->loop = true;
    original->volume = 0.25f;
    original->spatialBlend = 1.0f;
    original->Play();
    RunFrames(3);

    // Copied while the original is playing, so a sound carried over by mistake would show up here.
    AudioSource* copy = world.Instantiate(original->Owner())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    // Both sources point to the same clip; the samples are not duplicated.
    EXPECT_EQ(copy->clip, original->clip);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->volume, 0.25f);
    EXPECT_FLOAT_EQ(copy->spatialBlend, 1.0f);
    EXPECT_FALSE(copy->IsPlaying());
    // The one in use is the original's. The copy takes a device source when it is played.
    EXPECT_EQ(audio.SourcesInUse(), 1u);

    // Removes the original and its sound. The copy must still play, so it cannot lean on the
    // original's state, and its own pointer keeps the clip alive.
    world.Destroy(&original->Owner());
    RunFrames(1);
    copy->Play();
    RunFrames(3);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_NEAR(copy->Time(), 3 * kFrame, 1e-4f);
    EXPECT_EQ(audio.SourcesInUse(), 1u);
}

} // namespace
} // namespace platform::testing
