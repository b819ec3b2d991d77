#pragma once
// The master tier of the audio settings and their persistence.
//   IAudioSettingsManager - owns the master layer, which every stream listens to
//   AudioSettingsManager  - the service manager: applies the stored settings at start and then
//                           writes every change of the six persisted settings at once
//
// Persisted (preferences store; the stored values are applied before the listeners are added,
// so applying them writes nothing back):
//   "AudioSettingsManager.IsMasterMuted"  int 1 or 0 (muted only if 1; default 0)  master OnMute
//   "AudioSettingsManager.MasterVolume"   float (default 1)                        master OnVolumeChanged
//   "AudioSettingsManager.IsMusicMuted" / "AudioSettingsManager.MusicVolume"       the music group
//   "AudioSettingsManager.IsDefaultMuted" / "AudioSettingsManager.DefaultVolume"   the default group
// A volume key is written on every set, since every set raises the event, and at every step of a
// volume tween. Pause and pitch are not persisted, nor are other groups.

#include <array>

#include "core/Component.h"
#include "framework/audio/AudioSettingsLayer.h"
#include "framework/services/ServiceSlot.h"

namespace Tovrin {

class IAudioSettingsManager : public IAudioSettingsContainer {};

class AudioSettingsManager final : public platform::ComponentOf<AudioSettingsManager>, public IAudioSettingsManager {
public:
    static IAudioSettingsManager* Instance() { return Slot::Get("AudioSettingsManager"); }
    // The registered manager, or nullptr; never creates one.
    static IAudioSettingsManager* Peek() { return Slot::Peek(); }
    static void SetInstance(IAudioSettingsManager* manager) { Slot::Set(manager); }

    // The master layer.
    AudioSettingsLayer& Settings() override { return _settings; }

    // Applies the stored master, music and default settings, then listens for their changes.
    void ApplySettings();

    // The six keys it persists, so what clears a player's progress can keep them.
    static std::array<const char*, 6> StoredKeys();

protected:
    void OnCreated() override
    {
        if (!Slot::Register(*this, DuplicateHandling::Destroy)) return;
        _settings.UseTweens(GetWorld().GetTweens());
        ApplySettings();
    }
    void OnDestroyed() override;

private:
    using Slot = ServiceSlot<AudioSettingsManager, IAudioSettingsManager>;

    // One persisted tier: the keys of its layer's mute and volume, and the listeners writing them
    // to the manager's world's store.
    struct PersistedTier {
        const char* muteKey;
        const char* volumeKey;
        platform::PrefsStore* prefs = nullptr; // set as the manager applies the settings
        void StoreMuted(bool muted);
        void StoreVolume(float volume);
    };
    // The master, music and default tiers, in that order.
    static std::array<PersistedTier, 3> PersistedTiers();

    // Applies the stored mute and volume to the layer, each before its listener is added.
    static void Persist(AudioSettingsLayer& layer, PersistedTier& tier);
    static void StopPersisting(AudioSettingsLayer& layer, PersistedTier& tier);

    AudioSettingsLayer _settings;
    std::array<PersistedTier, 3> _tiers = PersistedTiers();
};

} // namespace Tovrin
