#pragma once
// A store key made of an object's save key and a fixed suffix ("Aviary_1" + "_savedState").
//   SuffixedKey - built again only when the save key changes, so a stored value read every
//                 frame (an aviary's state, asked by the reception) costs no allocation
//
// The save key is the scene object's name (ISaveable.h); a rename is seen on the next read.

#include <string>
#include <string_view>

namespace Game {

class SuffixedKey {
public:
    explicit SuffixedKey(std::string_view suffix) : _suffix(suffix) {}

    const std::string& For(std::string_view saveKey) const
    {
        if (!_built || saveKey != _saveKey) {
            _saveKey = saveKey;
            _key = _saveKey + _suffix;
            _built = true;
        }
        return _key;
    }

private:
    std::string _suffix;
    mutable std::string _saveKey;
    mutable std::string _key;
    mutable bool _built = false;
};

} // namespace Game
