#include "game/economy/HideByBuyingZone.h"

#include "core/Fields.h"
#include "core/SceneObject.h"

namespace Game {

void HideByBuyingZone::OnCreated()
{
    if (_buyingZonesArePurchased()) return;
    Owner().SetActive(false);
    _subscription.Subscribe(_tackingMoneyZones, [this] { CheckPurchased(); });
}

void HideByBuyingZone::OnDestroyed()
{
    _subscription.Unsubscribe();
}

void HideByBuyingZone::CheckPurchased()
{
    if (_buyingZonesArePurchased()) Owner().SetActive(true);
}

void HideByBuyingZone::DescribeFields(platform::FieldList<HideByBuyingZone>& fields)
{
    fields.Add("_tackingMoneyZones", &HideByBuyingZone::_tackingMoneyZones)
        .Property("_buyingZonesArePurchased", &HideByBuyingZone::_buyingZonesArePurchased);
}

} // namespace Game
