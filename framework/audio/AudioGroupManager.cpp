/*
 * Holds the groups in one vector and answers a look-up across them by putting the same query to
 * each group in turn. A group is made in GetGroup alone, so Init settles the look-up order just by
 * asking for the music group first. The groups sit behind unique_ptr, so pointers handed out stay
 * valid while the vector grows.
 */
#include "framework/audio/AudioGroupManager.h"

namespace Tovrin {

namespace {

using Groups = std::vector<std::unique_ptr<AudioGroup>>;

// Stops at the first hit; the groups after it are not asked.
template <typename Query>
IAudioStream* FirstOf(const Groups& groups, Query query)
{
    for (const auto& group : groups) {
        if (IAudioStream* found = query(*group)) return found;
    }
    return nullptr;
}

template <typename Query>
AudioStreams AllOf(const Groups& groups, Query query)
{
    AudioStreams all;
    for (const auto& group : groups) {
        // A group answers nullopt to a "none" query; skipping it turns that into the empty list
        // the manager promises.
        if (std::optional<AudioStreams> found = query(*group)) all.insert(all.end(), found->begin(), found->end());
    }
    return all;
}

} // namespace

void AudioGroupManager::Init()
{
    _musicGroup = GetGroup(Constants::MusicGroupID);
    _defaultGroup = GetGroup(Constants::DefaultGroupID);
}

IAudioGroup* AudioGroupManager::GetGroup(std::string_view id)
{
    // Refused before the search, or an empty id would create a nameless group.
    if (id.empty()) return nullptr;
    for (const auto& group : _groups) {
        if (group->ID() == id) return group.get();
    }
    AudioGroup* group = _groups.emplace_back(std::make_unique<AudioGroup>(std::string(id))).get();
    // Handed over before the group is returned, since a layer without tweens throws when asked to
    // tween.
    group->Settings().UseTweens(GetWorld().GetTweens());
    return group;
}

std::vector<IAudioGroup*> AudioGroupManager::AllGroups() const
{
    std::vector<IAudioGroup*> all;
    for (const auto& group : _groups) all.push_back(group.get());
    return all;
}

IAudioStream* AudioGroupManager::GetStream(std::string_view id) const
{
    return FirstOf(_groups, [&](const AudioGroup& g) { return g.GetStream(id); });
}

IAudioStream* AudioGroupManager::GetStreamByClip(const platform::AudioClip* clip) const
{
    return FirstOf(_groups, [&](const AudioGroup& g) { return g.GetStreamByClip(clip); });
}

IAudioStream* AudioGroupManager::GetStreamByClip(std::string_view clipName) const
{
    return FirstOf(_groups, [&](const AudioGroup& g) { return g.GetStreamByClip(clipName); });
}

AudioStreams AudioGroupManager::GetStreams(std::string_view id) const
{
    return AllOf(_groups, [&](const AudioGroup& g) { return g.GetStreams(id); });
}

AudioStreams AudioGroupManager::GetStreamsByClip(const platform::AudioClip* clip) const
{
    return AllOf(_groups, [&](const AudioGroup& g) { return g.GetStreamsByClip(clip); });
}

AudioStreams AudioGroupManager::GetStreamsByClip(std::string_view clipName) const
{
    return AllOf(_groups, [&](const AudioGroup& g) { return g.GetStreamsByClip(clipName); });
}

} // namespace Tovrin
