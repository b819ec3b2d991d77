#pragma once
// A sound held in memory.
//   AudioClip - a named mono clip of float or 16-bit samples at a sample rate, and the buffer
//               behind it on the audio device, made the first time a source plays the clip
//
// The game synthesises every clip it plays; there are no audio files. A clip with no samples,
// or with a sample rate below 1 Hz, is empty: a source asked to play it stays stopped. A clip
// belongs to the audio device of one engine at a time.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioSystem;

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate); // samples in [-1, 1]
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
    ~AudioClip(); // frees its device buffer
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; } // Hz
    size_t SampleCount() const;
    float Length() const; // seconds
    bool IsEmpty() const { return SampleCount() == 0; }

    // The samples as they were given: one of the two is empty.
    std::span<const float> FloatSamples() const { return _floatSamples; }
    std::span<const int16_t> Pcm16Samples() const { return _pcm16Samples; }

private:
    friend class AudioSystem;

    std::string _name;
    std::vector<float> _floatSamples;
    std::vector<int16_t> _pcm16Samples;
    int _sampleRate = 0;
    AudioSystem* _bufferOwner = nullptr; // the system whose device holds the buffer
    unsigned _buffer = 0;                // the buffer's name on that device
};

} // namespace platform
