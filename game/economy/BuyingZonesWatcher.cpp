/*
 * Ties one callback to a list of zones: WatchZones subscribes CheckPurchased to their payments,
 * and OnDestroyed ends the subscription because its lambda holds a raw this.
 */
#include "game/economy/BuyingZonesWatcher.h"

#include "core/Fields.h"

namespace Game {

void BuyingZonesWatcher::WatchZones()
{
    _subscription.Subscribe(_tackingMoneyZones, [this] { CheckPurchased(); });
}

void BuyingZonesWatcher::OnDestroyed()
{
    _subscription.Unsubscribe();
}

void BuyingZonesWatcher::DescribeFields(platform::FieldList<BuyingZonesWatcher>& fields)
{
    fields.Add("_tackingMoneyZones", &BuyingZonesWatcher::_tackingMoneyZones)
        .Property("_buyingZonesArePurchased", &BuyingZonesWatcher::_buyingZonesArePurchased);
}

} // namespace Game
