// The device: the loopback render and its sample count, what reaches the device from a source's
// settings, 2D and 3D placement as the device sees and renders it, the listener, the pool of
// device sources and the lifetime of clip buffers.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AudioFixture.h"

namespace platform::testing {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Counts the entries logged at error level. It takes the engine as a parameter because the test
// that uses it builds its own engines rather than working on the fixture's.
size_t ErrorCount(const Engine& engine)
{
    size_t errors = 0;
    for (const LogEntry& entry : engine.Captured().Entries()) errors += entry.level == LogLevel::Error ? 1 : 0;
    return errors;
}

// --- The loopback render -------------------------------------------------------------------------

TEST_F(AudioTest, AHeadlessEngineRendersALoopbackDevice)
{
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_TRUE(audio.IsLoopback());
    EXPECT_EQ(audio.RenderedSamples(), 0);
    EXPECT_EQ(Warnings("audio:"), 0u);
}

// Device time follows the frame's length in ticks and ignores the time scale, so a paused game
// (scale 0) still renders a full second of sound in 60 frames of a sixtieth. Sample counts are
// totals since the engine started; the block holds the last frame only.
TEST(AudioDevice, EachFrameRendersItsRealTimeWhateverTheTimeScale)
{
    struct Case {
        Ticks frame;
        float timeScale;
        int frames;
        int64_t samples;
    };
    // At 1250 ticks a sample, 1,250,625 ticks make 1000.5 samples. Two such frames total exactly
    // 2001, rendered as 1000 and then 1001. Three total 3001.5, of which 3001 are rendered and the
    // half is carried on.
    const Case cases[] = {
        {kTicksPerSecond / 60, 1.0f, 60, 48000}, {kTicksPerSecond / 30, 1.0f, 30, 48000},
        {kTicksPerSecond / 60, 0.0f, 60, 48000}, {kTicksPerSecond / 60, 2.5f, 60, 48000},
        // 1000.5 samples a frame: whole samples are rendered and the half waits for the next frame.
        {1'250'625, 1.0f, 2, 2001}, {1'250'625, 1.0f, 3, 3001},
    };
    for (const Case& c : cases) {
        EngineSettings settings;
        settings.frameTicks = c.frame;
        // A new engine for each case starts the sample count at zero, with no fraction carried
        // over from the case before.
        Engine engine{settings};
        engine.GetTime().SetTimeScale(c.timeScale);
        int64_t before = 0;
        for (int i = 0; i < c.frames; ++i) {
            // Ends up as the count ahead of the last frame, so the difference below is what that
            // frame alone rendered.
            before = engine.GetAudio().RenderedSamples();
            engine.Frame();
        }
        const int64_t last = engine.GetAudio().RenderedSamples() - before;
        EXPECT_EQ(engine.GetAudio().RenderedSamples(), c.samples) << c.frames << " frames of " << c.frame << " ticks";
        EXPECT_EQ(engine.GetAudio().LastBlock().size(), static_cast<size_t>(last) * AudioSystem::kLoopbackChannels);
    }
}

TEST_F(AudioTest, TheRenderIsSilentWithoutASound)
{
    RunFrames(2);
    // One sixtieth of a second at 48000 samples a second is 800 samples for each channel. Two
    // frames ran, yet the block still holds 800 and not 1600, since each frame replaces it.
    EXPECT_EQ(audio.LastBlock().size(), 800u * AudioSystem::kLoopbackChannels);
    EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioTest, APlayingClipIsHeardAndSilenceFollowsItsEnd)
{
    AudioSource* source = MakeSource("Source", Tone(0.1f));
    source->Play();
    RunFrames(1);
    EXPECT_GT(Peak(), 0.3f);
    FramesUntilStopped(*source);
    // The frame in which the clip ends may still carry its last samples, so silence is checked one
    // frame later.
    RunFrames(1);
    EXPECT_EQ(Peak(), 0.0f);
}

// Silent is not the same as stopped: a muted, zero-volume or paused sound renders nothing but
// keeps its device source, so it can come back without having to find a free one.
TEST_F(AudioTest, HeldButSilentSoundsRenderNothing)
{
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> silence;
    };
    const Case cases[] = {
        {"muted", [](AudioSource& s) { s.mute = true; }},
        {"volume 0", [](AudioSource& s) { s.volume = 0.0f; }},
        {"paused", [](AudioSource& s) { s.Pause(); }},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource("Source", Tone(1.0f));
        source->Play();
        RunFrames(1);
        // The sound has to be audible first, or the zero peak below would prove nothing about the
        // way it was silenced.
        ASSERT_GT(Peak(), 0.3f) << c.name;
        c.silence(*source);
        RunFrames(2); // the first frame may fade out
        EXPECT_EQ(Peak(), 0.0f) << c.name;
        EXPECT_EQ(audio.SourcesInUse(), 1u) << c.name;
        // Gives the device source back, so the next case again counts exactly one in use and hears
        // only its own sound.
        source->Stop();
    }
}

// --- Settings on the device ----------------------------------------------------------------------

TEST_F(AudioTest, StoppedSourcesHaveNoDeviceState)
{
    AudioSource* source = MakeSource("Source", Tone(0.1f));
    EXPECT_FALSE(audio.DeviceState(*source));
    // No frame runs in this test: Play takes a device source at once and Stop gives it back at
    // once, so the state appears and disappears with the calls themselves.
    source->Play();
    EXPECT_TRUE(audio.DeviceState(*source));
    source->Stop();
    EXPECT_FALSE(audio.DeviceState(*source));
}

TEST_F(AudioTest, ChangesWhilePlayingReachTheDeviceWithinTheirRanges)
{
    struct Case {
        float volume;
        bool mute;
        float pitch;
        bool loop;
        float gain, devicePitch;
    };
    // Gain is held to 0..1, so volume 2 arrives as 1 and volume -1 as 0, and mute gives 0 whatever
    // the volume. Pitch 2 passes unchanged while -1 becomes 0. NaN turns into 0 for both, so it
    // never reaches the device.
    const Case cases[] = {
        {0.5f, false, 1.0f, false, 0.5f, 1.0f}, {1.0f, true, 1.0f, true, 0.0f, 1.0f},
        {2.0f, false, 2.0f, false, 1.0f, 2.0f}, {-1.0f, false, -1.0f, true, 0.0f, 0.0f},
        {std::nanf(""), false, std::nanf(""), false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource("Source", Tone(1.0f));
        source->Play();
        // The sound first plays a frame with its initial settings, so what follows is a change to
        // a running source and not its starting state. The new field values are picked up by the
        // next frame.
        RunFrames(1);
        source->volume = c.volume;
        source->mute = c.mute;
        source->pitch = c.pitch;
        source->loop = c.loop;
        RunFrames(1);
        const auto state = audio.DeviceState(*source);
        ASSERT_TRUE(state);
        EXPECT_FLOAT_EQ(state->gain, c.gain) << "volume " << c.volume << (c.mute ? ", muted" : "");
        EXPECT_FLOAT_EQ(state->pitch, c.devicePitch) << "pitch " << c.pitch;
        EXPECT_EQ(state->looping, c.loop);
        source->Stop();
    }
}

// The settings the framework gives every pooled stream: flat, with the widest distances a float has.
TEST_F(AudioTest, A2DSourceIsAtTheListenerWithNoAttenuation)
{
    AudioSource* source = MakeSource("Source", Level(1.0f));
    source->spatialBlend = 0.0f;
    source->minDistance = -kFloatMax;
    source->maxDistance = kFloatMax;
    source->loop = true;
    source->Play();
    RunFrames(2);
    const ChannelLevels atOrigin = Levels();

    // The object moves far away while the listener stays put. The device position is relative to
    // the listener and stays at zero, and a rolloff of 0 switches distance off, so the level must
    // match the one taken at the origin.
    source->Owner().SetPosition({100.0f, 0.0f, -40.0f});
    RunFrames(2);
    const auto state = audio.DeviceState(*source);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->relative);
    EXPECT_FLOAT_EQ(state->rolloff, 0.0f);
    EXPECT_EQ(state->position, glm::vec3(0.0f));
    const ChannelLevels far = Levels();
    // Rules out silence, which would satisfy the two equalities below just as well.
    EXPECT_GT(far.left, 0.2f);
    EXPECT_FLOAT_EQ(far.left, far.right);
    EXPECT_FLOAT_EQ(far.left, atOrigin.left);
}

TEST_F(AudioTest, DistancesTheDeviceRefusesAreFitted)
{
    struct Case {
        float minDistance, maxDistance;
        float reference, max;
    };
    // A negative or NaN minimum becomes 0 and an infinite maximum becomes the largest float. A
    // maximum below the minimum is raised to it, so 5 to 2 arrives as 5 to 5. Two NaNs end up as 0
    // and 0.
    const Case cases[] = {
        {-kFloatMax, kFloatMax, 0.0f, kFloatMax},
        {-kInfinity, kInfinity, 0.0f, kFloatMax},
        {5.0f, 2.0f, 5.0f, 5.0f},
        {std::nanf(""), std::nanf(""), 0.0f, 0.0f},
    };
    // The distances are fitted the same way for flat and for placed sounds, although a flat one
    // does not use them to fade.
    for (const float blend : {0.0f, 1.0f}) {
        for (const Case& c : cases) {
            AudioSource* source = MakeSource("Source", Tone(1.0f));
            source->spatialBlend = blend;
            source->minDistance = c.minDistance;
            source->maxDistance = c.maxDistance;
            source->Play();
            RunFrames(1);
            const auto state = audio.DeviceState(*source);
            ASSERT_TRUE(state);
            EXPECT_FLOAT_EQ(state->referenceDistance, c.reference) << c.minDistance << " to " << c.maxDistance;
            EXPECT_FLOAT_EQ(state->maxDistance, c.max) << c.minDistance << " to " << c.maxDistance;
            source->Stop();
        }
    }
}

TEST_F(AudioTest, A3DSourceFollowsItsObjectsWorldPosition)
{
    SceneObject* parent = world.CreateObject("Parent");
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    AudioSource* source = MakeSource("Source", Tone(1.0f), parent);
    source->Owner().SetLocalPosition({0.0f, 2.0f, 5.0f});
    source->spatialBlend = 1.0f;
    source->Play();
    // Read before any frame has run, so Play itself must already place the source: the parent's
    // (10, 0, 0) plus the local (0, 2, 5). Otherwise the sound would start in the wrong place.
    auto state = audio.DeviceState(*source);
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->relative);
    EXPECT_FLOAT_EQ(state->rolloff, 1.0f);
    EXPECT_EQ(state->position, glm::vec3(10.0f, 2.0f, 5.0f));

    // Only the parent moves. The source has to take its world position anew each frame, and the
    // state is fetched again because the earlier one is a snapshot.
    parent->SetPosition({20.0f, 0.0f, 0.0f});
    RunFrames(1);
    state = audio.DeviceState(*source);
    EXPECT_EQ(state->position, glm::vec3(20.0f, 2.0f, 5.0f));
}

// Heard levels straight ahead of the listener, against the level at the minimum distance.
TEST_F(AudioTest, DistanceFadesA3DSoundByTheInverseLawScaledByTheBlend)
{
    struct Case {
        float blend, minDistance, maxDistance, distance;
        float ratio;
    };
    // The ratio is min / (min + blend * (d - min)), with d first held between the minimum and
    // maximum distance. Blend 0.5 at distance 4 gives 1 / (1 + 0.5 * 3) = 0.4; distance 50 with a
    // maximum of 5 counts as 5 and gives 0.2; distance 0.5 counts as 1 and stays at full level.
    const Case cases[] = {
        {1.0f, 1.0f, 500.0f, 0.5f, 1.0f}, {1.0f, 1.0f, 500.0f, 4.0f, 0.25f}, {1.0f, 2.0f, 500.0f, 8.0f, 0.25f},
        {1.0f, 1.0f, 5.0f, 50.0f, 0.2f},  {0.5f, 1.0f, 500.0f, 4.0f, 0.4f},  {0.0f, 1.0f, 500.0f, 100.0f, 1.0f},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource("Source", Level(1.0f));
        source->loop = true;
        source->spatialBlend = c.blend;
        source->minDistance = c.minDistance;
        source->maxDistance = c.maxDistance;
        // At the minimum distance there is no fading yet, so this level is the reference. Dividing
        // by it cancels whatever the clip and the stereo mix contribute, as the sound stays
        // straight ahead.
        source->Owner().SetPosition({0.0f, 0.0f, c.minDistance});
        source->Play();
        RunFrames(2);
        const float full = Levels().left;
        source->Owner().SetPosition({0.0f, 0.0f, c.distance});
        RunFrames(2); // the first frame may fade between the two
        const ChannelLevels heard = Levels();
        EXPECT_NEAR(heard.left / full, c.ratio, 0.005f) << "blend " << c.blend << " at " << c.distance;
        EXPECT_FLOAT_EQ(heard.left, heard.right) << "blend " << c.blend << " at " << c.distance;
        source->Stop();
    }
}

// With no rotation the listener looks along +z and has +x on its right. Turned back, its right is
// -x, so a sound at +x is on the left. Facing +x, its right is -z. A listener at x = 10 has a
// sound at x = 5 on its left, because only the offset between them counts.
TEST_F(AudioTest, SoundsAreHeardOnTheirSideOfTheListener)
{
    enum class Side { Left, Right };
    const glm::quat facingBack = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat facingRight = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)); // +z turns to +x
    struct Case {
        const char* name;
        glm::vec3 listener;
        glm::quat rotation;
        glm::vec3 sound;
        Side side;
    };
    const Case cases[] = {
        {"to the right", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), {5, 0, 0}, Side::Right},
        {"to the left", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), {-5, 0, 0}, Side::Left},
        {"right, listener turned back", glm::vec3(0.0f), facingBack, {5, 0, 0}, Side::Left},
        {"ahead, listener facing +x", glm::vec3(0.0f), facingRight, {0, 0, -5}, Side::Right},
        {"listener beyond the sound", {10, 0, 0}, glm::quat(1, 0, 0, 0), {5, 0, 0}, Side::Left},
    };
    for (const Case& c : cases) {
        // The listener keeps its pose until it is set again, so every case sets both position and
        // rotation.
        audio.SetListener(c.listener, c.rotation);
        AudioSource* source = MakeSource("Source", Level(1.0f));
        source->loop = true;
        source->spatialBlend = 1.0f;
        source->Owner().SetPosition(c.sound);
        source->Play();
        RunFrames(2);
        const ChannelLevels heard = Levels();
        const float louder = c.side == Side::Right ? heard.right : heard.left;
        const float softer = c.side == Side::Right ? heard.left : heard.right;
        EXPECT_GT(louder, 0.05f) << c.name;
        // Asks for a clear difference between the channels and not merely a larger value, so a
        // nearly centred sound fails.
        EXPECT_GT(louder, 3.0f * softer) << c.name;
        source->Stop();
    }
}

// The device's stereo mix favours the front, so a mirrored depth axis would show.
TEST_F(AudioTest, ASoundAheadIsHeardFullerThanOneBehind)
{
    const auto levelAt = [this](glm::vec3 position) {
        AudioSource* source = MakeSource("Source", Level(1.0f));
        source->loop = true;
        source->spatialBlend = 1.0f;
        source->Owner().SetPosition(position);
        source->Play();
        RunFrames(2);
        // Stopping before the levels are read does no harm, as no frame is rendered in between and
        // the last block still holds the sound. It also keeps two calls in one comparison from
        // overlapping, in whichever order they are evaluated.
        source->Stop();
        return Levels().left;
    };
    EXPECT_GT(levelAt({0, 0, 1}), 1.2f * levelAt({0, 0, -1}));
    // Turned half round, the listener has -z ahead, so the fuller side must swap with it. A depth
    // axis fixed to the world would pass the first comparison and fail this one.
    audio.SetListener(glm::vec3(0.0f), glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_GT(levelAt({0, 0, -1}), 1.2f * levelAt({0, 0, 1}));
}

// --- Device sources ------------------------------------------------------------------------------

TEST_F(AudioTest, WhenEveryDeviceSourceIsBusyPlayWarnsAndTheSoundStaysSilent)
{
    const auto clip = Tone(1.0f);
    const size_t count = 260; // more than the device's sources (256 unless configured otherwise)
    std::vector<AudioSource*> sources;
    for (size_t i = 0; i < count; ++i) {
        sources.push_back(MakeSource("Source" + std::to_string(i), clip));
        sources.back()->Play();
    }
    // The limit is taken from what the device actually made and not from a fixed 256, because it
    // can be configured. The check below stops the test if the device had room for every sound, as
    // then nothing would be refused.
    const size_t made = audio.SourcesMade();
    ASSERT_LT(made, count);
    size_t playing = 0;
    for (const AudioSource* source : sources) playing += source->IsPlaying() ? 1 : 0;
    EXPECT_EQ(playing, made);
    EXPECT_EQ(audio.SourcesInUse(), made);
    // Each refused Play warns once: with 256 sources, 260 - 256 = 4 warnings. Source259 is the
    // last one made, so it must be among the refused, and its warning names both clip and object.
    EXPECT_EQ(Warnings("every sound source is in use"), count - made);
    EXPECT_EQ(Warnings("'tone' stays silent on Source259"), 1u);

    RunFrames(2);
    sources.front()->Stop();
    // A refused sound is not queued; it needs another Play once a source is free. The unchanged
    // count of sources made shows that the released one was used again.
    sources.back()->Play();
    EXPECT_TRUE(sources.back()->IsPlaying());
    EXPECT_EQ(audio.SourcesMade(), made);
}

// --- Clip buffers --------------------------------------------------------------------------------

TEST_F(AudioTest, AClipLivesAsLongAsItsSoundAndThenFreesItsBuffer)
{
    auto clip = Tone(0.1f);
    const std::weak_ptr<AudioClip> watch = clip;
    // The clip is moved in, so the component holds the only strong reference and the weak one can
    // tell when the clip is gone.
    AudioSource* source = MakeSource("Source", std::move(clip));
    source->Play();
    // Dropping the component's reference in mid-play must not end the sound: the playing side
    // keeps the clip alive until it stops, since the device is still reading its buffer.
    source->clip.reset();
    RunFrames(1);
    EXPECT_FALSE(watch.expired());
    EXPECT_GT(Peak(), 0.3f);
    FramesUntilStopped(*source);
    EXPECT_TRUE(watch.expired()); // freed on the device without an error (see the fixture)
}

// The clip is shared by two engines that live one after the other. Whatever the first device made
// for it goes with that engine, so the second has to make its own before it can play the clip.
TEST(AudioDevice, AClipOutlivesItsEngineAndPlaysOnTheNext)
{
    const auto clip = Tone(0.1f);
    for (int run = 0; run < 2; ++run) {
        Engine engine{EngineSettings{}};
        AudioSource* source = engine.GetWorld().CreateObject("Source")->AddComponent<AudioSource>();
        source->clip = clip;
        source->Play();
        engine.Frame();
        float peak = 0.0f;
        for (float sample : engine.GetAudio().LastBlock()) peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.3f) << "run " << run;
        EXPECT_EQ(ErrorCount(engine), 0u) << "run " << run;
    }
}

} // namespace
} // namespace platform::testing
