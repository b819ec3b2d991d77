#pragma once
// What the components that watch a list of money-taking zones share.
//   AllZonesPaid    - whether every zone of a list is paid (true for an empty list)
//   CountPaidZones  - how many zones of a list are paid, wherever they stand in it
//   PaidSubscription - one handler on every listed zone's OnMoneyTaken, taken off again from the
//                      zones still there when the watcher goes
//
// A reference the level left empty counts as no zone at all: not paid, and not counted.

#include <functional>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"
#include "game/economy/TackingMoneyZone.h"

namespace Game {

template <typename Zone>
bool AllZonesPaid(const std::vector<platform::Ref<Zone>>& zones)
{
    for (const platform::Ref<Zone>& zone : zones) {
        if (!zone || !zone->AllMoneyTaken()) return false;
    }
    return true;
}

template <typename Zone>
int CountPaidZones(const std::vector<platform::Ref<Zone>>& zones)
{
    int paid = 0;
    for (const platform::Ref<Zone>& zone : zones) {
        if (zone && zone->AllMoneyTaken()) ++paid;
    }
    return paid;
}

class PaidSubscription {
public:
    PaidSubscription() = default;
    // A copied watcher (an instantiated template's) starts with no subscription of its own.
    PaidSubscription(const PaidSubscription&) {}
    PaidSubscription& operator=(const PaidSubscription&) { return *this; }
    ~PaidSubscription() = default;

    template <typename Zone>
    void Subscribe(const std::vector<platform::Ref<Zone>>& zones, const std::function<void()>& handler)
    {
        for (const platform::Ref<Zone>& zone : zones) {
            if (TackingMoneyZone* target = zone.Get()) {
                _tokens.emplace_back(platform::Ref<TackingMoneyZone>(target), target->OnMoneyTaken.Add(handler));
            }
        }
    }
    // Call when the watcher is destroyed: a zone that outlives it calls nothing.
    void Unsubscribe()
    {
        for (auto& [zone, token] : _tokens) {
            if (TackingMoneyZone* target = zone.Get()) target->OnMoneyTaken.Remove(token);
        }
        _tokens.clear();
    }

private:
    std::vector<std::pair<platform::Ref<TackingMoneyZone>, platform::ListenerToken>> _tokens;
};

} // namespace Game
