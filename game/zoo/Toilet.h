#pragma once
// One cubicle of a toilet room.
//   Toilet - takes a visitor through its opening door, seats it for _usingTime behind the closed
//            door and sends it to the exit; counts its uses against a roll of paper and, once
//            the roll is used up, shows the need-paper marker and opens its trigger so the
//            player (or the porter, through TryTakePapper) can bring a new roll
//
// The use count lives in the preferences store under the save key + "_currentUsage"; nothing
// stored counts as a used-up roll, so a new toilet needs its first roll. State is not stored: it
// is derived from the count each time the toilet is enabled. A use is counted at its end, so a
// visitor seated when the game quits is not counted.
//
// A use (TakeCustomer, ignored unless Free): Used; the door opens and the visitor walks to the
// toilet. On arrival it is switched off, seated ("Sitting"), moved and turned onto the sit point
// in 0.2 s, and the door closes. After _usingTime the door opens, the visitor gets up and walks to
// the exit; half a second later the door closes, the use is counted, OnCustomerExit is raised and
// the toilet turns Free or, at _maxUsageCount uses, NeedPaper.
//
// A visitor who never arrives would hold the toilet for ever: one removed on the way is let go,
// and one stuck on it (Customer's walk time) gives the toilet back and goes to the exit. Either
// way no use is counted and nobody pays. A
// toilet switched off mid-use lets its visitor go too: it stands up, is switched on and leaves.
//
// Paper (TryTakePapper): one roll taken from the inventory (none: nothing changes) jumps into the
// toilet and is destroyed on landing; the count goes to 0, the marker hides, the toilet is Free.

#include <glm/vec3.hpp>
#include <string>

#include "core/Event.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/economy/InteractableZone.h"
#include "game/level/ISaveable.h"
#include "game/level/SuffixedKey.h"
#include "game/player/Inventory.h"
#include "game/player/Player.h"
#include "game/ui/UIFollowObject.h"
#include "game/ui/UIManager.h"
#include "game/zoo/Customer.h"
#include "game/zoo/EToiletState.h"
#include "routines/Routine.h"
#include "tween/Tween.h"

namespace Game {

class Toilet : public platform::ComponentOf<Toilet, InteractableZone>, public ISaveable {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Toilet>& fields);

    static constexpr const char* kUsageSuffix = "_currentUsage";
    static constexpr float kDoorSeconds = 0.3f;     // each door turn
    static constexpr float kTriggerPopSeconds = 0.3f;
    static constexpr float kSitSeconds = 0.2f;      // onto the sit point
    static constexpr float kLeaveSeconds = 0.5f;    // from getting up to the door closing and the fee

    // --- Events ---
    platform::Event<> OnStateChanged;            // after every SetState, also when it did not change
    platform::Event<Customer*> OnCustomerExit;   // a use is over; nullptr when the visitor has already gone

    // --- Configuration ---
    float _usingTime = 3.0f;                               // seconds a visitor sits
    int _maxUsageCount = 3;                                // uses per roll of paper
    platform::Ref<platform::SceneObject> _uiPointer;       // the need-paper marker hangs over it
    platform::Ref<platform::SceneObject> _customerSitPoint; // position and orientation of the seated visitor
    platform::Ref<platform::SceneObject> _door;            // turned about its local vertical
    float _openDoorAngle = 160.0f;                         // local yaw, degrees
    float _closeDoorAngle = 90.0f;                         // local yaw, degrees

    // --- Injection ---
    void Construct(UIManager* uiManager);

    // --- State ---
    EToiletState State() const { return _state; }
    int CurrentUsage() const; // uses since the last roll, as stored
    Customer* CurrentCustomer() const { return _customer.Get(); }
    UIFollowObject* NeedPaperView() const { return _needPaperView.Get(); }

    // --- Operations ---
    // Sends `customer` into this toilet; ignored unless Free (or for no visitor).
    void TakeCustomer(Customer* customer);
    // Takes one roll of toilet paper from `inventory`, if it holds one, and refills the toilet.
    void TryTakePapper(Inventory& inventory);
    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

    // --- ISaveable ---
    std::string PrefsBaseTag() const override { return "Toilet_"; }
    std::string GetSaveKey() const override { return Owner().Name(); }
    void SetSaveKey(const std::string& key) override { Owner().SetName(key); }

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    void LoadState();
    void SetState(EToiletState newState);
    void SetStateFromUsage();
    void SetCurrentUsage(int usage);
    void OpenDoor();
    void CloseDoor();
    void TurnDoor(float angle);
    void ReleaseCustomer();
    // The visitor walking in will not come (gone, or stuck and sent to the exit): nobody pays,
    // nothing is counted, the toilet is as its paper says.
    void FreeFromWaiting();
    platform::Routine StartUsing(platform::Ref<Customer> customer);

    EToiletState _state = EToiletState::NeedPaper;
    UIManager* _uiManager = nullptr;
    platform::Ref<UIFollowObject> _needPaperView;
    platform::Ref<Customer> _customer;     // the visitor using the toilet, or none
    bool _customerSeated = false;
    platform::RoutineHandle _usingCoroutine;
    SuffixedKey _usageKey{kUsageSuffix};
    platform::Tween _doorTweener;          // the running door turn, or none
    platform::Tween _triggerScaleTweener;  // the running pop-up of the trigger, or none
};

} // namespace Game
