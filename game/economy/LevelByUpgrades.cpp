/*
 * Turns payments in a list of upgrade zones into level-up events; the level itself is counted from
 * the zones on each request, so no stored number can fall out of step.
 */
#include "game/economy/LevelByUpgrades.h"

#include "core/Fields.h"

namespace Game {

void LevelByUpgrades::OnCreated()
{
    const int zones = static_cast<int>(_upgradesZones.size());
    // With three zones listed, a level of 3 means no payment is left to wait for.
    if (zones == 0 || Level() == zones) return; // every upgrade is bought
    _subscription.Subscribe(_upgradesZones, [this] { OnUpgradeZonePurchased(); });
}

void LevelByUpgrades::OnDestroyed()
{
    _subscription.Unsubscribe();
}

void LevelByUpgrades::OnUpgradeZonePurchased()
{
    OnLevelUp.Raise();
}

void LevelByUpgrades::DescribeFields(platform::FieldList<LevelByUpgrades>& fields)
{
    fields.Add("_upgradesZones", &LevelByUpgrades::_upgradesZones).Property("Level", &LevelByUpgrades::Level);
}

} // namespace Game
