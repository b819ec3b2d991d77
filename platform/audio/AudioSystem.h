#pragma once
// The audio device and what every source on it shares.
//   AudioOutput       - which device a system opens
//   DeviceSourceState - a playing source's settings read back from the device (checks, tests)
//   AudioSystem       - the device, the listener, the pool of device sources, clip buffers and
//                       the frame's render (Engine::GetAudio)
//
// Devices. A windowed game opens the default sound device, which plays on its own clock. A
// headless run uses a loopback device instead, and so does a window whose default device won't
// open (after one warning): it plays nothing aloud, and the engine renders it at the end of each
// frame for that frame's real (unscaled) time. Playback position, ends and loops therefore follow
// real frames exactly as a device with a sound card follows the wall clock, whatever the time
// scale. If no device opens at all, the system logs an error and stays silent: sources never play.
//
// Frame granularity (loopback). A source ends in the audio phase of the frame whose render
// reaches its last sample, so IsPlaying reads false from then on. The device steps through a clip
// in fixed-point steps (1/4096 of a sample, rounded down), which can carry the end across a frame
// boundary: a sound ends within one frame either way of its length / pitch in real frames. A
// 0.3 s clip at pitch 1 ends after 18 frames at 60 frames a second when its rate is the device's
// 48 kHz, after 19 at 44.1 kHz.
//
// Sources. A device has a fixed number of sources (256 by default). A playing or paused
// AudioSource holds one from a pool and gives it back when it stops or ends; when none is free,
// Play warns and the sound stays silent.
//
// Space. Positions are the engine's world coordinates (+x right, +y up, +z forward); the device's
// space is mirrored in z, and the system converts both ways. Distance attenuation is the inverse
// distance law clamped between a source's minimum and maximum distance.

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "time/Time.h"

namespace platform {

class AudioClip;
class AudioSource;
class Log;

enum class AudioOutput {
    DefaultDevice, // the sound card; a loopback device when it won't open
    Loopback,      // rendered by the engine each frame, heard by nobody
};

struct DeviceSourceState {
    bool playing = false;
    bool paused = false;
    bool relative = false; // placed relative to the listener
    bool looping = false;
    float gain = 0.0f;
    float pitch = 0.0f;
    float rolloff = 0.0f;           // 0: no distance attenuation
    float referenceDistance = 0.0f; // metres
    float maxDistance = 0.0f;       // metres
    glm::vec3 position{0.0f};       // world coordinates (from the listener when relative)
};

class AudioSystem {
public:
    static constexpr int kLoopbackRate = 48000; // Hz
    static constexpr int kLoopbackChannels = 2; // interleaved: left, right

    AudioSystem(Log& log, AudioOutput output);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // --- Device ---
    bool IsOpen() const; // false: silent, sources never play
    bool IsLoopback() const;

    // --- Listener (where the main camera will put it) ---
    void SetListener(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 ListenerPosition() const { return _listenerPosition; }
    glm::quat ListenerRotation() const { return _listenerRotation; }

    // --- Frame (the audio phase, engine/FramePhases.h) ---
    // Brings every sounding source's settings and position to the device, renders `realDelta`
    // of real time on a loopback device, and takes back the device sources of sounds that ended.
    void RenderFrame(Ticks realDelta);

    // --- Loopback output ---
    int64_t RenderedSamples() const { return _renderedSamples; } // per channel, since opening
    // The last frame's render, kLoopbackChannels floats per sample.
    std::span<const float> LastBlock() const { return _lastBlock; }

    // --- Device sources ---
    size_t SourcesInUse() const { return _sounding.size(); } // held by playing or paused sources
    size_t SourcesMade() const { return _madeSources; }      // made on the device: in use or free
    // None when the source holds no device source (it is stopped).
    std::optional<DeviceSourceState> DeviceState(const AudioSource& source) const;

private:
    friend class AudioClip;
    friend class AudioSource;
    struct Device;

    void OpenDefaultDevice();
    void OpenLoopbackDevice();
    void ApplyListener();
    // Makes this system's context the one the device calls go to.
    void MakeCurrent() const;

    // For sources: a free device source (0 when none), and its return.
    unsigned TakeDeviceSource(AudioSource& holder);
    void GiveBackDeviceSource(AudioSource& holder, unsigned deviceSource);
    // For sources: the clip's buffer on this device, made on first use (0 when it can't be).
    unsigned BufferFor(AudioClip& clip);
    // For clips that go: their buffer goes too.
    void ForgetClip(AudioClip& clip);

    static glm::vec3 ToDeviceSpace(const glm::vec3& v) { return {v.x, v.y, -v.z}; }
    static glm::vec3 FromDeviceSpace(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

    Log& _log;
    std::unique_ptr<Device> _device;
    bool _floatBuffers = false; // the device takes float samples; else clips go as 16-bit
    glm::vec3 _listenerPosition{0.0f};
    glm::quat _listenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<unsigned> _freeSources;
    size_t _madeSources = 0;
    bool _sourceLimitReached = false; // the device refused to make another
    std::vector<AudioSource*> _sounding; // sources holding a device source, in the order they took it
    std::vector<AudioClip*> _clips;      // clips with a buffer on this device
    Ticks _tickRemainder = 0;            // real time not yet rendered, in ticks times the rate
    int64_t _renderedSamples = 0;
    std::vector<float> _lastBlock;
};

} // namespace platform
