#pragma once
// A visitor of the zoo.
//   Customer - walks where the reception, the aviaries and the toilets send it (AIMovement),
//              watches and applauds the animals of the room it is in, and leaves by the zoo's
//              exit, where it is removed
//
// A visitor keeps no state machine: its phase follows from who last sent it where (queued,
// walking to a room, visiting, at a toilet, leaving). It is never stored; a run starts without
// visitors.
//
// The visit. OnEnterTheRoom(aviary, interactTime) (or with the animals themselves) stops the
// routines of an earlier visit, then, when there are animals, turns the visitor to the nearest
// of them every half second (a 0.2 s look-at tween; the nearest by straight-line distance, the
// earlier in the list on a tie), and runs the cheering: "Happy" on from the start, "Clapping" on
// from half the time, both off at the end. OnExitTheRoom clears both flags and stops both
// routines, so neither comes back on.
//
// Walks. Whoever sends a visitor somewhere (a queue point, an aviary, a toilet) does so through
// WalkTo, handing over how to give back what the visitor holds there. Each walk has a generous
// time (WalkTimeout of the straight distance); a new walk replaces the old one, its time and its
// give-back. A visitor still walking when the time is up is stuck (a path blocked for good, a
// target off the mesh): it gives back its place first, then one warning names it, OnStuck is
// raised and it walks to the exit. A visitor standing where it arrived (waiting in the queue,
// watching) is never stuck.
//
// Leaving. MoveToExit walks to the registry's ExitPoint and destroys the visitor's object on
// arrival, or once within kExitReach of it: visitors arriving together crowd round the point and
// keep each other off it, and would otherwise wait there until their time is up. With no registry
// or no exit point there is nowhere to go: the visitor stays where it is and one warning names
// it. One that can't reach the exit within its walk's time is removed where it stands, with one
// warning naming it, so a stuck visitor never stays for ever.

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "game/zoo/AIMovement.h"
#include "game/zoo/Animal.h"
#include "game/zoo/CustomerAnimatorController.h"
#include "game/zoo/ZooInfo.h"
#include "routines/Routine.h"
#include "tween/Tween.h"

namespace platform {
class SceneObject;
}

namespace Game {

class Aviary;

class Customer : public platform::ComponentOf<Customer, AIMovement> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Customer>& fields);
    // Its runtime state for the state hash (engine/StateHash.h): whether it is on its way out.
    void HashState(platform::StateHasher& hasher) const override;

    static constexpr float kLookTime = 0.2f;     // seconds to turn towards an animal
    static constexpr float kLookInterval = 0.5f; // seconds between two looks
    static constexpr float kWalkSlack = 10.0f;   // seconds a visitor is given beyond its walk
    static constexpr float kExitReach = 0.45f;   // metres from the exit point that count as out

    // Seconds a visitor `distance` metres from its target at top speed `speed` (m/s) has to get
    // there: three times the straight walk, plus kWalkSlack.
    static float WalkTimeout(float distance, float speed);

    // --- Events ---
    platform::Event<Customer&> OnStuck; // it did not reach its target in time and was sent to the exit

    // --- Operations ---
    // Walks to `target`, replacing a walk in progress; `onArrive` (may be empty) runs on arrival,
    // `giveBack` (may be empty) when the visitor is stuck on the way (also when it can't walk at
    // all: switched off, it starts no walk but runs out of time all the same).
    void WalkTo(glm::vec3 target, std::function<void()> onArrive, std::function<void()> giveBack);
    // Walks to the zoo's exit point and is removed there.
    void MoveToExit();
    // The visitor has arrived in a room with these animals (may be none) and
    // stays `interactTime` seconds: starts watching and cheering (see above).
    void OnEnterTheRoom(std::vector<platform::Ref<Animal>> animals, float interactTime);
    // The same for `aviary`, watching its Animals.
    void OnEnterTheRoom(const Aviary& aviary, float interactTime);
    // The visit is over: stops watching and cheering and clears "Happy" and "Clapping".
    void OnExitTheRoom();

    // Its animation driver, on the same object (the toilet seats the visitor through it).
    CustomerAnimatorController* CustomerAnimator() const { return _customerAnimator.Get(); }

    // --- Injected ---
    ZooInfo* _mapInfo = nullptr; // gives ExitPoint
    static constexpr auto InjectedFields = std::make_tuple(&Customer::_mapInfo);

protected:
    void OnCreated() override;

private:
    platform::Routine WatchTheAnimals(std::vector<platform::Ref<Animal>> animals);
    platform::Routine Animations(float duraction);
    void LookAtNearest(const std::vector<platform::Ref<Animal>>& animals);
    void ArriveAtExit();
    void Walk(glm::vec3 target, std::function<void()> onArrive, std::function<void()> giveBack, bool leaving);
    void EndTheWalk();
    platform::Routine LimitTheWalk(float seconds);
    bool AtTheExit(glm::vec3 exit) const;
    // Removes the visitor once it stands within kExitReach of `exit`.
    platform::Routine LeaveNearTheExit(glm::vec3 exit);

    platform::Ref<CustomerAnimatorController> _customerAnimator;
    platform::RoutineHandle _watchTheAnimalsCoroutine;
    platform::RoutineHandle _animationsCoroutine;
    platform::RoutineHandle _walkLimitCoroutine; // the running walk's time
    platform::RoutineHandle _exitReachCoroutine; // a leaving visitor's watch for the exit near by
    std::function<void()> _giveBack;              // what the running walk's visitor holds at its end
    bool _leaving = false;                        // the running walk is to the exit
    platform::Tween _lookTween; // the current turn towards an animal, or none
    bool _exitWarned = false;
};

} // namespace Game
