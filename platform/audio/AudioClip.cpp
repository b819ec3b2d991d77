/*
 * Holds a clip's samples and, when it is destroyed, has the audio system that made its device
 * buffer free it.
 */
#include "audio/AudioClip.h"

#include <utility>

#include "audio/AudioSystem.h"

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _floatSamples(std::move(samples)), _sampleRate(sampleRate)
{
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : _name(std::move(name)), _pcm16Samples(std::move(samples)), _sampleRate(sampleRate)
{
}

AudioClip::~AudioClip()
{
    if (_bufferOwner) _bufferOwner->ForgetClip(*this);
}

size_t AudioClip::SampleCount() const
{
    // A rate below 1 counts as no samples, so IsEmpty turns true and Length never divides by zero.
    if (_sampleRate < 1) return 0;
    return _floatSamples.empty() ? _pcm16Samples.size() : _floatSamples.size();
}

float AudioClip::Length() const
{
    return IsEmpty() ? 0.0f : static_cast<float>(static_cast<double>(SampleCount()) / _sampleRate);
}

} // namespace platform
