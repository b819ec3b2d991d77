/*
 * Samples the probe once per game second and collects purchases through listeners on the zones.
 * AfterFrame renews the listeners when the probe's generation changes, before it looks at the
 * clock. Purchases arrive between those calls, straight from the zones' events.
 */
#include "game/report/PlayReport.h"

#include <algorithm>
#include <cmath>

#include "core/World.h"

namespace Game {

PlayReport::~PlayReport()
{
    // The listeners capture this report, so they must not stay on a zone that outlives it.
    for (const Listening& listening : _listening) {
        if (TackingMoneyZone* zone = listening.zone.Get()) zone->OnMoneyTaken.Remove(listening.token);
    }
}

void PlayReport::AfterFrame()
{
    if (_probe.Generation() != _probeGeneration) {
        _probeGeneration = _probe.Generation();
        ListenToNewZones();
    }
    const double time = _probe.GetWorld().GetTime().GameTime();
    const auto second = static_cast<long long>(std::floor(time));
    // With 2 as the last second, a frame at 2.9 adds nothing and one at 5.1 adds a single entry
    // for second 5.
    if (second <= _lastSecond) return;
    _lastSecond = second;
    _data.timeline.push_back(_probe.Read());
}

void PlayReport::AddStuck(double gameSeconds, std::string where, std::string why)
{
    _data.stuck.push_back({gameSeconds, std::move(where), std::move(why)});
}

void PlayReport::ListenToNewZones()
{
    // Zones gone with a scene are let go; a zone is heard once however often it is found.
    std::erase_if(_listening, [](const Listening& l) { return !l.zone.IsAlive(); });
    for (const ZooProbe::Zone& found : _probe.Zones()) {
        TackingMoneyZone* zone = found.zone.Get();
        if (!zone) continue;
        const bool heard = std::any_of(_listening.begin(), _listening.end(),
                                       [&](const Listening& l) { return l.zone.Get() == zone; });
        if (heard) continue;
        // Path and price are captured by value, because `found` is gone when the event comes.
        const platform::ListenerToken token = zone->OnMoneyTaken.Add([this, path = found.path, price = found.price] {
            _data.purchases.push_back({_probe.GetWorld().GetTime().GameTime(), path, price});
        });
        _listening.push_back({found.zone, token});
    }
}

} // namespace Game
