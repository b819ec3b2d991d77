/*
 * Answers stream look-ups by scanning the member list from the front, so the stream that joined
 * earliest wins. Each query turns away an empty key, then gives a predicate to First or All, which
 * do the scanning. The list holds plain pointers that streams put in and take out themselves
 * through SetGroup.
 */
#include "framework/audio/AudioGroup.h"

#include <algorithm>

#include "audio/AudioClip.h"
#include "framework/audio/AudioStream.h"

namespace Tovrin {

namespace {

bool HasClip(const IAudioStream& stream, const platform::AudioClip* clip)
{
    return stream.Clip().get() == clip;
}

bool HasClipNamed(const IAudioStream& stream, std::string_view clipName)
{
    // The local shared pointer keeps the clip alive while its name is compared.
    const std::shared_ptr<platform::AudioClip> clip = stream.Clip();
    return clip && clip->Name() == clipName;
}

template <typename Matches>
IAudioStream* First(const AudioStreams& streams, Matches matches)
{
    const auto found = std::find_if(streams.begin(), streams.end(), [&](IAudioStream* s) { return matches(*s); });
    return found == streams.end() ? nullptr : *found;
}

template <typename Matches>
AudioStreams All(const AudioStreams& streams, Matches matches)
{
    AudioStreams found;
    std::copy_if(streams.begin(), streams.end(), std::back_inserter(found), [&](IAudioStream* s) { return matches(*s); });
    return found;
}

} // namespace

AudioGroup::~AudioGroup()
{
    for (IAudioStream* member : _streams) {
        // ForgetGroup just clears the stream's pointer. SetGroup(nullptr) would call Remove and
        // change the list under this loop.
        if (auto* stream = dynamic_cast<AudioStream*>(member)) stream->ForgetGroup(*this);
    }
}

IAudioStream* AudioGroup::GetStream(std::string_view id) const
{
    if (id.empty()) return nullptr;
    return First(_streams, [&](const IAudioStream& s) { return s.ID() == id; });
}

IAudioStream* AudioGroup::GetStreamByClip(const platform::AudioClip* clip) const
{
    // Without this check a null clip would match the streams that hold no clip, since HasClip
    // compares addresses.
    if (!clip) return nullptr;
    return First(_streams, [&](const IAudioStream& s) { return HasClip(s, clip); });
}

IAudioStream* AudioGroup::GetStreamByClip(std::string_view clipName) const
{
    if (clipName.empty()) return nullptr;
    return First(_streams, [&](const IAudioStream& s) { return HasClipNamed(s, clipName); });
}

std::optional<AudioStreams> AudioGroup::GetStreams(std::string_view id) const
{
    // A stream without an id has an empty one and would otherwise match.
    if (id.empty()) return std::nullopt;
    return All(_streams, [&](const IAudioStream& s) { return s.ID() == id; });
}

std::optional<AudioStreams> AudioGroup::GetStreamsByClip(const platform::AudioClip* clip) const
{
    if (!clip) return std::nullopt;
    return All(_streams, [&](const IAudioStream& s) { return HasClip(s, clip); });
}

std::optional<AudioStreams> AudioGroup::GetStreamsByClip(std::string_view clipName) const
{
    if (clipName.empty()) return std::nullopt;
    return All(_streams, [&](const IAudioStream& s) { return HasClipNamed(s, clipName); });
}

void AudioGroup::Add(IAudioStream* stream)
{
    // Duplicates are not filtered: a stream added twice is found twice, and one Remove leaves the
    // other entry.
    if (stream) _streams.push_back(stream);
}

bool AudioGroup::Remove(IAudioStream* stream)
{
    const auto found = std::find(_streams.begin(), _streams.end(), stream);
    if (found == _streams.end()) return false;
    _streams.erase(found);
    return true;
}

} // namespace Tovrin
