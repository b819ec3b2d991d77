// The sound controls: buttons and toggles that play a sound effect or a clip, and the sound and
// music toggles that mirror and flip their group's mute.
#include <gtest/gtest.h>

#include <string>

#include "SoundUiTest.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "ui/Button.h"
#include "ui/Toggle.h"
#include "ui_library/buttons/AudioClipButton.h"
#include "ui_library/buttons/SfxClipButton.h"
#include "ui_library/toggles/AudioClipToggle.h"
#include "ui_library/toggles/MusicToggle.h"
#include "ui_library/toggles/SfxClipToggle.h"
#include "ui_library/toggles/SoundToggle.h"

namespace Sendrik::UI::testing {
namespace {

class SoundControlsTest : public SoundUiTest {
protected:
    // An element with the engine's control `E` and then the control `T`.
    template <typename E, typename T>
    T& Make()
    {
        // The engine's control is added first, so it is already on the object when the sound
        // control is created.
        platform::SceneObject& object = MakeElement("Control");
        engineControl = object.AddComponent<E>();
        return *object.AddComponent<T>();
    }
    void Click() { Tap({50, 50}); }

    // Set anew by each Make, so it refers to the latest control only. It is kept as the common
    // base type, and tests that need a Toggle cast it back.
    platform::Selectable* engineControl = nullptr;
};

// --- Playing ---------------------------------------------------------------------------------

TEST_F(SoundControlsTest, SfxClipButtonPlaysItsIdOnEveryPressWhileEnabled_AnEmptyIdToo)
{
    auto& button = Make<platform::Button, Buttons::SfxClipButton>();
    button._sfxClip = "Click";
    Click();
    Click();
    EXPECT_EQ(Started("Click"), 2);

    button.SetEnabled(false);
    Click();
    EXPECT_EQ(Started("Click"), 2) << "no longer listening";

    button.SetEnabled(true);
    // The id is read at the press, so a change takes effect without the button being enabled
    // again.
    button._sfxClip = "";
    Click();
    EXPECT_EQ(Started(""), 1) << "passed on as it is: the library decides";
}

TEST_F(SoundControlsTest, AudioClipButtonPlaysItsClipAtItsVolumeAndPitchInTheDefaultGroup)
{
    auto& button = Make<platform::Button, Buttons::AudioClipButton>();
    // A second long, so the stream is still playing when it is looked up right after the click.
    button._audioClip = Tone("Chime", 1.0f);
    button._volume = 0.5f;
    button._pitch = 1.5f;
    Click();
    Tovrin::IAudioStream* stream = Groups().GetStreamByClip(button._audioClip.get());
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(stream->Settings().Volume(), 0.5f);
    EXPECT_FLOAT_EQ(stream->Settings().Pitch(), 1.5f);
    EXPECT_EQ(stream->Group(), Groups().DefaultGroup());
    EXPECT_EQ(stream->ID(), "");
    EXPECT_FALSE(stream->Loop());
}

TEST_F(SoundControlsTest, TheClipTogglesPlayOnlyOnClicksTheToggleAccepts)
{
    struct Case {
        const char* name;
        bool enabled, interactable;
        int plays;
    };
    const Case cases[] = {
        {"interactable", true, true, 1},
        {"not interactable", true, false, 0},
        {"toggle disabled", false, true, 0},
    };
    auto& sfx = Make<platform::Toggle, Toggles::SfxClipToggle>();
    sfx._sfxClip = "Click";
    // Fetched before the next Make overwrites engineControl.
    auto* sfxToggle = static_cast<platform::Toggle*>(engineControl);
    auto& clip = Make<platform::Toggle, Toggles::AudioClipToggle>();
    clip._audioClip = Tone("Chime", 1.0f);
    clip._volume = 0.25f;
    auto* clipToggle = static_cast<platform::Toggle*>(engineControl);
    // The clip toggle lies over the sound-effect toggle: each click reaches the clip toggle's
    // object only, so the sound-effect toggle is tried on its own first.
    clip.Owner().SetActive(false);
    for (const Case& c : cases) {
        // Started counts from the beginning of the test, so each case looks only at the
        // difference.
        const int before = Started("Click");
        // Both flags are set on the engine's toggle. The sound control itself stays enabled
        // throughout, so a silent click comes from the toggle's state alone.
        sfxToggle->SetEnabled(c.enabled);
        sfxToggle->interactable = c.interactable;
        Click();
        EXPECT_EQ(Started("Click") - before, c.plays) << "sound effect, " << c.name;
    }
    sfx.Owner().SetActive(false);
    clip.Owner().SetActive(true);
    for (const Case& c : cases) {
        clipToggle->SetEnabled(c.enabled);
        clipToggle->interactable = c.interactable;
        Click();
        const auto streams = Groups().GetStreamsByClip(clip._audioClip.get());
        EXPECT_EQ(static_cast<int>(streams.size()), c.plays) << "clip, " << c.name;
        for (Tovrin::IAudioStream* stream : streams) {
            EXPECT_FLOAT_EQ(stream->Settings().Volume(), 0.25f);
            // Ends the stream before the next case. Otherwise the one from "interactable" would
            // still be found and counted under "not interactable", where 0 is expected.
            Tovrin::AudioStreamExtensions::Stop(stream);
        }
    }
}

// --- Mute toggles ----------------------------------------------------------------------------

struct SoundCase {
    using Control = Toggles::SoundToggle;
    // Looked up on each call, so no group pointer is carried over from one test to the next.
    static Tovrin::IAudioGroup* Group() { return Tovrin::AudioGroupManager::Instance()->DefaultGroup(); }
    static Tovrin::IAudioGroup* OtherGroup() { return Tovrin::AudioGroupManager::Instance()->MusicGroup(); }
    // The preference that holds this group's mute: 1 when muted, 0 when not.
    static constexpr const char* kMutedKey = "AudioSettingsManager.IsDefaultMuted";
};

// SoundCase with the two groups swapped, so each toggle is also checked for leaving the other's
// group alone.
struct MusicCase {
    using Control = Toggles::MusicToggle;
    static Tovrin::IAudioGroup* Group() { return Tovrin::AudioGroupManager::Instance()->MusicGroup(); }
    static Tovrin::IAudioGroup* OtherGroup() { return Tovrin::AudioGroupManager::Instance()->DefaultGroup(); }
    static constexpr const char* kMutedKey = "AudioSettingsManager.IsMusicMuted";
};

template <typename Case>
class SoundAndMusicToggleTest : public SoundControlsTest {
protected:
    typename Case::Control& MakeControl() { return this->template Make<platform::Toggle, typename Case::Control>(); }
    platform::Toggle& TheToggle() { return *static_cast<platform::Toggle*>(this->engineControl); }
    static Tovrin::AudioSettingsLayer& Layer() { return Case::Group()->Settings(); }
    // Changes the group without going through the toggle, as another control in the game would.
    static void SetMute(bool mute) { Tovrin::AudioContainerExtensions::SetMute(Case::Group(), mute); }
};

using MuteCases = ::testing::Types<SoundCase, MusicCase>;
// Runs each test below once per case. The fixture is then a dependent base class, which is why the
// tests reach its members through this-> and the case through TypeParam.
TYPED_TEST_SUITE(SoundAndMusicToggleTest, MuteCases);

TYPED_TEST(SoundAndMusicToggleTest, ShowsNotMutedFromTheStart)
{
    // Muted before the control exists, so it has no change to hear and must read the state itself.
    // The toggle is on when the group is not muted, hence off here.
    this->SetMute(true);
    this->MakeControl();
    EXPECT_FALSE(this->TheToggle().IsOn()) << "brought in line as it is enabled";
    this->engine.Frame();
    EXPECT_FALSE(this->TheToggle().IsOn());
}

TYPED_TEST(SoundAndMusicToggleTest, AClickFlipsTheGroupsMuteWhichIsStored_TheToggleFollows)
{
    this->MakeControl();
    this->engine.Frame();
    ASSERT_TRUE(this->TheToggle().IsOn());
    this->Click();
    EXPECT_TRUE(this->Layer().Mute());
    EXPECT_FALSE(this->TheToggle().IsOn());
    // The fallback of -1 matches neither stored value, so a preference that was never written
    // fails the check.
    EXPECT_EQ(this->engine.Prefs().GetInt(TypeParam::kMutedKey, -1), 1);
    EXPECT_FALSE(TypeParam::OtherGroup()->Settings().Mute()) << "only its own group";
    this->Click();
    EXPECT_FALSE(this->Layer().Mute());
    EXPECT_TRUE(this->TheToggle().IsOn());
    EXPECT_EQ(this->engine.Prefs().GetInt(TypeParam::kMutedKey, -1), 0);
}

TYPED_TEST(SoundAndMusicToggleTest, FollowsOtherControlsAtOnce_ButNotTheOtherGroup)
{
    this->MakeControl();
    this->SetMute(true);
    EXPECT_FALSE(this->TheToggle().IsOn());
    Tovrin::AudioContainerExtensions::SetMute(TypeParam::OtherGroup(), false);
    Tovrin::AudioContainerExtensions::SetMute(TypeParam::OtherGroup(), true);
    EXPECT_FALSE(this->TheToggle().IsOn());
    // The other group is still muted here, so the toggle can come on only by following its own
    // group.
    this->SetMute(false);
    EXPECT_TRUE(this->TheToggle().IsOn());
}

TYPED_TEST(SoundAndMusicToggleTest, ANonInteractableToggleIgnoresClicksButKeepsShowingTheState)
{
    this->MakeControl();
    // Blocks clicks only: the first click changes neither the mute nor the toggle, while a change
    // made elsewhere is still shown.
    this->TheToggle().interactable = false;
    this->Click();
    EXPECT_FALSE(this->Layer().Mute());
    EXPECT_TRUE(this->TheToggle().IsOn());
    this->SetMute(true);
    EXPECT_FALSE(this->TheToggle().IsOn());
}

TYPED_TEST(SoundAndMusicToggleTest, ADisabledToggleStopsListeningAndCatchesUpWhenEnabled)
{
    auto& control = this->MakeControl();
    // Measured with the control already listening and compared relatively, since the layer may
    // have other listeners as well.
    const size_t listeners = this->Layer().OnMute().ListenerCount();
    control.SetEnabled(false);
    EXPECT_EQ(this->Layer().OnMute().ListenerCount(), listeners - 1);
    this->SetMute(true);
    EXPECT_TRUE(this->TheToggle().IsOn()) << "not listening";
    // Has to do two things: read the mute that changed in the meantime, and listen again exactly
    // once. A count above the first measurement would mean that listeners pile up with each
    // switch.
    control.SetEnabled(true);
    EXPECT_FALSE(this->TheToggle().IsOn());
    EXPECT_EQ(this->Layer().OnMute().ListenerCount(), listeners);
}

TYPED_TEST(SoundAndMusicToggleTest, ADestroyedToggleLeavesNoListenerBehind)
{
    this->MakeControl();
    const size_t listeners = this->Layer().OnMute().ListenerCount();
    this->world.Destroy(&this->TheToggle().Owner());
    // The destruction is carried out in this frame. A listener left behind would be called for a
    // control that no longer exists at the next mute change.
    this->engine.Frame();
    EXPECT_EQ(this->Layer().OnMute().ListenerCount(), listeners - 1);
}

} // namespace
} // namespace Sendrik::UI::testing
