#pragma once
// The reception desk: where new visitors queue and are served.
//   Reception - a row of queue points, front first, and a serving bar over the desk that fills
//               while the player stands in the desk's zone or, once the upgrade zone is paid,
//               while the hired receptionist works; a full bar sends the front visitor to the
//               zoo's first free aviary and pays its ticket into the desk's pile
//
// Queue. A visitor added walks to the point of its place; the queue is full when every point is
// taken. After each visitor served the others move up one point. A queued visitor whose object
// is gone (removed some other way) no longer holds a place: it is dropped and the others move
// up, so one lost visitor never blocks the desk for good. One stuck on its way to its point
// (Customer's walk time) gives back its place the same way and leaves.
//
// Serving. Progress grows by _interactSpeed per second while someone serves, a visitor waits
// and the registry has a free aviary; it pauses (and keeps its value) while the player is away
// or every aviary is busy. At 1 it goes back to 0 (the excess is dropped), the front visitor is
// handed to the first free aviary, and _moneyPerCustomer times the multiplier of that aviary's
// animal flies from the visitor into the pile (an aviary showing no animal charges the plain
// price). A visitor the aviary does not take stays at the front, uncharged, and is served as
// soon as an aviary is free. Served by hand plays "Reception" with a light pulse; the
// receptionist serves silently. Nothing is stored: queue and progress start empty on each load.
//
// The receptionist. Hired when the upgrade zone's remaining price is 0: the figure is shown, the
// desk's volume is switched off (the player no longer serves), and serving runs on its own for
// the life of the scene, carrying on from the progress the player left. Without an upgrade zone
// the desk is served by hand only.
//
// Construct comes before the desk is created: the bar is made then, and without a UI manager
// there is none (serving works all the same).

#include <deque>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "game/economy/InteractableZone.h"
#include "game/economy/MoneyKeeper.h"
#include "game/economy/UpgradeZone.h"
#include "game/ui/InteractView.h"
#include "game/ui/UIManager.h"
#include "game/zoo/ZooInfo.h"
#include "routines/Routine.h"

namespace platform {
class SceneObject;
}

namespace Game {

class Customer;

class Reception : public platform::ComponentOf<Reception, InteractableZone> {
public:
    // Its members for the loader and the inspector (core/Fields.h), InteractableZone's first.
    static void DescribeFields(platform::FieldList<Reception>& fields);

    static constexpr std::string_view kSound = "Reception"; // a visitor served by hand
    static constexpr float kCashHeight = 1.0f;               // the ticket flies from this far above the visitor

    // --- Configuration ---
    platform::Ref<UpgradeZone> _upgradeZone;                  // paid in full: the receptionist is hired
    platform::Ref<MoneyKeeper> _moneyKeeper;                  // the pile the tickets land on
    platform::Ref<platform::SceneObject> _stickman;           // the receptionist figure, shown once hired
    std::vector<platform::Ref<platform::SceneObject>> _orderPoints; // the queue points, front first; their number is the capacity
    int _moneyPerCustomer = 50;                               // the ticket before the aviary's multiplier
    float _interactSpeed = 0.0f;                              // progress per second; 1 / it is one visitor's serving time

    // --- Injection ---
    void Construct(ZooInfo* mapInfo, UIManager* uiManager);

    // --- Queue ---
    // Every queue point is taken.
    bool OrderIsFull() const;
    // Sends `customer` to the point of the next free place and queues it; false (nothing
    // changed) when the queue is full or there is no visitor.
    bool TryAddCustomerToQueue(Customer* customer);
    // The live visitors in the queue, front first.
    std::vector<Customer*> Queue() const;
    // Gives back `customer`'s place (a visitor sent away while it waits, such as one stuck on
    // its way); those behind move up. Nothing for a visitor not queued.
    void LeaveQueue(Customer& customer);

    // --- Serving ---
    float InteractProgress() const { return _interactProgress; }
    // Visitors handed to an aviary since the desk was created (reports read it; not stored).
    int ServedCount() const { return _servedCount; }
    bool ReceptionistHired() const;
    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void UpdateCustomersPositions();
    // Sends `customer` to the point of queue place `place`.
    void SendToPlace(Customer& customer, size_t place);
    void UpdateStateByLevel();
    platform::Routine Interacting(bool isPlayer);
    bool HasAvailableAviary() const;
    bool HasLiveCustomer() const;
    // Hands the front visitor on and charges its ticket; false when it stays queued.
    bool ServeFront(bool isPlayer);
    // Drops visitors whose objects are gone; true when any was dropped.
    bool DropGoneCustomers();
    void ShowProgress();

    ZooInfo* _mapInfo = nullptr;
    UIManager* _uiManager = nullptr;
    std::deque<platform::Ref<Customer>> _customerQueue; // front first
    platform::Ref<InteractView> _interactView;
    platform::RoutineHandle _interactiongCoroutine;
    float _interactProgress = 0.0f;
    int _servedCount = 0;
    bool _subscribedToUpgrade = false;
};

} // namespace Game
