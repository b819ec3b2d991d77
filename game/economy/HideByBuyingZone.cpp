/*
 * Starts watching the zones only when some are unpaid at creation; otherwise the object is left
 * untouched.
 */
#include "game/economy/HideByBuyingZone.h"

#include "core/SceneObject.h"

namespace Game {

void HideByBuyingZone::OnCreated()
{
    if (_buyingZonesArePurchased()) return;
    Owner().SetActive(false);
    WatchZones();
}

void HideByBuyingZone::CheckPurchased()
{
    if (_buyingZonesArePurchased()) Owner().SetActive(true);
}

} // namespace Game
