#pragma once
// The base of the components that show or hide their object by a list of money-taking zones.
//   BuyingZonesWatcher - the zones, whether they are all paid, and a check run each time one of
//                        them is paid in full (ShowByBuyingZone, HideByBuyingZone)
//
// A reference the level left empty counts as a zone never paid.

#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "game/economy/PaidZones.h"
#include "game/economy/TackingMoneyZone.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class BuyingZonesWatcher : public platform::Component {
public:
    static void DescribeFields(platform::FieldList<BuyingZonesWatcher>& fields);

    // --- Configuration ---
    std::vector<platform::Ref<TackingMoneyZone>> _tackingMoneyZones;

    // --- Properties ---
    // Every listed zone is paid; true for an empty list.
    bool _buyingZonesArePurchased() const { return AllZonesPaid(_tackingMoneyZones); }

protected:
    BuyingZonesWatcher() = default;
    BuyingZonesWatcher(const BuyingZonesWatcher&) = default;

    // From now until this is destroyed, CheckPurchased runs each time a listed zone is paid.
    void WatchZones();
    virtual void CheckPurchased() = 0;
    // Subclasses that extend it call this one too.
    void OnDestroyed() override;

private:
    PaidSubscription _subscription;
};

} // namespace Game
