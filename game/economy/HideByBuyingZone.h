#pragma once
// An object hidden until every one of its money-taking zones is paid (what a purchase brings).
//   HideByBuyingZone - leaves its object on when created with every zone paid (or none listed),
//                      else switches it off, and on again once the last of them is paid, in
//                      whatever order they are paid
//
// It must be created while its object is on.

#include "game/economy/BuyingZonesWatcher.h"

namespace Game {

class HideByBuyingZone : public platform::ComponentOf<HideByBuyingZone, BuyingZonesWatcher> {
protected:
    void OnCreated() override;
    void CheckPurchased() override;
};

} // namespace Game
