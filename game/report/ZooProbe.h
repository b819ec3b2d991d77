#pragma once
// Reads the zoo from outside, for a run's report and logs, through the components' read-only
// accessors; it changes nothing.
//   ZooProbe - finds the scene's registry (ZooInfo) and its money-taking zones, and reads the
//              money, stars, zoo level and visitors of the moment
//
// Finding walks the whole scene, so it is done again only when the scene changes and once every
// game second (FollowScene), not every frame. Without a zoo (the boot scene) the money and stars
// come from the preferences store and the level and visitors read 0.

#include <string>
#include <vector>

#include "core/Object.h"
#include "game/economy/TackingMoneyZone.h"
#include "game/report/ReportData.h"
#include "game/zoo/ZooInfo.h"

namespace platform {
class World;
}

namespace Game {

class ZooProbe {
public:
    struct Zone {
        platform::Ref<TackingMoneyZone> zone;
        std::string path;    // the zone's object path
        std::string costKey; // the store key of its remaining cost
        int price = 0;       // coins
    };

    explicit ZooProbe(platform::World& world) : _world(world) {}

    // Finds the registry and the zones again when the scene changed or a new game second began
    // since the last time; true when it did.
    bool FollowScene();
    void Find();

    // Every buying and upgrade zone of the scene, switched-off ones included, in hierarchy order.
    const std::vector<Zone>& Zones() const { return _zones; }
    // The zoo now, stamped with the game time.
    TimelineEntry Read() const;
    platform::World& GetWorld() const { return _world; }
    // Counts the Finds, so a user sees that the zones may have changed.
    int Generation() const { return _generation; }

private:
    platform::World& _world;
    platform::Ref<ZooInfo> _zoo;
    std::vector<Zone> _zones;
    std::string _scene;
    long long _second = -1; // the game second of the last Find
    int _generation = 0;
};

} // namespace Game
