#pragma once
// The registry of audio groups.
//   IAudioGroupManager - the two standard groups, groups by id, stream look-ups across groups
//   AudioGroupManager  - the service manager: groups in creation order, made on first request
//
// Init makes "Music" first and "Default" second, so look-ups across groups ask the music group
// before the default group. Empty ids and clip names, and null clips, are "none": the
// single-stream queries return nullptr, the multi-stream queries an empty list.

#include <memory>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "framework/audio/AudioGroup.h"
#include "framework/services/ServiceSlot.h"

namespace Tovrin {

class IAudioGroupManager {
public:
    virtual ~IAudioGroupManager() = default;
    virtual IAudioGroup* DefaultGroup() const = 0; // every stream given no group
    virtual IAudioGroup* MusicGroup() const = 0;
    // The group with that id (case-sensitive), made at the defaults if missing; nullptr for none.
    virtual IAudioGroup* GetGroup(std::string_view id) = 0;
    // The first match of the groups in creation order.
    virtual IAudioStream* GetStream(std::string_view id) const = 0;
    virtual IAudioStream* GetStreamByClip(const platform::AudioClip* clip) const = 0;
    virtual IAudioStream* GetStreamByClip(std::string_view clipName) const = 0;
    // Every group's matches, in creation order.
    virtual AudioStreams GetStreams(std::string_view id) const = 0;
    virtual AudioStreams GetStreamsByClip(const platform::AudioClip* clip) const = 0;
    virtual AudioStreams GetStreamsByClip(std::string_view clipName) const = 0;
};

class AudioGroupManager final : public platform::ComponentOf<AudioGroupManager>, public IAudioGroupManager {
public:
    struct Constants {
        static constexpr const char* DefaultGroupID = "Default";
        static constexpr const char* MusicGroupID = "Music";
    };

    static IAudioGroupManager* Instance() { return Slot::Get("AudioGroupManager"); }
    // The registered manager, or nullptr; never creates one.
    static IAudioGroupManager* Peek() { return Slot::Peek(); }
    static void SetInstance(IAudioGroupManager* manager) { Slot::Set(manager); }

    AudioGroupManager() = default;
    // A copy starts without groups (it is a duplicate, which removes itself).
    AudioGroupManager(const AudioGroupManager& other) : ComponentOf(other) {}

    IAudioGroup* DefaultGroup() const override { return _defaultGroup; }
    IAudioGroup* MusicGroup() const override { return _musicGroup; }
    IAudioGroup* GetGroup(std::string_view id) override;
    IAudioStream* GetStream(std::string_view id) const override;
    IAudioStream* GetStreamByClip(const platform::AudioClip* clip) const override;
    IAudioStream* GetStreamByClip(std::string_view clipName) const override;
    AudioStreams GetStreams(std::string_view id) const override;
    AudioStreams GetStreamsByClip(const platform::AudioClip* clip) const override;
    AudioStreams GetStreamsByClip(std::string_view clipName) const override;

    // Every group, in creation order.
    std::vector<IAudioGroup*> AllGroups() const;

    // Makes the music group, then the default group.
    void Init();

protected:
    void OnCreated() override
    {
        if (Slot::Register(*this, DuplicateHandling::DeactivateThenDestroy)) Init();
    }
    void OnDestroyed() override { Slot::Unregister(*this); }

private:
    using Slot = ServiceSlot<AudioGroupManager, IAudioGroupManager>;

    std::vector<std::unique_ptr<AudioGroup>> _groups; // in creation order
    IAudioGroup* _defaultGroup = nullptr;
    IAudioGroup* _musicGroup = nullptr;
};

} // namespace Tovrin
