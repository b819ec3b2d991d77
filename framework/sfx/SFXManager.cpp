/*
 * Turns a sound id into a playing stream: the id is looked up once, older streams with that id may
 * be stopped, and the entry then sets up a pooled builder. Play and GetStreamBuilder share
 * BuilderFor, but only Play starts the stream and counts it. Init has to run first, because every
 * lookup misses while the dictionary is empty.
 */
#include "framework/sfx/SFXManager.h"

#include "core/World.h"
#include "engine/Resources.h"
#include "framework/audio/AudioGroupManager.h"

namespace Tovrin {

void SFXManager::Init()
{
    _lists = GetWorld().GetResources().LoadAll<IdToSfxList>();
    for (const std::shared_ptr<IdToSfxList>& list : _lists) {
        for (auto& [key, settings] : list->_idToSfxDictionary) {
            settings.SetDictionaryId(key);
            // The map holds a raw pointer into the list, so the entry must stay in place while ids
            // are looked up.
            _idToSfxCombinedDictionary.try_emplace(key, &settings);
        }
    }
}

const SfxClipSettings* SFXManager::Find(std::string_view id) const
{
    const auto found = _idToSfxCombinedDictionary.find(id);
    return found == _idToSfxCombinedDictionary.end() ? nullptr : found->second;
}

std::optional<AudioStream::Builder> SFXManager::GetStreamBuilder(std::string_view id, bool autoStopSingleton)
{
    return BuilderFor(Find(id), id, autoStopSingleton);
}

IAudioStream* SFXManager::Play(std::string_view id, bool autoStopSingleton)
{
    const SfxClipSettings* settings = Find(id);
    std::optional<AudioStream::Builder> builder = BuilderFor(settings, id, autoStopSingleton);
    if (!builder) return nullptr;
    IAudioStream* stream = builder->Play();
    if (stream && stream->Clip() && settings) ++_startedCounts[std::string(id)];
    return stream;
}

std::optional<AudioStream::Builder> SFXManager::BuilderFor(const SfxClipSettings* settings, std::string_view id,
                                                          bool autoStopSingleton)
{
    if (!settings) return AudioStream::GetBuilder();
    // Stopping comes before the builder is made, so the new stream, which may carry the same id,
    // is not stopped too. It happens even if the entry has no elements or the builder is never
    // played.
    if (autoStopSingleton && settings->IsValidSingletone()) StopStreams(id);
    return settings->GetStreamBuilder();
}

int SFXManager::StartedCount(std::string_view id) const
{
    const auto found = _startedCounts.find(id);
    return found == _startedCounts.end() ? 0 : found->second;
}

void SFXManager::StopStreams(std::string_view id)
{
    // All of them, not only the first: plays without autoStopSingleton may have left several.
    for (IAudioStream* stream : AudioGroupManager::Instance()->GetStreams(id)) AudioStreamExtensions::Stop(stream);
}

} // namespace Tovrin
