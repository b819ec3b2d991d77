/*
 * Switches its object off once its zones are paid, and starts watching them only if some remain
 * unpaid.
 */
#include "game/economy/ShowByBuyingZone.h"

#include "core/SceneObject.h"

namespace Game {

void ShowByBuyingZone::OnCreated()
{
    if (_buyingZonesArePurchased()) {
        Owner().SetActive(false);
        return;
    }
    WatchZones();
}

void ShowByBuyingZone::CheckPurchased()
{
    if (_buyingZonesArePurchased()) Owner().SetActive(false);
}

} // namespace Game
