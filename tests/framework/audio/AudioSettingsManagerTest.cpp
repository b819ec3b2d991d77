// The audio managers as services, and the persisted settings: what the start applies and
// writes, which changes are written, and what the next run finds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AudioFrameworkTest.h"
#include "core/SceneObject.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/boot/Initializer.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/haptics/VibroClient.h"

namespace Tovrin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets the mute flag and volume of three layers (master, music group and default group) and
// compares them with the keys in the prefs store. Tier ties a layer to its two keys, so one loop
// body serves all three. Stored values must be in place before the managers start, since the start
// reads them. The group manager is created before the settings manager, which needs it and would
// otherwise bring up a hot instance. The later tests turn to how the managers register, replace
// duplicates and come up in the boot.
constexpr const char* kIsMasterMuted = "AudioSettingsManager.IsMasterMuted";
constexpr const char* kMasterVolume = "AudioSettingsManager.MasterVolume";
constexpr const char* kIsMusicMuted = "AudioSettingsManager.IsMusicMuted";
constexpr const char* kMusicVolume = "AudioSettingsManager.MusicVolume";
constexpr const char* kIsDefaultMuted = "AudioSettingsManager.IsDefaultMuted";
constexpr const char* kDefaultVolume = "AudioSettingsManager.DefaultVolume";

// One persisted tier: its keys and how to reach its layer.
struct Tier {
    const char* name;
    const char* mutedKey;
    const char* volumeKey;
    // Looked up at each call and not held as a reference, so a Tier can be made before the
    // managers exist. Calling it before Boot() would make Instance() create hot instances.
    std::function<AudioSettingsLayer&()> layer;
};

class AudioSettingsManagerTest : public AudioFrameworkTest {
protected:
    // The lambdas need their explicit return type: without it they would return the layer by
    // value, which does not fit a function that returns a reference.
    std::vector<Tier> Tiers()
    {
        return {
            {"master", kIsMasterMuted, kMasterVolume, [this]() -> AudioSettingsLayer& { return Master(); }},
            {"music", kIsMusicMuted, kMusicVolume, [this]() -> AudioSettingsLayer& { return Groups().MusicGroup()->Settings(); }},
            {"default", kIsDefaultMuted, kDefaultVolume, [this]() -> AudioSettingsLayer& { return DefaultLayer(); }},
        };
    }
    std::vector<std::string> AudioKeys()
    {
        std::vector<std::string> keys;
        for (const auto& [key, value] : engine.Prefs().Snapshot()) {
            // Only keys that start with this prefix count, so other entries in the store do not
            // disturb the checks for an empty list.
            if (key.rfind("AudioSettingsManager.", 0) == 0) keys.push_back(key);
        }
        return keys;
    }
    platform::PrefsStore& prefs = engine.Prefs();
};

// --- Start -----------------------------------------------------------------------------------

TEST_F(AudioSettingsManagerTest, WithNothingStoredEveryTierStartsUnmutedAtFullVolumeAndNothingIsWritten)
{
    Boot();
    for (const Tier& tier : Tiers()) {
        SCOPED_TRACE(tier.name);
        EXPECT_FALSE(tier.layer().Mute());
        EXPECT_FLOAT_EQ(tier.layer().Volume(), 1.0f);
    }
    // Gives a write that waits for the frame the chance to show up before the keys are read.
    Frames(1);
    EXPECT_THAT(AudioKeys(), IsEmpty());
}

// Each case is a run of its own: its value stored, then the managers started.
TEST(AudioSettingsStart, StoredValuesAreAppliedWithoutBeingWrittenBack)
{
    const auto master = []() -> AudioSettingsLayer& { return AudioSettingsManager::Instance()->Settings(); };
    const auto music = []() -> AudioSettingsLayer& { return AudioGroupManager::Instance()->MusicGroup()->Settings(); };
    const auto standard = []() -> AudioSettingsLayer& { return AudioGroupManager::Instance()->DefaultGroup()->Settings(); };
    struct Case {
        const char* name;
        std::function<void(platform::PrefsStore&)> store;
        std::function<bool()> holds;
    };
    // The cases cover both edges of what may be stored: a mute value of 2 does not count as muted,
    // and volumes outside 0 to 1 are clamped when applied.
    const Case cases[] = {
        {"master muted 1", [](auto& p) { p.SetInt(kIsMasterMuted, 1); }, [&] { return master().Mute(); }},
        {"master muted 2 is not muted", [](auto& p) { p.SetInt(kIsMasterMuted, 2); }, [&] { return !master().Mute(); }},
        {"master volume 0.3", [](auto& p) { p.SetFloat(kMasterVolume, 0.3f); }, [&] { return master().Volume() == 0.3f; }},
        {"master volume 1.7 is clamped", [](auto& p) { p.SetFloat(kMasterVolume, 1.7f); },
         [&] { return master().Volume() == 1.0f; }},
        {"music muted", [](auto& p) { p.SetInt(kIsMusicMuted, 1); }, [&] { return music().Mute(); }},
        {"music volume -0.5 is clamped", [](auto& p) { p.SetFloat(kMusicVolume, -0.5f); },
         [&] { return music().Volume() == 0.0f; }},
        {"default muted", [](auto& p) { p.SetInt(kIsDefaultMuted, 1); }, [&] { return standard().Mute(); }},
        {"default volume 0.3", [](auto& p) { p.SetFloat(kDefaultVolume, 0.3f); },
         [&] { return standard().Volume() == 0.3f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, gone at the end of the pass, so no stored value or manager
        // carries over into the next case.
        platform::Engine engine{platform::EngineSettings{}};
        c.store(engine.Prefs());
        // Taken after the case's value is stored and before the managers start. In the 1.7 case
        // the layer ends up at 1.0 while the store must still hold 1.7, so writing the clamped
        // value back would be noticed.
        const auto stored = engine.Prefs().Snapshot();
        engine.GetWorld().CreateRootNow("AudioGroupManager")->AddComponent<AudioGroupManager>();
        engine.GetWorld().CreateRootNow("AudioSettingsManager")->AddComponent<AudioSettingsManager>();
        EXPECT_TRUE(c.holds());
        engine.Frame();
        EXPECT_EQ(engine.Prefs().Snapshot(), stored) << "applying the stored values writes nothing";
    }
}

TEST_F(AudioSettingsManagerTest, AStoredMasterMuteMutesTheFirstSound)
{
    // Must come before Boot(), because the settings manager reads the key as it starts.
    prefs.SetInt(kIsMasterMuted, 1);
    Boot();
    IAudioStream* stream = AudioStream::Play(Clip());
    EXPECT_TRUE(stream->Source()->mute);
    EXPECT_TRUE(stream->Source()->IsPlaying()) << "muted sounds play on";
}

// --- Changes ---------------------------------------------------------------------------------

TEST_F(AudioSettingsManagerTest, AMuteKeyIsWrittenWhenTheFlagChanges_AsOneOrZero)
{
    Boot();
    for (const Tier& tier : Tiers()) {
        SCOPED_TRACE(tier.name);
        tier.layer().SetMute(true);
        // The fallback of -1 is neither of the two written values, so a missing key cannot pass
        // for a written one.
        EXPECT_EQ(prefs.GetInt(tier.mutedKey, -1), 1);
        prefs.SetInt(tier.mutedKey, 7); // so that only a new write can change it
        tier.layer().SetMute(true);
        EXPECT_EQ(prefs.GetInt(tier.mutedKey, -1), 7) << "no change, no write";
        tier.layer().SetMute(false);
        EXPECT_EQ(prefs.GetInt(tier.mutedKey, -1), 0);
    }
}

TEST_F(AudioSettingsManagerTest, AVolumeKeyIsWrittenOnEverySet)
{
    Boot();
    for (const Tier& tier : Tiers()) {
        SCOPED_TRACE(tier.name);
        tier.layer().SetVolume(0.3f);
        EXPECT_FLOAT_EQ(prefs.GetFloat(tier.volumeKey, -1.0f), 0.3f);
        // A planted value that differs from the layer's 0.3 makes the repeated write visible;
        // without it the key would read 0.3 whether or not the second set wrote.
        prefs.SetFloat(tier.volumeKey, 0.9f);
        tier.layer().SetVolume(0.3f);
        EXPECT_FLOAT_EQ(prefs.GetFloat(tier.volumeKey, -1.0f), 0.3f) << "the same value is written again";
        tier.layer().SetVolume(4.0f);
        EXPECT_FLOAT_EQ(prefs.GetFloat(tier.volumeKey, -1.0f), 1.0f) << "the clamped value";
    }
}

TEST_F(AudioSettingsManagerTest, AVolumeTweenWritesTheKeyAtEachStep)
{
    Boot();
    AudioContainerExtensions::TweenVolume(Groups().MusicGroup(), 0.0f, 1.0f);
    // Compared after every frame, so a key written only at the end of the tween would fail on the
    // first pass.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Frame();
        EXPECT_FLOAT_EQ(prefs.GetFloat(kMusicVolume, -1.0f), Groups().MusicGroup()->Settings().Volume());
    }
    // Ten of the 60 steps are done. This rules out a tween that stood still at 1, which the
    // comparisons above would let through.
    EXPECT_LT(prefs.GetFloat(kMusicVolume, -1.0f), 1.0f);
}

TEST_F(AudioSettingsManagerTest, PauseAndPitchAndOtherGroupsAreNotPersisted)
{
    Boot();
    Master().SetPause(true);
    Master().SetPitch(2.0f);
    DefaultLayer().SetPause(true);
    DefaultLayer().SetPitch(0.5f);
    IAudioGroup* ambience = Groups().GetGroup("Ambience");
    // SetVolume hands the group back, so the calls chain. Volume and mute are the two values that
    // are persisted for the three tiers, so here it is the group alone that keeps them out of the
    // store.
    AudioContainerExtensions::SetMute(AudioContainerExtensions::SetVolume(ambience, 0.2f), true);
    Frames(1);
    EXPECT_THAT(AudioKeys(), IsEmpty());
}

TEST_F(AudioSettingsManagerTest, AfterTheManagerGoesTheGroupsNoLongerWrite)
{
    Boot();
    // The cast goes from the service interface to the component, whose owner is the object to
    // destroy.
    auto* manager = dynamic_cast<AudioSettingsManager*>(AudioSettingsManager::Instance());
    world.Destroy(&manager->Owner());
    // Destruction takes effect by the end of the frame, so the groups may be changed only after
    // one has passed.
    Frames(1);
    // The groups outlive the settings manager. A listener it had left on them would write a key
    // here.
    Groups().MusicGroup()->Settings().SetMute(true);
    DefaultLayer().SetVolume(0.5f);
    EXPECT_THAT(AudioKeys(), IsEmpty());
}

// --- The next run ----------------------------------------------------------------------------

class AudioSettingsNextRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's directory.
        _dir = std::filesystem::temp_directory_path() / ("zoo-audio-" + std::to_string(getpid()));
        std::filesystem::remove_all(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    platform::EngineSettings Settings() const
    {
        platform::EngineSettings settings;
        // Both engines of the test get this same directory; it is what carries the settings from
        // one run to the next.
        settings.dataDir = _dir;
        return settings;
    }
    static IAudioGroupManager& Start(platform::Engine& engine)
    {
        platform::World& world = engine.GetWorld();
        world.CreateRootNow("AudioGroupManager")->AddComponent<AudioGroupManager>();
        world.CreateRootNow("AudioSettingsManager")->AddComponent<AudioSettingsManager>();
        return *AudioGroupManager::Instance();
    }

    std::filesystem::path _dir;
};

TEST_F(AudioSettingsNextRun, MutedMusicAndATurnedDownDefaultGroupStayThatWay)
{
    {
        // The block ends the first engine before the second starts, so two sets of managers do not
        // meet and the values can arrive only by way of the data directory.
        platform::Engine first(Settings());
        IAudioGroupManager& groups = Start(first);
        AudioContainerExtensions::SetMute(groups.MusicGroup(), true);
        AudioContainerExtensions::SetVolume(groups.DefaultGroup(), 0.3f);
        AudioContainerExtensions::SetPause(AudioSettingsManager::Instance(), true);
        first.Frame();
    }
    platform::Engine second(Settings());
    IAudioGroupManager& groups = Start(second);
    EXPECT_TRUE(groups.MusicGroup()->Settings().Mute());
    // Each group had just one of its two values changed. The other must come back at its default:
    // the default group not muted, the music at volume 1.
    EXPECT_FALSE(groups.DefaultGroup()->Settings().Mute());
    EXPECT_FLOAT_EQ(groups.DefaultGroup()->Settings().Volume(), 0.3f);
    EXPECT_FLOAT_EQ(groups.MusicGroup()->Settings().Volume(), 1.0f);
    EXPECT_FALSE(AudioSettingsManager::Instance()->Settings().Pause()) << "pause is not remembered";
}

// --- The managers as services ----------------------------------------------------------------

TEST_F(AudioSettingsManagerTest, ReadingAManagerFirstCreatesHotInstancesOfWhatItNeeds)
{
    // Called for its effect alone: one read must bring up all three managers, each logged exactly
    // once.
    AudioStreamManager::Instance();
    EXPECT_EQ(Lines("AudioStreamManager wasn't created. Creating hot instance."), 1u);
    EXPECT_EQ(Lines("AudioSettingsManager wasn't created. Creating hot instance."), 1u) << "the pool's streams listen to it";
    EXPECT_EQ(Lines("AudioGroupManager wasn't created. Creating hot instance."), 1u) << "it applies settings to groups";
    EXPECT_NE(world.Find("AudioStreamManager_HOT_INSTANCE"), nullptr);
    EXPECT_NE(world.Find("AudioSettingsManager_HOT_INSTANCE"), nullptr);
    EXPECT_NE(world.Find("AudioGroupManager_HOT_INSTANCE"), nullptr);
    EXPECT_EQ(StreamPool().AllItems().size(), 10u);

    Boot(); // the boot's copies find the slots taken
    // The copies are gone by the end of this frame. The hot instances carry a suffix in their
    // names, so finding the plain names would mean that copies had stayed.
    Frames(1);
    EXPECT_EQ(world.Find("AudioGroupManager"), nullptr);
    EXPECT_EQ(world.Find("AudioSettingsManager"), nullptr);
    EXPECT_EQ(world.Find("AudioStreamManager"), nullptr);
    EXPECT_EQ(StreamPool().AllItems().size(), 10u) << "the duplicate made no second pool";
    EXPECT_EQ(world.Find("Pool_AudioStreams")->Parent(), nullptr);
}

// The group manager's copy is switched off at once; the two others go at the end of the frame.
TEST_F(AudioSettingsManagerTest, ADuplicateRemovesItselfAndTheRegisteredManagerKeepsServing)
{
    Boot();
    // Kept to compare identity later: the services must be the same objects after the copies have
    // come and gone.
    IAudioGroupManager* groups = AudioGroupManager::Instance();
    IAudioSettingsManager* settings = AudioSettingsManager::Instance();
    IAudioStreamManager* streams = AudioStreamManager::Instance();
    platform::SceneObject* groupCopy = world.CreateObject("GroupCopy");
    platform::SceneObject* settingsCopy = world.CreateObject("SettingsCopy");
    platform::SceneObject* streamCopy = world.CreateObject("StreamCopy");
    groupCopy->AddComponent<AudioGroupManager>();
    settingsCopy->AddComponent<AudioSettingsManager>();
    streamCopy->AddComponent<AudioStreamManager>();
    EXPECT_FALSE(groupCopy->ActiveSelf());
    EXPECT_TRUE(settingsCopy->ActiveSelf());
    EXPECT_TRUE(streamCopy->ActiveSelf());
    Frames(1);
    EXPECT_EQ(world.Find("GroupCopy"), nullptr);
    EXPECT_EQ(world.Find("SettingsCopy"), nullptr);
    EXPECT_EQ(world.Find("StreamCopy"), nullptr);
    EXPECT_EQ(AudioGroupManager::Instance(), groups);
    EXPECT_EQ(AudioSettingsManager::Instance(), settings);
    EXPECT_EQ(AudioStreamManager::Instance(), streams);
    EXPECT_EQ(StreamPool().AllItems().size(), 10u);

    // A copy that cleaned up the shared state as it left could have cut the registered manager off
    // from the music group. The flag changes here, so a write is due.
    Groups().MusicGroup()->Settings().SetMute(true);
    EXPECT_EQ(prefs.GetInt(kIsMusicMuted, -1), 1) << "the registered manager still persists";
}

TEST(AudioBoot, TheBootCreatesTheAudioManagersInOrderWithoutHotInstances)
{
    platform::Engine engine{platform::EngineSettings{}};
    auto settings = std::make_shared<TovrinSettings>();
    settings->vibro.client = std::make_shared<HapticsVibroClient>();
    // The settings must be among the resources before the boot scene is loaded.
    engine.GetResources().Add(TovrinSettings::ResourcesPath(), settings);
    platform::World& world = engine.GetWorld();
    RegisterBootScene(world);
    // An empty scene is enough, as the boot only needs somewhere to lead.
    world.RegisterScene("Game", [](platform::SceneBuild&) {});
    world.LoadScene("Boot");

    // Read before any frame has run, so the managers must already stand among the roots when
    // LoadScene returns.
    std::vector<std::string> roots;
    for (const platform::SceneObject* root : world.Roots()) roots.push_back(root->Name());
    const auto at = [&](const std::string& name) { return std::find(roots.begin(), roots.end(), name) - roots.begin(); };
    // A name that is not found gets the index roots.size(). The last manager is below that, and
    // each strict comparison that follows puts another name below it in turn, so together they
    // also prove that all four objects exist.
    ASSERT_LT(at("AudioStreamManager"), static_cast<long>(roots.size()));
    EXPECT_LT(at("InputController"), at("AudioGroupManager"));
    EXPECT_LT(at("AudioGroupManager"), at("AudioSettingsManager"));
    EXPECT_LT(at("AudioSettingsManager"), at("AudioStreamManager"));
    EXPECT_FALSE(engine.Captured().Contains("Creating hot instance"));
    // Leaves the boot a few frames to load the game scene; the log is then checked again, since
    // the change of scene must not cost a manager its registration.
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_NE(world.Find("AudioStreamManager"), nullptr) << "kept across the scene load";
    EXPECT_NE(world.Find("Pool_AudioStreams"), nullptr);
    EXPECT_FALSE(engine.Captured().Contains("Creating hot instance"));
}

} // namespace
} // namespace Tovrin::testing
