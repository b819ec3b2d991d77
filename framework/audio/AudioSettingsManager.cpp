#include "framework/audio/AudioSettingsManager.h"

#include "engine/Engine.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/audio/AudioGroupManager.h"

namespace Tovrin {

namespace {

constexpr const char* kIsMasterMuted = "AudioSettingsManager.IsMasterMuted";
constexpr const char* kMasterVolume = "AudioSettingsManager.MasterVolume";
constexpr const char* kIsMusicMuted = "AudioSettingsManager.IsMusicMuted";
constexpr const char* kMusicVolume = "AudioSettingsManager.MusicVolume";
constexpr const char* kIsDefaultMuted = "AudioSettingsManager.IsDefaultMuted";
constexpr const char* kDefaultVolume = "AudioSettingsManager.DefaultVolume";

// Read and written on every access: the store is the one copy of these settings.
platform::PrefsStore& Prefs()
{
    return platform::Engine::Current()->Prefs();
}

bool ReadMuted(const char* key)
{
    return Prefs().GetInt(key, 0) == 1;
}

void WriteMuted(const char* key, bool muted)
{
    Prefs().SetInt(key, muted ? 1 : 0);
}

float ReadVolume(const char* key)
{
    return Prefs().GetFloat(key, 1.0f);
}

void WriteVolume(const char* key, float volume)
{
    Prefs().SetFloat(key, volume);
}

} // namespace

void AudioSettingsManager::ApplySettings()
{
    _settings.SetMute(ReadMuted(kIsMasterMuted));
    _settings.OnMute().Add(this, &AudioSettingsManager::StoreMasterMuted);
    _settings.SetVolume(ReadVolume(kMasterVolume));
    _settings.OnVolumeChanged().Add(this, &AudioSettingsManager::StoreMasterVolume);

    IAudioGroupManager* groups = AudioGroupManager::Instance();
    IAudioGroup* music = groups->MusicGroup();
    AudioContainerExtensions::SetMute(music, ReadMuted(kIsMusicMuted));
    music->Settings().OnMute().Add(this, &AudioSettingsManager::StoreMusicMuted);
    AudioContainerExtensions::SetVolume(music, ReadVolume(kMusicVolume));
    music->Settings().OnVolumeChanged().Add(this, &AudioSettingsManager::StoreMusicVolume);

    IAudioGroup* standard = groups->DefaultGroup();
    AudioContainerExtensions::SetMute(standard, ReadMuted(kIsDefaultMuted));
    standard->Settings().OnMute().Add(this, &AudioSettingsManager::StoreDefaultMuted);
    AudioContainerExtensions::SetVolume(standard, ReadVolume(kDefaultVolume));
    standard->Settings().OnVolumeChanged().Add(this, &AudioSettingsManager::StoreDefaultVolume);
}

void AudioSettingsManager::OnDestroyed()
{
    Slot::Unregister(*this);
    // The groups outlive this manager: they must not call it once it is gone.
    IAudioGroupManager* groups = AudioGroupManager::Peek();
    if (!groups) return;
    if (IAudioGroup* music = groups->MusicGroup()) {
        music->Settings().OnMute().Remove(this, &AudioSettingsManager::StoreMusicMuted);
        music->Settings().OnVolumeChanged().Remove(this, &AudioSettingsManager::StoreMusicVolume);
    }
    if (IAudioGroup* standard = groups->DefaultGroup()) {
        standard->Settings().OnMute().Remove(this, &AudioSettingsManager::StoreDefaultMuted);
        standard->Settings().OnVolumeChanged().Remove(this, &AudioSettingsManager::StoreDefaultVolume);
    }
}

void AudioSettingsManager::StoreMasterMuted(bool muted)
{
    WriteMuted(kIsMasterMuted, muted);
}

void AudioSettingsManager::StoreMasterVolume(float volume)
{
    WriteVolume(kMasterVolume, volume);
}

void AudioSettingsManager::StoreMusicMuted(bool muted)
{
    WriteMuted(kIsMusicMuted, muted);
}

void AudioSettingsManager::StoreMusicVolume(float volume)
{
    WriteVolume(kMusicVolume, volume);
}

void AudioSettingsManager::StoreDefaultMuted(bool muted)
{
    WriteMuted(kIsDefaultMuted, muted);
}

void AudioSettingsManager::StoreDefaultVolume(float volume)
{
    WriteVolume(kDefaultVolume, volume);
}

} // namespace Tovrin
