#pragma once
// Preference key-value records: one key of the preferences store bound to a typed value, with a
// working copy that reaches the store only when it is saved.
//   PrefsKeyValueBase<R, T> - what every record does (below); R says how its T meets the store
//   PrefsKeyValueInt        - an int, stored as an int; default key "SomeInt"
//   PrefsKeyValueBool       - a bool, stored as the int 1 or 0 and read as true only for 1;
//                             default key "SomeInt", so by default it shares the int record's key
//   PrefsKeyValueFloat      - a float; default key "SomeFloat"
//   PrefsKeyValueString     - a string; default key "SomeString"; HasValue, DeleteValue
//   PrefsKeyValue<T>        - any T that JsonRecord.h supports, stored as its JSON text through
//                             JsonManager::Instance(); default key "SomeJson"; HasValue, DeleteValue
//
// The stored value (PrefsValue) is read from and written to the engine's preferences store on
// every access; nothing is cached. The temporary value (TempValue) is empty until it is first
// read or set; the first read loads it from the store without an event.
// With _hasDefaultValue an absent key reads as the record's default, otherwise as the store's
// own (0, 0.0, ""). The generic record's default is JSON text; its "" (the default) reads as a
// default T.
// The configuration fields are the ones stored with the owner (VisitFields); a copy of a record
// starts with no listeners.

#include <optional>
#include <string>
#include <utility>

#include "core/Event.h"
#include "engine/RunningEngine.h"
#include "framework/json/JsonManager.h"
#include "prefs/PrefsStore.h"

namespace Sendrik::Utils {

namespace detail {
// A record is a value inside its owner, with no world at hand: the running engine's store.
inline platform::PrefsStore& Prefs()
{
    return platform::EnginePrefs();
}
} // namespace detail

template <typename Record, typename T>
class PrefsKeyValueBase {
public:
    // Events.
    platform::Event<const T&> OnPrefsValueChanged; // the new stored value
    platform::Event<const T&> OnTempValueChanged;  // the new temporary value
    platform::Event<> OnTempValueSaved;            // after SaveTempValue()

    // Reads the store; the temporary value is not touched.
    T PrefsValue() const { return Self().ReadStored(); }
    // Sets the temporary value too, writes the store, raises OnPrefsValueChanged.
    void SetPrefsValue(const T& value)
    {
        _tempValue = value;
        Self().WriteStored(value);
        OnPrefsValueChanged.Raise(value);
    }

    // The temporary value, loaded from the store first when it is empty.
    T TempValue()
    {
        if (!_tempValue) _tempValue = PrefsValue();
        return *_tempValue;
    }
    // Sets the temporary value and raises OnTempValueChanged; the store is not written.
    void SetTempValue(const T& value)
    {
        _tempValue = value;
        OnTempValueChanged.Raise(value);
    }

    // PrefsValue = TempValue (so the key exists afterwards), then OnTempValueSaved.
    void SaveTempValue()
    {
        SetPrefsValue(TempValue());
        OnTempValueSaved.Raise();
    }

private:
    const Record& Self() const { return static_cast<const Record&>(*this); }
    Record& Self() { return static_cast<Record&>(*this); }

    std::optional<T> _tempValue; // not stored with the owner
};

// The configuration of the four records of the store's own types, stored with the owner.
template <typename Record, typename T>
class FixedTypeRecord : public PrefsKeyValueBase<Record, T> {
public:
    // Configuration.
    std::string _keyID;
    bool _hasDefaultValue = true;
    T _defaultValue{};

    template <typename V>
    void VisitFields(V& v)
    {
        v("_keyID", _keyID);
        v("_hasDefaultValue", _hasDefaultValue);
        v("_defaultValue", _defaultValue);
    }

protected:
    explicit FixedTypeRecord(std::string defaultKey) : _keyID(std::move(defaultKey)) {}
};

class PrefsKeyValueInt final : public FixedTypeRecord<PrefsKeyValueInt, int> {
public:
    PrefsKeyValueInt() : FixedTypeRecord("SomeInt") {}

private:
    friend PrefsKeyValueBase;
    int ReadStored() const { return _hasDefaultValue ? detail::Prefs().GetInt(_keyID, _defaultValue) : detail::Prefs().GetInt(_keyID); }
    void WriteStored(int value) { detail::Prefs().SetInt(_keyID, value); }
};

class PrefsKeyValueBool final : public FixedTypeRecord<PrefsKeyValueBool, bool> {
public:
    PrefsKeyValueBool() : FixedTypeRecord("SomeInt") {}

private:
    friend PrefsKeyValueBase;
    bool ReadStored() const
    {
        const int stored = _hasDefaultValue ? detail::Prefs().GetInt(_keyID, _defaultValue ? 1 : 0) : detail::Prefs().GetInt(_keyID);
        return stored == 1;
    }
    void WriteStored(bool value) { detail::Prefs().SetInt(_keyID, value ? 1 : 0); }
};

class PrefsKeyValueFloat final : public FixedTypeRecord<PrefsKeyValueFloat, float> {
public:
    PrefsKeyValueFloat() : FixedTypeRecord("SomeFloat") {}

private:
    friend PrefsKeyValueBase;
    float ReadStored() const
    {
        return _hasDefaultValue ? detail::Prefs().GetFloat(_keyID, _defaultValue) : detail::Prefs().GetFloat(_keyID);
    }
    void WriteStored(float value) { detail::Prefs().SetFloat(_keyID, value); }
};

// An empty text is a set temporary value; only a never-set one is empty.
class PrefsKeyValueString final : public FixedTypeRecord<PrefsKeyValueString, std::string> {
public:
    PrefsKeyValueString() : FixedTypeRecord("SomeString") {}

    bool HasValue() const { return detail::Prefs().HasKey(_keyID); }
    // The temporary value stays.
    void DeleteValue() { detail::Prefs().DeleteKey(_keyID); }

private:
    friend PrefsKeyValueBase;
    std::string ReadStored() const
    {
        return _hasDefaultValue ? detail::Prefs().GetString(_keyID, _defaultValue) : detail::Prefs().GetString(_keyID);
    }
    void WriteStored(const std::string& value) { detail::Prefs().SetString(_keyID, value); }
};

// What a text that the JSON client can't read yields is the client's affair (a default T and a
// log line with the framework's clients). Like the other records, the temporary value is empty
// until first read and then loads from the store: starting it at a default T would make
// SaveTempValue() on an untouched record overwrite the stored value with that default.
template <typename T>
class PrefsKeyValue final : public PrefsKeyValueBase<PrefsKeyValue<T>, T> {
public:
    // Configuration.
    std::string _keyID = "SomeJson";
    bool _hasDefaultValue = true;
    std::string _defaultValueJson;

    bool HasValue() const { return detail::Prefs().HasKey(_keyID); }
    // The temporary value stays.
    void DeleteValue() { detail::Prefs().DeleteKey(_keyID); }

    template <typename V>
    void VisitFields(V& v)
    {
        v("_keyID", _keyID);
        v("_hasDefaultValue", _hasDefaultValue);
        v("_defaultValueJson", _defaultValueJson);
    }

private:
    friend PrefsKeyValueBase<PrefsKeyValue<T>, T>;
    T ReadStored() const
    {
        const std::string json = _hasDefaultValue ? detail::Prefs().GetString(_keyID, _defaultValueJson) : detail::Prefs().GetString(_keyID);
        return Tovrin::JsonManager::Instance()->template Deserialize<T>(json);
    }
    void WriteStored(const T& value)
    {
        // No text means the value couldn't be converted (which has been logged): the stored text
        // is kept rather than blanked.
        const std::string json = Tovrin::JsonManager::Instance()->Serialize(value);
        if (!json.empty()) detail::Prefs().SetString(_keyID, json);
    }
};

} // namespace Sendrik::Utils
