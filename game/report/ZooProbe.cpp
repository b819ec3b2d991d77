/*
 * Caches where the scene's zoo and its money zones are, and samples their figures on request.
 * FollowScene decides whether Find must walk the hierarchy again, by comparing with the scene name
 * and game second that Find stored. Read uses the cached zoo reference, so before a first Find it
 * falls back to stored preferences.
 */
#include "game/report/ZooProbe.h"

#include <cmath>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/zoo/Reception.h"
#include "prefs/PrefsStore.h"

namespace Game {

bool ZooProbe::FollowScene()
{
    const auto second = static_cast<long long>(std::floor(_world.GetTime().GameTime()));
    // Whole seconds are compared: at 12.1 and 12.9 the cached zones stand, at 13.0 they are
    // rebuilt.
    if (second == _second && _world.ActiveSceneName() == _scene) return false;
    Find();
    return true;
}

void ZooProbe::Find()
{
    ++_generation;
    _scene = _world.ActiveSceneName();
    _second = static_cast<long long>(std::floor(_world.GetTime().GameTime()));
    _zoo = nullptr;
    _zones.clear();
    for (const platform::SceneObject* root : _world.Roots()) {
        // The first registry met in root order is kept.
        if (!_zoo) _zoo = root->GetComponentInChildren<ZooInfo>(true);
        for (TackingMoneyZone* zone : root->GetComponentsInChildren<TackingMoneyZone>(true)) {
            _zones.push_back({zone, zone->Owner().Path(), zone->CostKey(), zone->GetDefaultCost()});
        }
    }
}

TimelineEntry ZooProbe::Read() const
{
    const platform::PrefsStore& prefs = _world.Prefs();
    TimelineEntry entry;
    entry.time = _world.GetTime().GameTime();
    const MoneyManager* wallet = MoneyManager::Instance();
    entry.money = wallet ? wallet->Money() : prefs.GetInt(MoneyManager::kMoneyKey, 0);
    const ZooInfo* zoo = _zoo.Get();
    if (!zoo) {
        entry.stars = prefs.GetInt(ZooInfo::kStarsKey, 0);
        return entry;
    }
    entry.stars = zoo->Stars();
    entry.zooLevel = zoo->ZooLevel();
    if (const Reception* desk = zoo->MainReception.Get()) {
        entry.visitorsServed = desk->ServedCount();
        entry.visitorsWaiting = static_cast<int>(desk->Queue().size());
    }
    return entry;
}

} // namespace Game
