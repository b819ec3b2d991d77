#pragma once
// The sound-effect service: the game's one way to play a sound effect.
//   SFXManager - the service manager: merges every IdToSfxList of the resources into one
//                dictionary at start and plays its entries by id on pooled streams
//
// Merging: the lists in load order (resource name order), each in dictionary order; every
// entry gets its key as DictionaryId, and the first entry met for a key wins, silently.
// Lists added to the resources later are not seen.
//
// An id without entry plays silence: a pooled stream without clip that completes on the next
// frame. An entry without elements plays nothing and gives none. A valid single-instance entry
// played with autoStopSingleton first stops every stream that has the requested id (streams
// take the entry's Id, so one with a custom id or without advanced settings is never found).
//
// Played ids are counted (for checks such as the scenario command "expect sound"): each Play
// that started a stream with a clip from a library entry.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Component.h"
#include "framework/audio/AudioStream.h"
#include "framework/services/ServiceSlot.h"
#include "framework/sfx/SfxClipSettings.h"

namespace Tovrin {

class SFXManager final : public platform::ComponentOf<SFXManager> {
public:
    // The registered manager; a destroyed one counts as absent, and a hot instance is made.
    static SFXManager* Instance() { return Slot::Get("SFXManager"); }
    // The registered manager, or nullptr; never creates one.
    static SFXManager* Peek() { return Slot::Peek(); }
    static void SetInstance(SFXManager* manager) { Slot::Set(manager); }

    // --- Playing ---
    // A builder for the id's entry (after the single-instance stop); a clipless pooled builder
    // for an unknown id; none for an entry without elements.
    std::optional<AudioStream::Builder> GetStreamBuilder(std::string_view id, bool autoStopSingleton = true);
    // The started stream, or nullptr when the builder is none.
    IAudioStream* Play(std::string_view id, bool autoStopSingleton = true);

    // --- Library ---
    // The entry for an id in the combined dictionary; nullptr when there is none.
    const SfxClipSettings* Find(std::string_view id) const;
    size_t EntryCount() const { return _idToSfxCombinedDictionary.size(); }

    // --- Record ---
    // How many times Play started the id's sound since this manager was created.
    int StartedCount(std::string_view id) const;

    // Loads the lists and builds the combined dictionary.
    void Init();

protected:
    void OnCreated() override
    {
        if (Slot::Register(*this, DuplicateHandling::Destroy)) Init();
    }
    void OnDestroyed() override { Slot::Unregister(*this); }

private:
    using Slot = ServiceSlot<SFXManager, SFXManager>;

    // Looks ids up without building a string.
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // GetStreamBuilder for an entry already looked up (nullptr: the id has none).
    static std::optional<AudioStream::Builder> BuilderFor(const SfxClipSettings* settings, std::string_view id,
                                                          bool autoStopSingleton);
    // Stops every stream with that id in any group.
    static void StopStreams(std::string_view id);

    std::vector<std::shared_ptr<IdToSfxList>> _lists; // kept alive: the dictionary points into them
    std::unordered_map<std::string, SfxClipSettings*, StringHash, std::equal_to<>> _idToSfxCombinedDictionary;
    std::map<std::string, int, std::less<>> _startedCounts;
};

} // namespace Tovrin
