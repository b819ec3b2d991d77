/*
 * Owns the OpenAL device and context and lends device sources and clip buffers to AudioSource. The
 * constructor tries the default device if asked to, then a loopback device; with neither, the
 * system stays closed and hands out 0 for sources and buffers. Each frame RenderFrame sends
 * settings and listener to the device, renders a block on loopback, then takes back the sources
 * that ended. _sounding lists the holders of device sources, _freeSources those waiting for reuse,
 * and _clips the clips with a buffer here. AL calls act on the current context, so MakeCurrent has
 * to come before them.
 */
#include "audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <string>
#include <string_view>

#include "audio/AudioClip.h"
#include "audio/AudioConsole.h"
#include "audio/AudioSource.h"
#include "log/Log.h"

namespace platform {

namespace {

std::string AlErrorText(ALenum error)
{
    const ALchar* text = alGetString(error);
    return text ? text : fmt::format("error 0x{:x}", error);
}

std::string AlcErrorText(ALCdevice* device)
{
    const ALCenum error = alcGetError(device);
    const ALCchar* text = alcGetString(device, error);
    return text ? text : fmt::format("error 0x{:x}", error);
}

// Logs and clears a pending device error; true when there was none.
bool AlOk(Log& log, std::string_view what)
{
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    log.Error(fmt::format("audio: {} failed: {}", what, AlErrorText(error)));
    return false;
}

std::vector<int16_t> ToPcm16(std::span<const float> samples)
{
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes first because 1.5 would scale to 49150, which does not fit 16 bits. The
        // cast drops the fraction: 0.5 becomes 16383, and -1 becomes -32767.
        pcm[i] = static_cast<int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    }
    return pcm;
}

} // namespace

struct AudioSystem::Device {
    // Created along with Device, so the handler is in place before a device opens, and removed
    // after the system's destructor has closed it.
    AlsaErrorCatcher alsaErrors; // the sound card library under the default device
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr; // set for a loopback device
};

AudioSystem::AudioSystem(Log& log, AudioOutput output) : _log(log), _device(std::make_unique<Device>())
{
    QuietOpenAlConsole();
    if (output == AudioOutput::DefaultDevice) OpenDefaultDevice();
    if (!_device->context) OpenLoopbackDevice();
    if (!_device->context) return;
    // This asks about the current context, which both open methods leave set when they succeed.
    _floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    ApplyListener();
    AlOk(_log, "setting up the listener");
}

AudioSystem::~AudioSystem()
{
    if (!_device->context) return;
    MakeCurrent();
    // The world has gone first, so no source holds a device source any more; this is a guard.
    while (!_sounding.empty()) _sounding.back()->ReleaseDeviceSource();
    // By now the loop above has returned the held sources to this list too. Sources go before the
    // buffers, as OpenAL refuses to delete a buffer that a source still uses.
    if (!_freeSources.empty()) alDeleteSources(static_cast<ALsizei>(_freeSources.size()), _freeSources.data());
    for (AudioClip* clip : _clips) {
        alDeleteBuffers(1, &clip->_buffer);
        // A clip may outlive this system. With its owner cleared it no longer points here, and
        // another system's BufferFor can load it afresh.
        clip->_bufferOwner = nullptr;
        clip->_buffer = 0;
    }
    AlOk(_log, "closing the audio device");
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_device->context);
    alcCloseDevice(_device->device);
}

void AudioSystem::OpenDefaultDevice()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    // What the sound card library said while the device opened: one line at most.
    const std::string alsa = _device->alsaErrors.TakeSummary();
    std::string failure;
    ALCcontext* context = nullptr;
    if (!device) {
        failure = alsa.empty() ? "no default device" : "no default device; " + alsa;
    } else if (!(context = alcCreateContext(device, nullptr))) {
        failure = AlcErrorText(device);
    } else if (alcMakeContextCurrent(context) != ALC_TRUE) {
        failure = AlcErrorText(device);
        // Clearing the pointer sends this case through the shared failure branch below, which
        // closes the device.
        alcDestroyContext(context);
        context = nullptr;
    }
    if (!context) {
        if (device) alcCloseDevice(device);
        _log.Warning(fmt::format("audio: the sound device won't open ({}); playing silently on a loopback device",
                                 failure));
        return;
    }
    if (!alsa.empty()) _log.Info("audio: " + alsa);
    _device->device = device;
    _device->context = context;
}

void AudioSystem::OpenLoopbackDevice()
{
    const auto fail = [this](const std::string& why) {
        _log.Error(fmt::format("audio: no loopback audio device ({}); sounds won't play", why));
    };
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return fail("ALC_SOFT_loopback is missing");
    // Extension functions are looked up by name at run time; a null device will do, since none is
    // open yet.
    const auto open =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return fail("ALC_SOFT_loopback functions are missing");

    ALCdevice* device = open(nullptr);
    if (!device) return fail("the device won't open");
    if (supported(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        return fail(fmt::format("{} Hz float stereo is not supported", kLoopbackRate));
    }
    // No head-related filtering: the render must not depend on a user's configuration.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,            kLoopbackRate,   ALC_HRTF_SOFT,        ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        // The error text is read before the device it belongs to is closed.
        const std::string why = AlcErrorText(device);
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return fail(why);
    }
    _device->device = device;
    _device->context = context;
    // Set last, once everything has worked; a non-null render function is also what IsLoopback
    // tests.
    _device->render = render;
}

bool AudioSystem::IsOpen() const
{
    return _device->context != nullptr;
}

bool AudioSystem::IsLoopback() const
{
    return _device->render != nullptr;
}

void AudioSystem::MakeCurrent() const
{
    // The current context is shared by the whole process, so another engine's system may have put
    // its own in place since the last call.
    if (_device->context && alcGetCurrentContext() != _device->context) alcMakeContextCurrent(_device->context);
}

void AudioSystem::SetListener(const glm::vec3& position, const glm::quat& rotation)
{
    // Just stored, so this works without a device; RenderFrame passes it on through ApplyListener.
    _listenerPosition = position;
    _listenerRotation = rotation;
}

void AudioSystem::ApplyListener()
{
    const glm::vec3 position = ToDeviceSpace(_listenerPosition);
    const glm::vec3 forward = ToDeviceSpace(_listenerRotation * glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 up = ToDeviceSpace(_listenerRotation * glm::vec3(0.0f, 1.0f, 0.0f));
    // OpenAL takes the forward vector first, then up, as six floats in a row.
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::RenderFrame(Ticks realDelta)
{
    if (!IsOpen()) return;
    MakeCurrent();
    for (AudioSource* source : _sounding) source->ApplySettings();
    ApplyListener();
    // ApplySettings and ApplyListener don't check for errors themselves. One check after them all
    // keeps a lasting fault to one log line a frame.
    AlOk(_log, "updating the sources");

    // A real device plays on by itself, while a loopback device advances only by what is rendered
    // here.
    if (IsLoopback() && realDelta > 0) {
        // Whole samples of the real time so far; the rest waits for the next frame.
        _tickRemainder += realDelta * kLoopbackRate;
        // If a second were 1000 ticks and the rate 44100, a frame of 16 ticks would add 705600:
        // 705 samples now and 600 carried over. The carry keeps rounding from building up into
        // drift.
        const int64_t samples = _tickRemainder / kTicksPerSecond;
        _tickRemainder %= kTicksPerSecond;
        _lastBlock.assign(static_cast<size_t>(samples) * kLoopbackChannels, 0.0f);
        // The count is in sample frames, while the block holds kLoopbackChannels floats for each
        // of them.
        if (samples > 0) _device->render(_device->device, _lastBlock.data(), static_cast<ALCsizei>(samples));
        _renderedSamples += samples;
    }

    // Gathered first because ReleaseDeviceSource erases from _sounding, which would upset a loop
    // over it. Looking after the render catches a sound that finished within this very block.
    std::vector<AudioSource*> ended;
    for (AudioSource* source : _sounding) {
        if (source->EndedOnDevice()) ended.push_back(source);
    }
    for (AudioSource* source : ended) source->ReleaseDeviceSource();
}

unsigned AudioSystem::TakeDeviceSource(AudioSource& holder)
{
    if (!IsOpen()) return 0;
    MakeCurrent();
    ALuint name = 0;
    if (!_freeSources.empty()) {
        // A reused source still has its last holder's settings; Play overwrites them with
        // ApplySettings before starting it.
        name = _freeSources.back();
        _freeSources.pop_back();
    } else if (!_sourceLimitReached) {
        // Clears an older error, so that the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &name);
        // A refusal is the device's limit: it has all the sources it will make.
        if (alGetError() != AL_NO_ERROR || name == 0) {
            // Stays set, so later calls don't ask the device again and are served from returned
            // sources.
            _sourceLimitReached = true;
            return 0;
        }
        ++_madeSources;
    } else {
        return 0;
    }
    // A raw pointer: the holder must give its source back before it is destroyed, as its
    // destructor does.
    _sounding.push_back(&holder);
    return name;
}

void AudioSystem::GiveBackDeviceSource(AudioSource& holder, unsigned deviceSource)
{
    MakeCurrent();
    alSourceStop(deviceSource);
    // Detaching lets the buffer be deleted later. The stop has to come first, since OpenAL won't
    // change the buffer of a playing or paused source.
    alSourcei(deviceSource, AL_BUFFER, 0);
    AlOk(_log, "releasing a source");
    _freeSources.push_back(deviceSource);
    std::erase(_sounding, &holder);
}

unsigned AudioSystem::BufferFor(AudioClip& clip)
{
    if (!IsOpen() || clip.IsEmpty()) return 0;
    if (clip._bufferOwner == this) return clip._buffer;
    if (clip._bufferOwner) {
        _log.Error(fmt::format("audio: clip '{}' is on another engine's device", clip.Name()));
        return 0;
    }
    // Float samples take 4 bytes if the device accepts them; otherwise they are converted and take
    // 2, like 16-bit clips.
    const size_t bytesPerSample = !clip._floatSamples.empty() && _floatBuffers ? sizeof(float) : sizeof(int16_t);
    // Dividing the limit avoids an overflow in the product. With a 32-bit ALsizei, a float clip
    // may have up to 536870911 samples.
    if (clip.SampleCount() > static_cast<size_t>(std::numeric_limits<ALsizei>::max()) / bytesPerSample) {
        _log.Error(fmt::format("audio: clip '{}' is too long for the device", clip.Name()));
        return 0;
    }
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!AlOk(_log, "making a clip buffer")) return 0;
    const ALsizei bytes = static_cast<ALsizei>(clip.SampleCount() * bytesPerSample);
    if (clip._floatSamples.empty()) {
        alBufferData(buffer, AL_FORMAT_MONO16, clip._pcm16Samples.data(), bytes, clip._sampleRate);
    } else if (_floatBuffers) {
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, clip._floatSamples.data(), bytes, clip._sampleRate);
    } else {
        const std::vector<int16_t> pcm = ToPcm16(clip._floatSamples);
        // The converted samples can go out of scope afterwards, because alBufferData copies them.
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), bytes, clip._sampleRate);
    }
    if (!AlOk(_log, fmt::format("loading clip '{}'", clip.Name()))) {
        // The clip is left without an owner, so the next Play tries to load it again. The
        // alGetError after this keeps a failed delete from being blamed on a later call.
        alDeleteBuffers(1, &buffer);
        alGetError();
        return 0;
    }
    clip._bufferOwner = this;
    clip._buffer = buffer;
    // A raw pointer again: ForgetClip has to remove it before the clip is gone.
    _clips.push_back(&clip);
    return buffer;
}

void AudioSystem::ForgetClip(AudioClip& clip)
{
    MakeCurrent();
    // The clip must have its buffer on this system. A playing source shares ownership of its clip
    // until it has detached the buffer, so the buffer is out of use by the time the last owner
    // lets go.
    alDeleteBuffers(1, &clip._buffer);
    AlOk(_log, fmt::format("freeing clip '{}'", clip.Name()));
    clip._bufferOwner = nullptr;
    clip._buffer = 0;
    std::erase(_clips, &clip);
}

std::optional<DeviceSourceState> AudioSystem::DeviceState(const AudioSource& source) const
{
    // This also makes the context current for the queries below. They read what the device holds,
    // which can differ from the component's fields until the next ApplySettings.
    const ALuint name = source.DeviceSource();
    if (name == 0) return std::nullopt;
    DeviceSourceState state;
    ALint value = 0;
    alGetSourcei(name, AL_SOURCE_STATE, &value);
    state.playing = value == AL_PLAYING;
    state.paused = value == AL_PAUSED;
    alGetSourcei(name, AL_SOURCE_RELATIVE, &value);
    state.relative = value == AL_TRUE;
    alGetSourcei(name, AL_LOOPING, &value);
    state.looping = value == AL_TRUE;
    alGetSourcef(name, AL_GAIN, &state.gain);
    alGetSourcef(name, AL_PITCH, &state.pitch);
    alGetSourcef(name, AL_ROLLOFF_FACTOR, &state.rolloff);
    alGetSourcef(name, AL_REFERENCE_DISTANCE, &state.referenceDistance);
    alGetSourcef(name, AL_MAX_DISTANCE, &state.maxDistance);
    glm::vec3 position{0.0f};
    alGetSource3f(name, AL_POSITION, &position.x, &position.y, &position.z);
    // Back in world axes for a 3D source; for a 2D one this is the zero offset from the listener.
    state.position = FromDeviceSpace(position);
    AlOk(_log, "reading a source");
    return state;
}

} // namespace platform
