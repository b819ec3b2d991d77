#pragma once
// The zoo's registry: where things are, its star count and the zoo level the stars give.
//   ZooInfo - the scene's one registry (bound by the LevelInstaller): the toilet rooms, the
//             reception where visitors queue, the toilet-paper shelf, the exit point and the
//             aviaries (which of them can take the next visitor); Stars in the preferences store,
//             ZooLevel and TargetStars from the level settings' thresholds, and the two events a
//             star award raises
//
// Stars live under "hotel_stars_count" and nowhere else: every read of Stars reads the store,
// every award writes it. StarsForLevels is an ascending list of cumulative totals: entry k is
// the star count at which the zoo reaches level k + 2, so ZooLevel is 1 plus the number of
// entries at or below Stars (a total equal to a threshold reaches that level). TargetStars is
// the next level's total; once the last level is reached there is none, and it stays at the
// last threshold (the stars view then shows a full bar). An empty table, or no settings, gives
// level 1 and target 0.
//
// Events are raised by AddStars only, never when the scene loads: subscribers read Stars,
// ZooLevel and TargetStars themselves when they start.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/economy/ItemGiver.h"
#include "game/level/LevelSettings.h"

namespace Game {

class Aviary;
class LoadedLevel;
class Reception;
class ToiletRoom;

std::vector<std::string> FillRoomsInLevel(LoadedLevel& level);

class ZooInfo : public platform::ComponentOf<ZooInfo> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<ZooInfo>& fields);

    static constexpr std::string_view kStarsKey = "hotel_stars_count"; // preferences-store int

    // --- Configuration (read by the zoo's walkers; set by the level) ---
    std::vector<platform::Ref<ToiletRoom>> ToiletRooms; // every toilet room of the zoo (the porter's rounds)
    platform::Ref<Reception> MainReception;            // the desk where visitors queue
    platform::Ref<ItemGiver> ToiletPapperGiver;        // the shelf the porter takes paper from
    platform::Ref<platform::SceneObject> ExitPoint;    // leaving visitors walk here and are removed
    std::vector<platform::Ref<Aviary>> _aviaries;      // every aviary, in the order visitors are offered them

    // --- Events ---
    platform::Event<> OnStarsCountChanged; // after every star award
    platform::Event<> OnLevelUp;           // after an award that changed ZooLevel, once however many levels it crossed

    // --- Stars and levels ---
    int Stars() const;       // the stored count, 0 while nothing is stored
    int ZooLevel() const;    // 1 + the thresholds at or below Stars
    int TargetStars() const; // the next level's total; the last threshold at the top; 0 without thresholds

    // --- Aviaries ---
    // A new list, in _aviaries order, of the aviaries active in the scene whose stored State is Free.
    std::vector<Aviary*> AwailableAviaries() const;
    bool HasAvailableAviary() const;
    // The first of AwailableAviaries, or nullptr when none is.
    Aviary* GetAwailableRoom() const;

    // --- Operations ---
    // Adds `count` stars (held at the int range's top), raises OnStarsCountChanged, then
    // OnLevelUp when the level changed. A count below 1 does nothing.
    void AddStars(int count);

    // --- Injected ---
    LevelSettings* _levelSettings = nullptr; // the star thresholds
    static constexpr auto InjectedFields = std::make_tuple(&ZooInfo::_levelSettings);

private:
    // Authoring aid, never called at run time: _aviaries becomes every Aviary and ToiletRooms
    // every ToiletRoom below this object, switched-off ones included, in hierarchy order.
    void GetRoomsInChildren();
    friend std::vector<std::string> FillRoomsInLevel(LoadedLevel& level); // `zoo level fill-rooms`
};

} // namespace Game
