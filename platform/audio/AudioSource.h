#pragma once
// A component that plays sounds at its scene object.
//   AudioSource - plays a clip once or in a loop, with volume, pitch and mute, flat (2D) or at
//                 the object's place in the world (3D); pause, stop and seek
//
// Settings are brought to the device when Play starts a sound and again in each frame's audio
// phase, so a change made at any time in a frame is heard from that frame's render on. The clip
// is read only by Play: a sound keeps its clip until it ends or is stopped.
//
// 2D and 3D. With spatialBlend 0 the sound is heard at the listener itself, at full volume at any
// distance. Above 0 it sits at the object's world position (followed every frame) and fades with
// distance by the inverse law: full up to minDistance, then minDistance / distance, no quieter
// than at maxDistance. A blend between 0 and 1 scales that fading (the device's rolloff factor);
// the direction is heard in full for any blend above 0.
//
// Playing needs the engine's audio device (AudioSystem.h) and a free source on it; without either
// Play leaves the source stopped (a full device warns). Switching the object off or disabling the
// component stops the sound (Time goes back to 0); switching it on again does not resume it, so a
// switched-off object holds no device source. Destroying the component gives its source back.
// A copy made by instantiating carries the settings and plays nothing.

#include <memory>

#include "audio/AudioClip.h"
#include "core/Component.h"

namespace platform {

class AudioSystem;

class AudioSource : public ComponentOf<AudioSource> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<AudioSource>& fields);

    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    ~AudioSource() override;

    // --- Configuration ---
    std::shared_ptr<AudioClip> clip; // what Play starts; none or empty: Play does nothing
    bool loop = false;               // starts over at the end, never ends by itself
    float volume = 1.0f;             // 0 to 1
    float pitch = 1.0f;              // speed factor, at least 0: 2 is an octave up and twice as fast
    bool mute = false;               // heard by nobody, but playback runs on
    float spatialBlend = 0.0f;       // 0: 2D; 1: 3D (see above)
    float minDistance = 1.0f;        // metres: full volume up to here (3D)
    float maxDistance = 500.0f;      // metres: no quieter beyond here (3D)

    // --- Operations ---
    // Starts the clip from the beginning, or from where SetTime put a stopped source; a playing or
    // paused sound starts over. Warns when the source is switched off or the device is full.
    void Play();
    void Pause();   // a playing sound holds its place
    void UnPause(); // a paused sound goes on from there
    void Stop();    // the sound ends and Time goes back to 0
    bool IsPlaying() const; // false while paused, stopped or ended
    bool IsPaused() const;
    // Seconds into the clip, counted at the clip's own rate whatever the pitch.
    float Time() const;
    // Seeks within the clip (clamped to it); while stopped, where the next Play starts.
    void SetTime(float seconds);

protected:
    void OnCreated() override;
    void OnBecameDisabled() override;
    void OnDestroyed() override;

private:
    friend class AudioSystem;

    // What the source holds on the device; a copy holds nothing of it.
    struct Playback {
        unsigned deviceSource = 0;        // 0 while stopped
        std::shared_ptr<AudioClip> clip;  // the clip sounding: kept alive while the device reads it
        float startTime = 0.0f;           // seconds: where the next Play starts

        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };

    // The device source with this system's context current; 0 while stopped.
    unsigned DeviceSource() const;
    // Brings the configuration and the object's position to the device source.
    void ApplySettings();
    bool EndedOnDevice() const;
    void ReleaseDeviceSource();

    AudioSystem* _audio = nullptr; // its world's, taken when created; none without an engine
    Playback _playback;
};

} // namespace platform
