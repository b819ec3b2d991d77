#pragma once
// What an object whose state persists in the preferences store implements.
//   ISaveable - the class prefix of its name and its save key, which is its scene object's name
//
// A save key is PrefsBaseTag followed by a decimal ordinal from 1 ("BuyingZone_2"); each stored
// value sits under the key followed by a fixed suffix ("BuyingZone_2_currentCost"). The names are
// given by SaveableObjectsHelper when the level is authored and stored with the level, so renaming
// an object changes which stored values it finds.

#include <string>

namespace Game {

class ISaveable {
public:
    virtual ~ISaveable() = default;

    // The class prefix of the object's name ("BuyingZone_").
    virtual std::string PrefsBaseTag() const = 0;
    // The name of the object's scene object.
    virtual std::string GetSaveKey() const = 0;
    // Renames the object's scene object to `key`.
    virtual void SetSaveKey(const std::string& key) = 0;

protected:
    ISaveable() = default;
    ISaveable(const ISaveable&) = default;
    ISaveable& operator=(const ISaveable&) = default;
};

} // namespace Game
