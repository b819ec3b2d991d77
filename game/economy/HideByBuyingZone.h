#pragma once
// An object hidden until every one of its money-taking zones is paid (what a purchase brings).
//   HideByBuyingZone - leaves its object on when created with every zone paid (or none listed),
//                      else switches it off and on again once the last of them is paid, in
//                      whatever order they are paid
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

class HideByBuyingZone : public platform::ComponentOf<HideByBuyingZone> {
public:
    static void DescribeFields(platform::FieldList<HideByBuyingZone>& fields);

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
