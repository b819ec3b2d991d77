// A settings layer on its own: clamping, which sets raise events, reset, and the volume and
// pitch tweens with what stops them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/audio/AudioSettingsLayer.h"

namespace Tovrin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every event of a layer, in order, as "volume 0.5", "mute true" and the like.
struct EventLog {
    // The listeners capture this and are not removed again, so the log must not be copied or
    // moved, and the layer must raise nothing once the log is gone.
    explicit EventLog(AudioSettingsLayer& layer)
    {
        layer.OnVolumeChanged().Add([this](float v) { Note("volume", v); });
        layer.OnPitchChanged().Add([this](float v) { Note("pitch", v); });
        layer.OnMute().Add([this](bool v) { events.push_back(std::string("mute ") + (v ? "true" : "false")); });
        layer.OnPause().Add([this](bool v) { events.push_back(std::string("pause ") + (v ? "true" : "false")); });
    }
    // to_string writes six decimals and the cut keeps four characters: 0.3 becomes "0.300000" and
    // then "0.30". Digits are cut off, not rounded.
    void Note(const char* what, float value)
    {
        values.push_back(value);
        events.push_back(std::string(what) + " " + std::to_string(value).substr(0, 4));
    }
    // Empties the event texts but not values, so tests that look at the numbers clear those
    // themselves.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    // Kept uncut for numeric checks. Volume and pitch share the one list, so a test can tell them
    // apart only by what it set.
    std::vector<float> values; // volume and pitch values raised
};

class AudioSettingsLayerTest : public ::testing::Test {
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    // Without this call TweenVolume and TweenPitch throw std::logic_error, as the test of a loose
    // layer shows.
    AudioSettingsLayerTest() { layer.UseTweens(engine.GetTweens()); } // as its container does

    // The order of these members matters: they are destroyed in reverse, so the engine, whose
    // tweens the layer uses, outlives both the layer and the log.
    platform::Engine engine{platform::EngineSettings{}};
    AudioSettingsLayer layer;
    EventLog log{layer};
};

TEST_F(AudioSettingsLayerTest, StartsAtVolumeOnePitchOneNotMutedNotPaused)
{
    EXPECT_FLOAT_EQ(layer.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(layer.Pitch(), 1.0f);
    EXPECT_FALSE(layer.Mute());
    EXPECT_FALSE(layer.Pause());
}

TEST_F(AudioSettingsLayerTest, VolumeAndPitchAreClampedAndTheClampedValueIsRaised)
{
    struct Case {
        const char* name;
        std::function<void(AudioSettingsLayer&, float)> set;
        std::function<float(const AudioSettingsLayer&)> get;
        float value;
        float stored;
    };
    const auto setVolume = [](AudioSettingsLayer& l, float v) { l.SetVolume(v); };
    const auto setPitch = [](AudioSettingsLayer& l, float v) { l.SetPitch(v); };
    const auto volume = [](const AudioSettingsLayer& l) { return l.Volume(); };
    const auto pitch = [](const AudioSettingsLayer& l) { return l.Pitch(); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The upper bound belongs to volume: pitch 3 is stored as it is, while volume 1.5 becomes 1.
    // NaN compares false with every bound, so it needs cases of its own; both setters must turn it
    // into 0.
    const Case cases[] = {
        {"volume 1.5", setVolume, volume, 1.5f, 1.0f},  {"volume -0.2", setVolume, volume, -0.2f, 0.0f},
        {"volume 0.4", setVolume, volume, 0.4f, 0.4f},  {"volume NaN", setVolume, volume, nan, 0.0f},
        {"pitch -1", setPitch, pitch, -1.0f, 0.0f},     {"pitch 3", setPitch, pitch, 3.0f, 3.0f},
        {"pitch 0.5", setPitch, pitch, 0.5f, 0.5f},     {"pitch NaN", setPitch, pitch, nan, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.values.clear();
        c.set(layer, c.value);
        EXPECT_FLOAT_EQ(c.get(layer), c.stored);
        // Exactly one event per set, carrying the stored value: for volume 1.5 the list is {1.0},
        // not {1.5}.
        EXPECT_THAT(log.values, ElementsAre(c.stored));
    }
}

TEST_F(AudioSettingsLayerTest, VolumeAndPitchRaiseOnEverySet_MuteAndPauseOnlyOnChange)
{
    // The layer already stands at volume 1, pitch 1, not muted and not paused, so none of these
    // five sets changes anything. Three events must come all the same, from the volume and pitch
    // sets.
    layer.SetVolume(1.0f);
    layer.SetVolume(1.0f);
    layer.SetPitch(1.0f);
    layer.SetMute(false);
    layer.SetPause(false);
    EXPECT_THAT(log.Take(), ElementsAre("volume 1.00", "volume 1.00", "pitch 1.00"));

    layer.SetMute(true);
    layer.SetMute(true);
    layer.SetPause(true);
    layer.SetPause(true);
    EXPECT_THAT(log.Take(), ElementsAre("mute true", "pause true"));
    EXPECT_TRUE(layer.Mute());
    EXPECT_TRUE(layer.Pause());
}

TEST_F(AudioSettingsLayerTest, ResetAlwaysRaisesVolumeAndPitch_MuteAndPauseOnlyIfSet)
{
    struct Case {
        bool muted;
        bool paused;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {false, false, {"volume 1.00", "pitch 1.00"}},
        {true, false, {"volume 1.00", "pitch 1.00", "mute false"}},
        {false, true, {"volume 1.00", "pitch 1.00", "pause false"}},
        {true, true, {"volume 1.00", "pitch 1.00", "mute false", "pause false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "muted " << c.muted << ", paused " << c.paused);
        layer.SetVolume(0.3f);
        layer.SetPitch(2.0f);
        layer.SetMute(c.muted);
        layer.SetPause(c.paused);
        // Drops the events of the four sets above, so that what is compared next comes from Reset
        // alone. The comparison covers the order too: volume, pitch, mute, pause.
        log.Take();
        layer.Reset();
        EXPECT_EQ(log.Take(), c.events);
        EXPECT_FLOAT_EQ(layer.Volume(), 1.0f);
        EXPECT_FLOAT_EQ(layer.Pitch(), 1.0f);
        EXPECT_FALSE(layer.Mute());
        EXPECT_FALSE(layer.Pause());
    }
}

TEST_F(AudioSettingsLayerTest, ResetStopsBothTweens)
{
    layer.TweenVolume(0.0f, 1.0f);
    layer.TweenPitch(3.0f, 1.0f);
    Frames(5);
    layer.Reset();
    // Reset raises events of its own. With those dropped, anything logged in the next ten frames
    // could come only from a tween that is still running.
    log.Take();
    Frames(10);
    EXPECT_THAT(log.events, IsEmpty());
    EXPECT_FLOAT_EQ(layer.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(layer.Pitch(), 1.0f);
}

// --- Tweens ----------------------------------------------------------------------------------

TEST_F(AudioSettingsLayerTest, TweensEndAtTheClampedEndValue)
{
    layer.TweenVolume(2.0f, 1.0f);
    layer.SetPitch(2.0f);
    layer.TweenPitch(-1.0f, 1.0f);
    // One second is 60 frames at the fixed step, so both tweens reach their end here.
    Frames(60);
    EXPECT_FLOAT_EQ(layer.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(layer.Pitch(), 0.0f);
    ASSERT_FALSE(log.values.empty());
    // The list holds both tweens' values, and a last volume step would have added 1. The check
    // therefore relies on the pitch tween, started second, stepping after the volume tween.
    EXPECT_FLOAT_EQ(log.values.back(), 0.0f) << "the last step raised the end value";
}

TEST_F(AudioSettingsLayerTest, AVolumeTweenStepsEveryFrameAndEndsAfterItsDuration)
{
    layer.TweenVolume(0.0f, 0.5f);
    log.values.clear();
    // Half a second is 30 steps at 60 frames a second. After 29 the volume must still lie between
    // the ends, and the 30th lands on 0.
    Frames(29);
    ASSERT_EQ(log.values.size(), 29u) << "one step a frame";
    EXPECT_GT(layer.Volume(), 0.0f);
    EXPECT_LT(layer.Volume(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(layer.Volume(), 0.0f);
    Frames(5);
    EXPECT_EQ(log.values.size(), 30u) << "nothing after the end";
}

TEST_F(AudioSettingsLayerTest, SettingTheVolumeStopsTheVolumeTweenButNotThePitchTween)
{
    layer.TweenVolume(0.0f, 1.0f);
    layer.TweenPitch(2.0f, 1.0f);
    Frames(10);
    layer.SetVolume(0.8f);
    const float pitchThen = layer.Pitch();
    log.Take();
    Frames(10);
    EXPECT_FLOAT_EQ(layer.Volume(), 0.8f);
    // rfind with position 0 tests for a prefix: it gives 0 for "pitch 1.30" and npos for a volume
    // event, which would mean the stopped tween still steps.
    for (const std::string& event : log.events) EXPECT_EQ(event.rfind("pitch", 0), 0u) << event;
    EXPECT_GT(layer.Pitch(), pitchThen) << "the pitch tween runs on";
}

TEST_F(AudioSettingsLayerTest, StopVolumeTweenLeavesTheValueWhereItIs)
{
    layer.TweenVolume(0.0f, 1.0f);
    Frames(10);
    const float reached = layer.Volume();
    layer.StopVolumeTween();
    log.Take();
    Frames(10);
    EXPECT_FLOAT_EQ(layer.Volume(), reached);
    EXPECT_THAT(log.events, IsEmpty());
}

TEST_F(AudioSettingsLayerTest, ASecondVolumeTweenStartsFromTheValueTheFirstReached)
{
    layer.TweenVolume(0.0f, 1.0f);
    Frames(20);
    const float reached = layer.Volume();
    // Makes sure the first tween has moved; from an unchanged 1 the climb back to 1 would prove
    // nothing.
    ASSERT_LT(reached, 1.0f);
    layer.TweenVolume(1.0f, 0.5f);
    log.values.clear();
    Frames(30);
    // The first tween had 40 of its 60 frames left. Had it run on beside the second, two values a
    // frame would give 60 here.
    ASSERT_EQ(log.values.size(), 30u) << "only the second tween steps";
    // Starting the comparison at the reached value also catches a second tween that begins lower,
    // for instance at 0.
    float previous = reached;
    for (const float value : log.values) {
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_FLOAT_EQ(layer.Volume(), 1.0f);
}

TEST_F(AudioSettingsLayerTest, AVolumeTweenRunsOnWhileTheGameIsStopped)
{
    // At time scale 0 a tween on scaled time would stand still, so reaching 0 after 30 frames
    // shows that this one runs on unscaled time.
    engine.GetTime().SetTimeScale(0.0f);
    layer.TweenVolume(0.0f, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(layer.Volume(), 0.0f);
}

TEST_F(AudioSettingsLayerTest, TheTweenHandleTakesFurtherSettings)
{
    int completed = 0;
    layer.TweenVolume(0.0f, 0.25f).OnComplete([&] { ++completed; });
    // The tween takes 15 frames; the five beyond them would show a second call of the handler.
    Frames(20);
    EXPECT_EQ(completed, 1);
}

// --- Copies and lifetime ---------------------------------------------------------------------

TEST_F(AudioSettingsLayerTest, ACopyTakesTheValuesButNeitherListenersNorTweens)
{
    layer.SetVolume(0.5f);
    layer.SetPitch(2.0f);
    layer.SetMute(true);
    layer.SetPause(true);
    // The tween starts after SetVolume because a set stops a running volume tween. No frame passes
    // before the copy is made, so the copy still finds 0.5.
    layer.TweenVolume(0.0f, 1.0f);
    AudioSettingsLayer copy(layer);
    log.Take();

    EXPECT_FLOAT_EQ(copy.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(copy.Pitch(), 2.0f);
    EXPECT_TRUE(copy.Mute());
    EXPECT_TRUE(copy.Pause());
    copy.SetVolume(0.1f);
    // The copied flag is true, so this is a real change and would raise an event on any listener
    // that had come along.
    copy.SetMute(false);
    EXPECT_THAT(log.events, IsEmpty()) << "the original's listeners stay with the original";
    copy.StopVolumeTween(); // must not stop the original's tween
    Frames(10);
    EXPECT_FLOAT_EQ(copy.Volume(), 0.1f);
    EXPECT_LT(layer.Volume(), 0.5f) << "the original's tween runs on";
}

TEST_F(AudioSettingsLayerTest, ALayerHandedNoTweensRefusesToTweenSayingSo)
{
    AudioSettingsLayer loose;
    // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
    try {
        loose.TweenVolume(0.0f, 1.0f);
        FAIL() << "a layer without tweens started a tween";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("no tweens were handed to this layer"));
    }
    EXPECT_THROW(loose.TweenPitch(2.0f, 1.0f), std::logic_error);
    EXPECT_FLOAT_EQ(loose.Volume(), 1.0f);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(AudioSettingsLayerTest, ALayerThatGoesTakesItsRunningTweensWithIt)
{
    auto owned = std::make_unique<AudioSettingsLayer>();
    owned->UseTweens(engine.GetTweens());
    owned->TweenVolume(0.0f, 1.0f);
    owned->TweenPitch(2.0f, 1.0f);
    // Lets both tweens get under way before their layer is freed.
    Frames(2);
    owned.reset();
    Frames(10); // the tweens' setters would write into the freed layer
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

} // namespace
} // namespace Tovrin::testing
