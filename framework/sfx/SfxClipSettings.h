#pragma once
// The sound library's records: what a sound-effect id plays, and how.
//   SfxRange          - a stored min-max pair (x = min, y = max), both ends included
//   SfxVolumePitch    - the stored volume and pitch, each fixed or drawn from a range
//   SfxElement        - one candidate clip with its own volume and pitch
//   SfxClipSettings   - one library entry: candidate clips, single-instance flag, stream id,
//                       volume, pitch, group, loop and override flags; builds the stream
//   IdToSfxDictionary - id to entry, stored as two parallel lists (SerializedDictionary.h)
//   IdToSfxList       - a library asset holding one such dictionary
//
// The stored fields are those VisitFields names, under their field names. A clip is stored as
// the name of its clip (the "_audioClip" field); the library loader resolves it (SoundLibrary.h).
// Random picks and ranges draw on the engine's random source.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/OverrideAudioSettingsFlag.h"
#include "framework/data/SerializedDictionary.h"

namespace Tovrin {

struct SfxRange {
    float x = 1.0f; // min
    float y = 1.0f; // max

    template <typename V>
    void VisitFields(V& v)
    {
        v("x", x);
        v("y", y);
    }
};

// Shared by an element and an entry; each stores these fields at its own place in its list.
class SfxVolumePitch {
public:
    // --- Stored ---
    bool _useRandomVolume = false;
    float _volume = 1.0f;
    SfxRange _minMaxVolume;
    bool _useRandomPitch = false;
    float _pitch = 1.0f;
    SfxRange _minMaxPitch;

    // The fixed value, or a draw from the range.
    float DrawVolume() const;
    float DrawPitch() const;

    template <typename V>
    void VisitVolumePitch(V& v)
    {
        v("_useRandomVolume", _useRandomVolume);
        v("_volume", _volume);
        v("_minMaxVolume", _minMaxVolume);
        v("_useRandomPitch", _useRandomPitch);
        v("_pitch", _pitch);
        v("_minMaxPitch", _minMaxPitch);
    }
};

class SfxElement : public SfxVolumePitch {
public:
    // --- Stored --- (and the volume and pitch fields, after _advancedSettings)
    std::string _audioClipName; // stored as "_audioClip"; empty: no clip
    bool _advancedSettings = false; // use the volume and pitch fields; otherwise both are 1

    // --- Resolved when loaded ---
    std::shared_ptr<platform::AudioClip> _audioClip; // none: plays silence

    const std::shared_ptr<platform::AudioClip>& GetAudioClip() const { return _audioClip; }
    // 1 without advanced settings; else the fixed value or a draw from the range.
    float GetVolume() const;
    float GetPitch() const;

    template <typename V>
    void VisitFields(V& v)
    {
        v("_audioClip", _audioClipName);
        v("_advancedSettings", _advancedSettings);
        VisitVolumePitch(v);
    }
};

class SfxClipSettings : public SfxVolumePitch {
public:
    // --- Stored --- (and the volume and pitch fields, after _id)
    std::vector<SfxElement> _sfxElements{SfxElement{}}; // one is picked at random per play
    bool _advancedSettings = false; // use the fields below; otherwise only the element's values
    bool _singletone = false;       // only one instance may play (SFXManager's autoStopSingleton)
    bool _useCustomId = false;
    std::string _id;                // the streams' id when _useCustomId
    bool _isLoop = false;
    bool _useCustomGroup = false;
    std::string _customGroup = AudioGroupManager::Constants::DefaultGroupID;
    OverrideAudioSettingsFlag _overrideAudioGroupSettings = OverrideAudioSettingsFlag::None;

    // --- Identity ---
    // The key the entry was loaded under (set by the manager at start, not stored).
    const std::string& DictionaryId() const { return _dictionaryId; }
    void SetDictionaryId(std::string id) { _dictionaryId = std::move(id); }
    // _id with _useCustomId, else the dictionary id.
    const std::string& Id() const { return _useCustomId ? _id : _dictionaryId; }
    bool IsSingletone() const { return _singletone; }
    // Single-instance with an id that is not empty or only white space.
    bool IsValidSingletone() const;
    bool IsInvalidSingletone() const;

    // --- Playing ---
    // A builder over a pooled stream set up from a random element (and, with advanced settings,
    // the entry's id, volume, pitch, group, loop and override flags); none without elements.
    std::optional<AudioStream::Builder> GetStreamBuilder() const;

    template <typename V>
    void VisitFields(V& v)
    {
        v("_sfxElements", _sfxElements);
        v("_advancedSettings", _advancedSettings);
        v("_singletone", _singletone);
        v("_useCustomId", _useCustomId);
        v("_id", _id);
        VisitVolumePitch(v);
        v("_isLoop", _isLoop);
        v("_useCustomGroup", _useCustomGroup);
        v("_customGroup", _customGroup);
        v("_overrideAudioGroupSettings", _overrideAudioGroupSettings);
    }

private:
    std::string _dictionaryId;
};

class IdToSfxDictionary : public SerializedDictionary<std::string, SfxClipSettings> {};

class IdToSfxList {
public:
    // --- Stored --- (the manager writes each entry's DictionaryId at start)
    IdToSfxDictionary _idToSfxDictionary;

    const IdToSfxDictionary& GetIdToSfxDictionary() const { return _idToSfxDictionary; }

    template <typename V>
    void VisitFields(V& v)
    {
        v("_idToSfxDictionary", _idToSfxDictionary);
    }
};

} // namespace Tovrin
