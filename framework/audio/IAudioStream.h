#pragma once
// The read view of one playing sound (AudioStream.h builds and plays them).
//   IAudioStream - id, loop, clip, audio source, group, override flags and its own settings layer

#include <memory>
#include <string>

#include "framework/audio/AudioSettingsLayer.h"
#include "framework/audio/OverrideAudioSettingsFlag.h"

namespace platform {
class AudioClip;
class AudioSource;
} // namespace platform

namespace Tovrin {

class IAudioGroup;

class IAudioStream : public IAudioSettingsContainer {
public:
    // Empty when the stream has no id; an empty id finds no stream.
    virtual const std::string& ID() const = 0;
    virtual bool Loop() const = 0;
    virtual std::shared_ptr<platform::AudioClip> Clip() const = 0;
    virtual platform::AudioSource* Source() const = 0;
    virtual IAudioGroup* Group() const = 0; // nullptr while in no group
    virtual OverrideAudioSettingsFlag OverrideGroupFlags() const = 0;
};

} // namespace Tovrin
