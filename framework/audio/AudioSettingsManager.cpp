/*
 * Ties three settings layers, its own master layer and those of the music and default groups, to
 * the preferences store. ApplySettings loads each tier's mute and volume into its layer and then
 * hooks the tier's store methods to the layer's events, so a later change runs from setter to
 * event to store. The tiers are members of the manager and listen by address, so the groups'
 * layers have to drop them before the manager is gone.
 */
#include "framework/audio/AudioSettingsManager.h"

#include "core/World.h"
#include "framework/audio/AudioGroupManager.h"
#include "prefs/PrefsStore.h"

namespace Tovrin {

namespace {

constexpr const char* kIsMasterMuted = "AudioSettingsManager.IsMasterMuted";
constexpr const char* kMasterVolume = "AudioSettingsManager.MasterVolume";
constexpr const char* kIsMusicMuted = "AudioSettingsManager.IsMusicMuted";
constexpr const char* kMusicVolume = "AudioSettingsManager.MusicVolume";
constexpr const char* kIsDefaultMuted = "AudioSettingsManager.IsDefaultMuted";
constexpr const char* kDefaultVolume = "AudioSettingsManager.DefaultVolume";

// Read and written on every access: the store is the one copy of these settings.
bool ReadMuted(platform::PrefsStore& prefs, const char* key)
{
    return prefs.GetInt(key, 0) == 1;
}

void WriteMuted(platform::PrefsStore& prefs, const char* key, bool muted)
{
    prefs.SetInt(key, muted ? 1 : 0);
}

float ReadVolume(platform::PrefsStore& prefs, const char* key)
{
    return prefs.GetFloat(key, 1.0f);
}

void WriteVolume(platform::PrefsStore& prefs, const char* key, float volume)
{
    prefs.SetFloat(key, volume);
}

} // namespace

std::array<const char*, 6> AudioSettingsManager::StoredKeys()
{
    return {kIsMasterMuted, kMasterVolume, kIsMusicMuted, kMusicVolume, kIsDefaultMuted, kDefaultVolume};
}

// The order must match the bindings in ApplySettings and OnDestroyed, which unpack the array as
// master, music and default; swapping two rows would store one tier under another's keys.
std::array<AudioSettingsManager::PersistedTier, 3> AudioSettingsManager::PersistedTiers()
{
    return {{{kIsMasterMuted, kMasterVolume}, {kIsMusicMuted, kMusicVolume}, {kIsDefaultMuted, kDefaultVolume}}};
}

void AudioSettingsManager::PersistedTier::StoreMuted(bool muted)
{
    WriteMuted(*prefs, muteKey, muted);
}

void AudioSettingsManager::PersistedTier::StoreVolume(float volume)
{
    WriteVolume(*prefs, volumeKey, volume);
}

void AudioSettingsManager::Persist(AudioSettingsLayer& layer, PersistedTier& tier)
{
    layer.SetMute(ReadMuted(*tier.prefs, tier.muteKey));
    layer.OnMute().Add(&tier, &PersistedTier::StoreMuted);
    layer.SetVolume(ReadVolume(*tier.prefs, tier.volumeKey));
    layer.OnVolumeChanged().Add(&tier, &PersistedTier::StoreVolume);
}

void AudioSettingsManager::StopPersisting(AudioSettingsLayer& layer, PersistedTier& tier)
{
    // Takes the same tier address and method that Persist added, which is how the listener is
    // found.
    layer.OnMute().Remove(&tier, &PersistedTier::StoreMuted);
    layer.OnVolumeChanged().Remove(&tier, &PersistedTier::StoreVolume);
}

void AudioSettingsManager::ApplySettings()
{
    // Set before the first Persist, which reads through this pointer; the store methods later
    // write through it.
    for (PersistedTier& tier : _tiers) tier.prefs = &GetWorld().Prefs();
    auto& [master, music, standard] = _tiers;
    Persist(_settings, master);
    // Both standard groups have to exist by now; the group manager makes them as it registers.
    IAudioGroupManager* groups = AudioGroupManager::Instance();
    Persist(groups->MusicGroup()->Settings(), music);
    Persist(groups->DefaultGroup()->Settings(), standard);
}

void AudioSettingsManager::OnDestroyed()
{
    Slot::Unregister(*this);
    // The groups outlive this manager: they must not call it once it is gone. The master layer
    // goes with it.
    IAudioGroupManager* groups = AudioGroupManager::Peek();
    if (!groups) return;
    auto& [master, music, standard] = _tiers;
    if (IAudioGroup* group = groups->MusicGroup()) StopPersisting(group->Settings(), music);
    if (IAudioGroup* group = groups->DefaultGroup()) StopPersisting(group->Settings(), standard);
}

} // namespace Tovrin
