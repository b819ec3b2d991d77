#pragma once
// A run's report as it is played: the timeline, the purchases and the stuck events.
//   PlayReport - after every frame (AfterFrame) takes a timeline entry when a new game second has
//                begun, and hears every money-taking zone of the scene complete its purchase;
//                a player that watches for lack of progress (the bot) adds its stuck events
//
// Timeline: one entry per game second, taken at the first frame at or past it (at 1 s, 2 s, ...
// with the fixed frame; a frame longer than a second, at a high time scale, gives one entry).
// Purchases are the zones' own "paid in full" events (TackingMoneyZone::OnMoneyTaken), with the
// game time they came at and the zone's price; a zone paid in an earlier run raises none.
// Scenario runs and runs by hand add no stuck events.

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"
#include "game/report/ReportData.h"
#include "game/report/ZooProbe.h"

namespace Game {

class PlayReport {
public:
    // `probe` outlives the report; the report hears the zones the probe has found.
    explicit PlayReport(ZooProbe& probe) : _probe(probe) {}
    ~PlayReport(); // stops listening to the zones still there
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    // After each frame, once the probe has followed the scene.
    void AfterFrame();
    // The player made no progress at `gameSeconds`: `where` it was, `why` it is stuck.
    void AddStuck(double gameSeconds, std::string where, std::string why);

    const ReportData& Data() const { return _data; }

private:
    void ListenToNewZones();

    struct Listening {
        platform::Ref<TackingMoneyZone> zone;
        platform::ListenerToken token;
    };

    ZooProbe& _probe;
    ReportData _data;
    std::vector<Listening> _listening;
    long long _lastSecond = 0; // the game second of the last timeline entry
    int _probeGeneration = 0;  // the probe's Find the zones were last taken from
};

} // namespace Game
