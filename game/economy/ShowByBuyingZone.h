#pragma once
// An object shown until every one of its money-taking zones is paid (a sign, a fence to go).
//   ShowByBuyingZone - switches its object off when created with every zone paid (or none
//                      listed), else once the last of them is paid
//
// It must be created while its object is on.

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

class ShowByBuyingZone : public platform::ComponentOf<ShowByBuyingZone> {
public:
    static void DescribeFields(platform::FieldList<ShowByBuyingZone>& fields);

    // --- Configuration ---
    std::vector<platform::Ref<TackingMoneyZone>> _tackingMoneyZones;

    // --- Properties ---
    // Every listed zone is paid; true for an empty list.
    bool _buyingZonesArePurchased() const { return AllZonesPaid(_tackingMoneyZones); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void CheckPurchased();

    PaidSubscription _subscription;
};

} // namespace Game
