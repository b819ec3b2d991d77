/*
 * Stores the settings and raises each event after the value is written, so a listener that reads
 * the layer back sees the new one. Volume and pitch have two ways in: the public setters kill the
 * running tween and clamp, while tween steps come through UpdateVolume and UpdatePitch, which must
 * not kill the tween that is calling them.
 */
#include "framework/audio/AudioSettingsLayer.h"

#include <algorithm>
#include <stdexcept>

namespace Tovrin {

namespace {

// Not-a-number reads as 0, so the stored value always keeps to its range.
float ClampVolume(float value)
{
    // 1.7 gives 1 and -0.2 gives 0; not-a-number fails the comparison and so takes the 0 branch.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

float ClampPitch(float value)
{
    return value > 0.0f ? value : 0.0f;
}

// A value tween in real time from `start` (read now, not when the tween first advances).
platform::Tween StartTween(platform::Tweens* tweens, float start, float end, float duration, std::function<void(float)> step)
{
    if (!tweens) {
        throw std::logic_error("AudioSettingsLayer: no tweens were handed to this layer; its container hands them over "
                               "when it is created.");
    }
    platform::Tween tween = tweens->To([start] { return start; }, std::move(step), end, duration);
    tween.SetUpdate(true);
    return tween;
}

} // namespace

AudioSettingsLayer::AudioSettingsLayer(const AudioSettingsLayer& other)
    : IAudioSettingsLayer(other), _volume(other._volume), _pitch(other._pitch), _mute(other._mute), _pause(other._pause)
{
}

AudioSettingsLayer::~AudioSettingsLayer()
{
    StopVolumeTween();
    StopPitchTween();
}

void AudioSettingsLayer::SetVolume(float value)
{
    // Killed before the write, or the tween's next step would overwrite the value just set.
    StopVolumeTween();
    _volume = ClampVolume(value);
    _onVolumeChanged.Raise(_volume);
}

void AudioSettingsLayer::SetPitch(float value)
{
    StopPitchTween();
    _pitch = ClampPitch(value);
    _onPitchChanged.Raise(_pitch);
}

void AudioSettingsLayer::SetMute(bool value)
{
    if (value == _mute) return;
    _mute = value;
    _onMute.Raise(_mute);
}

void AudioSettingsLayer::SetPause(bool value)
{
    if (value == _pause) return;
    _pause = value;
    _onPause.Raise(_pause);
}

void AudioSettingsLayer::Reset()
{
    StopVolumeTween();
    StopPitchTween();
    SetVolume(1.0f);
    SetPitch(1.0f);
    SetMute(false);
    SetPause(false);
}

platform::Tween AudioSettingsLayer::TweenVolume(float endValue, float duration)
{
    // Two tweens must not write the volume in turns. The new one starts where the old one stopped:
    // a fade from 1 to 0 cut off at 0.4 continues from 0.4.
    StopVolumeTween();
    _volumeTweener = StartTween(_tweens, _volume, ClampVolume(endValue), duration, [this](float value) { UpdateVolume(value); });
    return _volumeTweener;
}

platform::Tween AudioSettingsLayer::TweenPitch(float endValue, float duration)
{
    StopPitchTween();
    _pitchTweener = StartTween(_tweens, _pitch, ClampPitch(endValue), duration, [this](float value) { UpdatePitch(value); });
    return _pitchTweener;
}

void AudioSettingsLayer::StopVolumeTween()
{
    _volumeTweener.Kill();
}

void AudioSettingsLayer::StopPitchTween()
{
    _pitchTweener.Kill();
}

void AudioSettingsLayer::UpdateVolume(float value)
{
    _volume = value;
    _onVolumeChanged.Raise(_volume);
}

void AudioSettingsLayer::UpdatePitch(float value)
{
    _pitch = value;
    _onPitchChanged.Raise(_pitch);
}

} // namespace Tovrin
