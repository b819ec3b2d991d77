#include "game/economy/ShowByBuyingZone.h"

#include "core/Fields.h"
#include "core/SceneObject.h"

namespace Game {

void ShowByBuyingZone::OnCreated()
{
    if (_buyingZonesArePurchased()) {
        Owner().SetActive(false);
        return;
    }
    _subscription.Subscribe(_tackingMoneyZones, [this] { CheckPurchased(); });
}

void ShowByBuyingZone::OnDestroyed()
{
    _subscription.Unsubscribe();
}

void ShowByBuyingZone::CheckPurchased()
{
    if (_buyingZonesArePurchased()) Owner().SetActive(false);
}

void ShowByBuyingZone::DescribeFields(platform::FieldList<ShowByBuyingZone>& fields)
{
    fields.Add("_tackingMoneyZones", &ShowByBuyingZone::_tackingMoneyZones)
        .Property("_buyingZonesArePurchased", &ShowByBuyingZone::_buyingZonesArePurchased);
}

} // namespace Game
