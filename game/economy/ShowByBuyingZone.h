#pragma once
// An object shown until every one of its money-taking zones is paid (a sign, a fence to go).
//   ShowByBuyingZone - switches its object off when created with every zone paid (or none
//                      listed), else once the last of them is paid
//
// It must be created while its object is on.

#include "game/economy/BuyingZonesWatcher.h"

namespace Game {

class ShowByBuyingZone : public platform::ComponentOf<ShowByBuyingZone, BuyingZonesWatcher> {
protected:
    void OnCreated() override;
    void CheckPurchased() override;
};

} // namespace Game
