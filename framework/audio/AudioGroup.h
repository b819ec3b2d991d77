#pragma once
// A named set of streams sharing one settings layer.
//   IAudioGroup - id, stream look-ups, and the membership streams keep up themselves
//   AudioGroup  - the group: members in joining order and the shared layer
//
// Look-ups: an empty id or clip name, or a null clip, is "none". The single-stream queries then
// return nullptr, the multi-stream queries nullopt (not an empty list); otherwise every match in
// joining order, possibly none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/audio/AudioSettingsLayer.h"
#include "framework/audio/IAudioStream.h"

namespace Tovrin {

using AudioStreams = std::vector<IAudioStream*>;

class IAudioGroup : public IAudioSettingsContainer {
public:
    virtual const std::string& ID() const = 0;
    virtual IAudioStream* GetStream(std::string_view id) const = 0;
    virtual IAudioStream* GetStreamByClip(const platform::AudioClip* clip) const = 0;
    virtual IAudioStream* GetStreamByClip(std::string_view clipName) const = 0;
    virtual std::optional<AudioStreams> GetStreams(std::string_view id) const = 0;
    virtual std::optional<AudioStreams> GetStreamsByClip(const platform::AudioClip* clip) const = 0;
    virtual std::optional<AudioStreams> GetStreamsByClip(std::string_view clipName) const = 0;

    // Membership: streams call these as they join and leave.
    virtual void Add(IAudioStream* stream) = 0;    // appends
    virtual bool Remove(IAudioStream* stream) = 0; // the first occurrence; false if absent
};

class AudioGroup final : public IAudioGroup {
public:
    explicit AudioGroup(std::string id) : _id(std::move(id)) {}
    // Its member streams forget it, so none keeps a dangling group.
    ~AudioGroup() override;
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    const std::string& ID() const override { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    AudioSettingsLayer& Settings() override { return _settings; }
    const AudioStreams& Streams() const { return _streams; }

    // --- Look-ups ---
    IAudioStream* GetStream(std::string_view id) const override;
    IAudioStream* GetStreamByClip(const platform::AudioClip* clip) const override;
    IAudioStream* GetStreamByClip(std::string_view clipName) const override;
    std::optional<AudioStreams> GetStreams(std::string_view id) const override;
    std::optional<AudioStreams> GetStreamsByClip(const platform::AudioClip* clip) const override;
    std::optional<AudioStreams> GetStreamsByClip(std::string_view clipName) const override;

    // --- Membership ---
    void Add(IAudioStream* stream) override;
    bool Remove(IAudioStream* stream) override;

private:
    std::string _id;
    AudioStreams _streams; // in joining order
    AudioSettingsLayer _settings;
};

} // namespace Tovrin
