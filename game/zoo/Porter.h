#pragma once
// The hired porter: fetches toilet paper from the shelf and refills the toilets that need it.
//   Porter - re-plans when any toilet of the zoo changes state, when it is switched on and when
//            it finishes a delivery: the first active toilet room with a toilet needing paper,
//            that room's first such toilet; with nothing to do it walks back to where it stood
//            when created
//
// A delivery: with empty hands, walk to the zoo's paper shelf and take one roll every half
// second until the stack is full (the level's InventoryCapacity); then walk to the toilet and put
// one roll in. Rolls left over stay in hand for the next toilet, which is then served without
// going to the shelf; "Carrying" plays while the stack holds anything. A toilet refilled by
// someone else meanwhile is dropped at once for a re-plan, the rolls kept. Events while busy are
// ignored: the re-plan after each delivery picks up what they announced.
//
// Stats: _stats[k] for level k (the level of _levelByUpgrades, 0 without one, held to the table);
// a level rise applies at once. Errors of the level, each logged once, after which the porter
// does nothing: an empty _stats, no Inventory on its object, no zoo registry injected, no paper
// shelf in the registry. It works only while active and enabled; switched off, it drops its job.

#include <glm/vec3.hpp>
#include <vector>

#include "core/Object.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/player/Inventory.h"
#include "game/zoo/AIMovement.h"
#include "game/zoo/CustomerAnimatorController.h"
#include "game/zoo/Toilet.h"
#include "routines/Routine.h"

namespace platform {
template <typename>
class RecordFields;
}

namespace Game {

class ZooInfo;

class Porter : public platform::ComponentOf<Porter, AIMovement> {
public:
    // Its members for the loader and the inspector (core/Fields.h), AIMovement's first.
    static void DescribeFields(platform::FieldList<Porter>& fields);

    static constexpr float kGiveInterval = 0.5f; // seconds between two rolls taken at the shelf

    // One row of the stats table.
    struct StatsByLevel {
        float MoveSpeed = 3.0f;    // metres per second, given to the navigation agent
        int InventoryCapacity = 1; // rolls fetched per trip to the shelf
        static void DescribeFields(platform::RecordFields<StatsByLevel>& fields);
    };

    // --- Injected ---
    ZooInfo* _mapInfo = nullptr; // gives ToiletRooms and ToiletPapperGiver
    static constexpr auto InjectedFields = std::make_tuple(&Porter::_mapInfo);

    // --- Configuration ---
    platform::Ref<LevelByUpgrades> _levelByUpgrades; // its level and OnLevelUp; none: level 0
    std::vector<StatsByLevel> _stats;               // entry k: the stats of level k; at least one

    // --- State ---
    bool IsCarrying() const { return _isCarrying; }
    int Level() const;
    glm::vec3 StartPos() const { return _startPos; }
    Inventory* CarriedItems() const { return _inventory.Get(); }

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;
    void OnDestroyed() override;

private:
    void UpdateStats();
    void CheckCarryAnimState();
    void TryStartCarrying();
    platform::Routine Carrying(platform::Ref<Toilet> toilet);
    bool CanWork() const;

    platform::Ref<Inventory> _inventory;
    platform::Ref<CustomerAnimatorController> _customerAnimatorController;
    platform::RoutineHandle _carryingCoroutine;
    glm::vec3 _startPos{0.0f};
    bool _isCarrying = false;
    std::vector<platform::Ref<Toilet>> _subscribedToilets;
    platform::Ref<LevelByUpgrades> _subscribedLevel;
    platform::Ref<Inventory> _subscribedInventory;
    bool _shelfMissingReported = false;
};

} // namespace Game
