#pragma once
// The hired cleaner: walks from aviary to aviary and cleans the dirty objects of every
// contaminated aviary it looks after.
//   Cleaner - re-plans when one of its aviaries changes state and when it finishes an aviary:
//             the first contaminated aviary of _rooms the player is not in (else the first one
//             the player is in), object by object in the aviary's order; with nothing to do it
//             walks back to where it stood when created
//
// A job: walk to the first dirty object; once there, clean it at the object's _cleanSpeed times
// the level's InteractDuration ("Interacting" meanwhile); then the next one. An object cleaned by
// the player, or switched off, before the cleaner is done is dropped at once for the next (one
// switched off while dirty is set clean). Events while busy are ignored: the re-plan at the end
// of each aviary picks up what they announced.
//
// Stats: _stats[k] for level k (the level of _levelByUpgrades, 0 without one, held to the table);
// a level rise applies at once, the cleaning factor from the next object. An empty _stats is the
// level's error: logged once, and the cleaner does nothing.
//
// It works only while active and enabled. Switched off mid-job it drops the job (its cleaning
// stops, the object keeps the progress made, and the flag that marks it busy is cleared), so
// switched on again it re-plans instead of waiting for ever. An aviary
// marked contaminated without a dirty object left (one with no cleanable objects) gives it
// nothing to do: it is passed over rather than re-planned endlessly.

#include <glm/vec3.hpp>
#include <vector>

#include "core/Object.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/zoo/AIMovement.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/CustomerAnimatorController.h"
#include "routines/Routine.h"

namespace platform {
template <typename>
class RecordFields;
}

namespace Game {

class Cleaner : public platform::ComponentOf<Cleaner, AIMovement> {
public:
    // Its members for the loader and the inspector (core/Fields.h), AIMovement's first.
    static void DescribeFields(platform::FieldList<Cleaner>& fields);
    // Its runtime state for the state hash (engine/StateHash.h): what it is cleaning.
    void HashState(platform::StateHasher& hasher) const override;

    // One row of the stats table.
    struct StatsByLevel {
        float MoveSpeed = 3.0f;        // metres per second, given to the navigation agent
        float InteractDuration = 1.0f; // cleaning speed factor: progress a second = object's _cleanSpeed x this
        static void DescribeFields(platform::RecordFields<StatsByLevel>& fields);
    };

    // --- Configuration ---
    std::vector<platform::Ref<Aviary>> _rooms;      // the aviaries it looks after, in priority order
    platform::Ref<LevelByUpgrades> _levelByUpgrades; // its level and OnLevelUp; none: level 0
    std::vector<StatsByLevel> _stats;               // entry k: the stats of level k; at least one

    // --- State ---
    bool IsCleaning() const { return _isCleaning; }
    int Level() const;
    float CurrentInteractDuration() const { return _currentInteractDuration; }
    glm::vec3 StartPosition() const { return _startPosition; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;
    void OnDestroyed() override;

private:
    void UpdateStats();
    void TryStartCleaning();
    platform::Routine Cleaning(platform::Ref<Aviary> room);
    void SetInteracting(bool state);

    platform::Ref<CustomerAnimatorController> _customerAnimatorController;
    platform::RoutineHandle _cleaningCoroutine;
    platform::Ref<AviaryObject> _cleaningTarget; // the object it is cleaning now, or none
    glm::vec3 _startPosition{0.0f};
    float _currentInteractDuration = 1.0f;
    bool _isCleaning = false;
    bool _listening = false; // subscribed on its first frame
    std::vector<platform::Ref<Aviary>> _subscribedRooms;
    platform::Ref<LevelByUpgrades> _subscribedLevel;
};

} // namespace Game
