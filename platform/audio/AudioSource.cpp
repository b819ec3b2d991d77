/*
 * Plays a clip through a device source borrowed from the AudioSystem. Play fetches the clip's
 * buffer and a free device source, records both in _playback, sends the settings and starts the
 * sound. From then on the other methods reach the device through DeviceSource(), which gives 0
 * while stopped, so each falls back to a stopped answer. AudioSystem calls ApplySettings again
 * every rendered frame and releases sources that have ended. ReleaseDeviceSource is the one way
 * back to stopped.
 */
#include "audio/AudioSource.h"

#include "core/Fields.h"

#include <AL/al.h>

#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "audio/AudioSystem.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace platform {

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

// Within [low, high]; not-a-number reads as `low`. The device refuses values outside its ranges.
float Within(float value, float low, float high)
{
    if (!(value >= low)) return low;
    return value <= high ? value : high;
}

// A place in the clip the device accepts: before its last sample ends.
float WithinClip(float seconds, const AudioClip& clip)
{
    // Needs a clip with samples, since 0 - 1 would wrap round; Play turns empty clips away first.
    // For 44100 samples at 44100 Hz the last place is 44099 / 44100, about 0.99998 s.
    const float last = static_cast<float>(static_cast<double>(clip.SampleCount() - 1) / clip.SampleRate());
    return Within(seconds, 0.0f, last);
}

ALint StateOf(unsigned deviceSource)
{
    // A failed query leaves this value alone, so it reads as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(deviceSource, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

AudioSource::~AudioSource()
{
    ReleaseDeviceSource();
}

void AudioSource::OnCreated()
{
    _audio = GetWorld().Services().audio;
}

void AudioSource::OnBecameDisabled()
{
    // A switched-off object keeps no device source busy.
    Stop();
}

void AudioSource::OnDestroyed()
{
    ReleaseDeviceSource();
}

void AudioSource::Play()
{
    // The pending start is used up even if Play returns early below. After SetTime(2) on a stopped
    // source, the first Play begins at 2 s and the next at 0.
    const float start = _playback.startTime;
    _playback.startTime = 0.0f;
    ReleaseDeviceSource();
    // No clip is routine (sources are reset to none and played again), so it says nothing.
    if (!clip || clip->IsEmpty() || !_audio) return;
    if (!IsActiveAndEnabled()) {
        GetWorld().GetLog().Warning(
            fmt::format("audio: '{}' won't play on {}: the source is switched off", clip->Name(), Owner().Path()));
        return;
    }
    const unsigned buffer = _audio->BufferFor(*clip);
    if (buffer == 0) return; // no device, or the clip won't load (logged)
    const unsigned deviceSource = _audio->TakeDeviceSource(*this);
    if (deviceSource == 0) {
        GetWorld().GetLog().Warning(fmt::format("audio: '{}' stays silent on {}: every sound source is in use",
                                                clip->Name(), Owner().Path()));
        return;
    }
    // Recorded before ApplySettings, which finds the device source through _playback and would do
    // nothing while it is 0.
    _playback.deviceSource = deviceSource;
    _playback.clip = clip;
    alSourcei(deviceSource, AL_BUFFER, static_cast<ALint>(buffer));
    ApplySettings();
    alSourcePlay(deviceSource);
    // A start beyond the end is fitted to the clip: 10 s asked of a 2 s clip begins at its last
    // sample.
    if (start > 0.0f) alSourcef(deviceSource, AL_SEC_OFFSET, WithinClip(start, *clip));
}

void AudioSource::Pause()
{
    const unsigned deviceSource = DeviceSource();
    if (deviceSource != 0 && StateOf(deviceSource) == AL_PLAYING) alSourcePause(deviceSource);
}

void AudioSource::UnPause()
{
    const unsigned deviceSource = DeviceSource();
    // The state check matters: alSourcePlay on a source that is already playing would start it
    // over.
    if (deviceSource != 0 && StateOf(deviceSource) == AL_PAUSED) alSourcePlay(deviceSource);
}

void AudioSource::Stop()
{
    _playback.startTime = 0.0f;
    ReleaseDeviceSource();
}

bool AudioSource::IsPlaying() const
{
    const unsigned deviceSource = DeviceSource();
    return deviceSource != 0 && StateOf(deviceSource) == AL_PLAYING;
}

bool AudioSource::IsPaused() const
{
    const unsigned deviceSource = DeviceSource();
    return deviceSource != 0 && StateOf(deviceSource) == AL_PAUSED;
}

float AudioSource::Time() const
{
    const unsigned deviceSource = DeviceSource();
    if (deviceSource == 0) return _playback.startTime;
    ALfloat seconds = 0.0f;
    alGetSourcef(deviceSource, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetTime(float seconds)
{
    const unsigned deviceSource = DeviceSource();
    if (deviceSource == 0) {
        _playback.startTime = Within(seconds, 0.0f, kFloatMax); // fitted to the clip by Play
        return;
    }
    // Measured against the clip that is sounding, as the public clip member may have been changed
    // since Play.
    alSourcef(deviceSource, AL_SEC_OFFSET, WithinClip(seconds, *_playback.clip));
}

unsigned AudioSource::DeviceSource() const
{
    // Past this check _audio is set, because Play stores a device source only after finding one.
    if (_playback.deviceSource == 0) return 0;
    _audio->MakeCurrent();
    return _playback.deviceSource;
}

void AudioSource::ApplySettings()
{
    const unsigned deviceSource = DeviceSource();
    if (deviceSource == 0) return;
    alSourcef(deviceSource, AL_GAIN, mute ? 0.0f : Within(volume, 0.0f, 1.0f));
    alSourcef(deviceSource, AL_PITCH, Within(pitch, 0.0f, kFloatMax));
    alSourcei(deviceSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // The device refuses negative and infinite distances.
    const float nearest = Within(minDistance, 0.0f, kFloatMax);
    alSourcef(deviceSource, AL_REFERENCE_DISTANCE, nearest);
    // The lower bound is the nearest distance, so minDistance 10 with maxDistance 5 gives 10 for
    // both, and the sound does not fade.
    alSourcef(deviceSource, AL_MAX_DISTANCE, Within(maxDistance, nearest, kFloatMax));
    const float blend = Within(spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
        const glm::vec3 position = AudioSystem::ToDeviceSpace(Owner().Position());
        alSourcei(deviceSource, AL_SOURCE_RELATIVE, AL_FALSE);
        // With minDistance 1 at 5 m, a blend of 1 gives a gain of 1 / (1 + 4) = 0.2, and a blend
        // of 0.5 gives 1 / (1 + 0.5 * 4), about 0.33.
        alSourcef(deviceSource, AL_ROLLOFF_FACTOR, blend);
        if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) {
            alSourcefv(deviceSource, AL_POSITION, glm::value_ptr(position));
        }
    } else {
        // At the listener itself: no direction and no distance.
        alSourcei(deviceSource, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(deviceSource, AL_ROLLOFF_FACTOR, 0.0f);
        alSource3f(deviceSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

bool AudioSource::EndedOnDevice() const
{
    // Stopped on the device while still held here means the clip ran out by itself; Stop would
    // have released the source.
    const unsigned deviceSource = DeviceSource();
    return deviceSource != 0 && StateOf(deviceSource) == AL_STOPPED;
}

void AudioSource::ReleaseDeviceSource()
{
    // Makes a repeated release harmless, as when the destructor follows OnDestroyed.
    if (_playback.deviceSource == 0) return;
    _audio->GiveBackDeviceSource(*this, _playback.deviceSource);
    _playback.deviceSource = 0;
    _playback.clip.reset(); // after the device let go of its buffer
}

void AudioSource::DescribeFields(FieldList<AudioSource>& fields)
{
    fields
        .Add("loop", &AudioSource::loop)
        .Add("volume", &AudioSource::volume)
        .Add("pitch", &AudioSource::pitch)
        .Add("mute", &AudioSource::mute)
        .Add("spatialBlend", &AudioSource::spatialBlend)
        .Add("minDistance", &AudioSource::minDistance)
        .Add("maxDistance", &AudioSource::maxDistance)
        .DeviceProperty("IsPlaying", &AudioSource::IsPlaying);
}

} // namespace platform
