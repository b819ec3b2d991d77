#pragma once
// A tier of playback settings: volume, pitch, mute and pause, each change announced by an event.
//   IAudioSettingsLayer     - the read view of a layer: values and change events
//   IAudioSettingsContainer - anything that owns a layer (stream, group, settings manager)
//   AudioSettingsLayer      - the layer: setters with clamping, reset, volume and pitch tweens
//
// Streams combine their own layer with their group's and the master layer (AudioStream.h).
// Volume lies in [0, 1]; pitch is at least 0 with no upper bound. Events are multicast: a
// listener added twice is called twice. A layer tweens on the tweens its container hands it
// (UseTweens, when the container is created); a layer never handed any refuses to tween.

#include "core/Event.h"
#include "tween/Tween.h"

namespace Tovrin {

class IAudioSettingsLayer {
public:
    virtual ~IAudioSettingsLayer() = default;
    virtual float Volume() const = 0;
    virtual float Pitch() const = 0;
    virtual bool Mute() const = 0;
    virtual bool Pause() const = 0;
    virtual platform::Event<float>& OnVolumeChanged() = 0; // the new volume
    virtual platform::Event<float>& OnPitchChanged() = 0;  // the new pitch
    virtual platform::Event<bool>& OnMute() = 0;           // the new mute flag
    virtual platform::Event<bool>& OnPause() = 0;          // the new pause flag
};

class AudioSettingsLayer;

class IAudioSettingsContainer {
public:
    virtual ~IAudioSettingsContainer() = default;
    // The container's own layer; read it through IAudioSettingsLayer, change it through the
    // operations of AudioContainerExtensions.h.
    virtual AudioSettingsLayer& Settings() = 0;
};

class AudioSettingsLayer final : public IAudioSettingsLayer {
public:
    AudioSettingsLayer() = default;
    // Takes the four values only: a stream copied from its template starts with the template's
    // settings but neither its tweens nor its listeners.
    AudioSettingsLayer(const AudioSettingsLayer& other);
    AudioSettingsLayer& operator=(const AudioSettingsLayer&) = delete;
    // Kills the running tweens, whose setters write into this layer; a layer goes before its engine.
    ~AudioSettingsLayer() override;

    // --- Values (defaults: volume 1, pitch 1, not muted, not paused) ---
    float Volume() const override { return _volume; }
    float Pitch() const override { return _pitch; }
    bool Mute() const override { return _mute; }
    bool Pause() const override { return _pause; }

    // --- Events ---
    platform::Event<float>& OnVolumeChanged() override { return _onVolumeChanged; }
    platform::Event<float>& OnPitchChanged() override { return _onPitchChanged; }
    platform::Event<bool>& OnMute() override { return _onMute; }
    platform::Event<bool>& OnPause() override { return _onPause; }

    // --- Operations ---
    // The tweens TweenVolume and TweenPitch run on: the container's world's.
    void UseTweens(platform::Tweens& tweens) { _tweens = &tweens; }
    // Stops the volume tween, stores the value clamped to [0, 1] and raises OnVolumeChanged,
    // also when the value did not change.
    void SetVolume(float value);
    // Stops the pitch tween, stores max(value, 0) and raises OnPitchChanged on every set.
    void SetPitch(float value);
    // Store and raise only when the flag changes; no tween is touched.
    void SetMute(bool value);
    void SetPause(bool value);
    // Back to the defaults without tweens: always raises OnVolumeChanged(1) and OnPitchChanged(1);
    // OnMute(false) and OnPause(false) only if the flag was set.
    void Reset();
    // From the current value to the end value (clamped as by the setter) over `duration` seconds
    // of real time, so it runs on while the game is slowed or stopped. Each step stores the value
    // and raises the event. The handle lets the caller add an ease, a delay or callbacks.
    // Throws std::logic_error when the layer was handed no tweens.
    platform::Tween TweenVolume(float endValue, float duration);
    platform::Tween TweenPitch(float endValue, float duration);
    // Kill the tween where it is, without completing it.
    void StopVolumeTween();
    void StopPitchTween();

private:
    // The tween steps: store and raise, without clamping and without killing the tween.
    void UpdateVolume(float value);
    void UpdatePitch(float value);

    platform::Tweens* _tweens = nullptr; // handed by the container; a copy takes none
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    bool _pause = false;
    platform::Tween _volumeTweener; // the last volume tween started (may have ended)
    platform::Tween _pitchTweener;
    platform::Event<float> _onVolumeChanged;
    platform::Event<float> _onPitchChanged;
    platform::Event<bool> _onMute;
    platform::Event<bool> _onPause;
};

} // namespace Tovrin
