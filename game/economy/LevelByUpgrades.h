#pragma once
// A level counted from paid upgrade zones: the level of an aviary, a cleaner or a porter.
//   LevelByUpgrades - Level is how many of its zones are paid, wherever they stand in the list;
//                     OnLevelUp each time one of them is paid in full
//
// When created with some zone still unpaid it listens to every zone's OnMoneyTaken, paid ones
// included (they never fire again); with every zone paid, or none listed, it listens to none.

#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "game/economy/PaidZones.h"
#include "game/economy/UpgradeZone.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class LevelByUpgrades : public platform::ComponentOf<LevelByUpgrades> {
public:
    static void DescribeFields(platform::FieldList<LevelByUpgrades>& fields);

    // --- Configuration ---
    std::vector<platform::Ref<UpgradeZone>> _upgradesZones; // in upgrade order

    // --- Events ---
    platform::Event<> OnLevelUp; // one of the zones has been paid in full

    // --- Properties ---
    int Level() const { return CountPaidZones(_upgradesZones); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnUpgradeZonePurchased();

    PaidSubscription _subscription;
};

} // namespace Game
