#pragma once
// Saveable components standing in for the buying zones and toilets of later parts: each declares
// ISaveable as those will (a configurable prefix, or a fixed one), with nothing else.

#include <string>

#include "core/Component.h"
#include "core/SceneObject.h"
#include "game/level/ISaveable.h"

namespace Game::testing {

// A saveable whose key is its object's name.
template <typename Derived>
class SaveableOf : public platform::ComponentOf<Derived>, public ISaveable {
public:
    std::string GetSaveKey() const override { return this->Owner().Name(); }
    void SetSaveKey(const std::string& key) override { this->Owner().SetName(key); }
};

class BuyingZone : public SaveableOf<BuyingZone> {
public:
    std::string _prefsBaseTag = "BuyingZone_"; // configuration, as the real zone's
    std::string PrefsBaseTag() const override { return _prefsBaseTag; }
};

class Toilet : public SaveableOf<Toilet> {
public:
    std::string PrefsBaseTag() const override { return "Toilet_"; }
};

} // namespace Game::testing
