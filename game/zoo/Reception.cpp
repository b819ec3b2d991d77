/*
 * Keeps a line of visitors at a desk and serves them one by one from a routine, Interacting. The
 * player's zone events start and stop it, and UpdateStateByLevel starts it without the player once
 * the upgrade is paid; both stop the handle in _interactiongCoroutine before storing a new one, so
 * that a single routine fills the bar. The routine raises _interactProgress, clears out lost
 * visitors and calls ServeFront, which needs a live visitor at the front. Queue entries can go
 * null at any time, so dead ones are dropped before places are handed out.
 */
#include "game/zoo/Reception.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <glm/vec3.hpp>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "framework/haptics/VibroManager.h"
#include "framework/sfx/SFXManager.h"
#include "game/ui/UIManager.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/Customer.h"
#include "game/zoo/ZooInfo.h"

namespace Game {

void Reception::Construct(ZooInfo* mapInfo, UIManager* uiManager)
{
    _mapInfo = mapInfo;
    _uiManager = uiManager;
}

void Reception::OnCreated()
{
    InteractableZone::OnCreated();
    if (InteractView* view = _uiManager ? _uiManager->SpawnReceptionInteractView() : nullptr) {
        _interactView = view;
        view->Setup(Owner());
        ShowProgress();
        view->Show();
    }
    UpdateStateByLevel();
    // A zone already paid for has nothing more to announce here, so only one with a price left is
    // listened to.
    if (UpgradeZone* zone = _upgradeZone.Get(); zone && zone->CurrentCost() > 0) {
        zone->OnMoneyTaken.Add(this, &Reception::UpdateStateByLevel);
        _subscribedToUpgrade = true;
    }
}

void Reception::OnDestroyed()
{
    // The zone may outlive the desk; it must not call a desk that is gone.
    if (UpgradeZone* zone = _upgradeZone.Get(); zone && _subscribedToUpgrade) {
        zone->OnMoneyTaken.Remove(this, &Reception::UpdateStateByLevel);
    }
    InteractableZone::OnDestroyed();
}

bool Reception::ReceptionistHired() const
{
    const UpgradeZone* zone = _upgradeZone.Get();
    return zone && zone->CurrentCost() <= 0;
}

void Reception::UpdateStateByLevel()
{
    platform::SceneObject* stickman = _stickman.Get();
    // This also runs on a part payment: until the price reaches 0, a routine started by the player
    // is left alone.
    if (!ReceptionistHired()) {
        if (stickman) stickman->SetActive(false);
        return;
    }
    if (stickman) stickman->SetActive(true);
    if (SeparateTrigger* trigger = TriggerZone.Get()) trigger->Owner().SetActive(false);
    // The player may have a routine running; two at once would fill the bar at double speed.
    StopRoutine(_interactiongCoroutine);
    _interactiongCoroutine = StartRoutine(Interacting(false));
}

void Reception::StartInteract(Player& /*player*/)
{
    StopRoutine(_interactiongCoroutine);
    _interactiongCoroutine = StartRoutine(Interacting(true));
}

void Reception::StopInteract(Player& /*player*/)
{
    StopRoutine(_interactiongCoroutine);
}

bool Reception::OrderIsFull() const
{
    // Counts live visitors, not entries: with 3 points and 3 entries of which one is gone, live is
    // 2 and there is room. With no points at all, 0 >= 0 makes the queue full from the start.
    const auto live = std::count_if(_customerQueue.begin(), _customerQueue.end(),
                                    [](const platform::Ref<Customer>& c) { return c.Get() != nullptr; });
    return static_cast<size_t>(live) >= _orderPoints.size();
}

bool Reception::TryAddCustomerToQueue(Customer* customer)
{
    if (!customer || OrderIsFull()) return false;
    if (DropGoneCustomers()) UpdateCustomersPositions();
    // In range for _orderPoints: the check above found fewer live visitors than points, and after
    // the drop the queue holds live ones only.
    const size_t place = _customerQueue.size();
    _customerQueue.emplace_back(customer);
    SendToPlace(*customer, place);
    return true;
}

std::vector<Customer*> Reception::Queue() const
{
    std::vector<Customer*> queue;
    for (const platform::Ref<Customer>& customer : _customerQueue) {
        if (Customer* live = customer.Get()) queue.push_back(live);
    }
    return queue;
}

void Reception::LeaveQueue(Customer& customer)
{
    const auto place = std::find_if(_customerQueue.begin(), _customerQueue.end(),
                                    [&](const platform::Ref<Customer>& c) { return c.Get() == &customer; });
    if (place == _customerQueue.end()) return;
    _customerQueue.erase(place);
    DropGoneCustomers();
    UpdateCustomersPositions();
}

bool Reception::HasLiveCustomer() const
{
    return std::any_of(_customerQueue.begin(), _customerQueue.end(),
                       [](const platform::Ref<Customer>& c) { return c.Get() != nullptr; });
}

void Reception::UpdateCustomersPositions()
{
    for (size_t place = 0; place < _customerQueue.size() && place < _orderPoints.size(); ++place) {
        if (Customer* customer = _customerQueue[place].Get()) SendToPlace(*customer, place);
    }
}

void Reception::SendToPlace(Customer& customer, size_t place)
{
    const platform::SceneObject* point = _orderPoints[place].Get();
    if (!point) return;
    // One stuck on the way gives its place to those behind it.
    customer.WalkTo(point->Position(), {}, [self = platform::Ref<Reception>(this), walker = platform::Ref<Customer>(&customer)] {
        // The walk may fail after the desk or the visitor is gone, so both are held as Refs and
        // looked up only now.
        Reception* reception = self.Get();
        Customer* stuck = walker.Get();
        if (reception && stuck) reception->LeaveQueue(*stuck);
    });
}

bool Reception::DropGoneCustomers()
{
    return std::erase_if(_customerQueue, [](const platform::Ref<Customer>& c) { return c.Get() == nullptr; }) > 0;
}

bool Reception::HasAvailableAviary() const
{
    return _mapInfo && _mapInfo->HasAvailableAviary();
}

void Reception::ShowProgress()
{
    if (InteractView* view = _interactView.Get()) view->UpdateInteractDisplay(_interactProgress);
}

platform::Routine Reception::Interacting(bool isPlayer)
{
    for (;;) {
        co_await platform::WaitUntil([this] { return HasLiveCustomer(); });
        // A bar left full by a failed hand-over skips this loop, so it need not fill again for the
        // next try.
        while (_interactProgress < 1.0f) {
            co_await platform::NextFrame{};
            if (!HasAvailableAviary()) co_await platform::WaitUntil([this] { return HasAvailableAviary(); });
            // A speed of 0.5 with frames of 0.02 seconds adds 0.01 a frame and fills the bar in
            // about 2 seconds. The speed must be above 0, or the bar never fills.
            _interactProgress += _interactSpeed * GetWorld().GetTime().DeltaTime();
            ShowProgress();
        }
        // The front visitor may have gone while the bar filled; the next one gets the full bar.
        if (DropGoneCustomers()) UpdateCustomersPositions();
        if (_customerQueue.empty()) continue;
        if (!ServeFront(isPlayer)) {
            // An aviary may already be free when the hand-over fails. The pause puts the next try
            // in a later frame, where the loop could otherwise go round without a break.
            co_await platform::NextFrame{};
            co_await platform::WaitUntil([this] { return HasAvailableAviary(); });
        }
    }
}

bool Reception::ServeFront(bool isPlayer)
{
    // The front must be alive, which Interacting ensures by dropping lost visitors just before.
    // The reference is to the visitor itself, so it stays good after pop_front removes the queue's
    // entry.
    Customer& customer = *_customerQueue.front().Get();
    Aviary* aviary = _mapInfo ? _mapInfo->GetAwailableRoom() : nullptr;
    if (!aviary) return false;
    aviary->TryTakeCustomer(customer);
    // Acceptance is read back from the aviary. Up to here the desk has changed nothing of its own,
    // so a refusal leaves bar, queue and pile as they were.
    if (aviary->CurrentCustomer() != &customer) return false;
    const AviaryAnimalInfo* animal = aviary->CurrentAviaryAnimalInfo();
    const int multiplier = animal ? animal->MoneyMultiplier : 1;
    // A level's odd price or multiplier must not wrap the ticket round to a negative amount.
    const int ticket = static_cast<int>(std::clamp<int64_t>(int64_t{_moneyPerCustomer} * multiplier,
                                                            std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
    _interactProgress = 0.0f;
    ShowProgress();
    _customerQueue.pop_front();
    ++_servedCount;
    if (MoneyKeeper* keeper = _moneyKeeper.Get()) {
        keeper->AddMoneyWithAnimation(ticket,
                                      customer.Owner().Position() + glm::vec3(0.0f, kCashHeight, 0.0f));
    }
    UpdateCustomersPositions();
    if (isPlayer) {
        Tovrin::SFXManager::Instance()->Play(kSound, true);
        Tovrin::VibroManager::Instance()->Call(Tovrin::VibroType::ImpactLight);
    }
    return true;
}

void Reception::DescribeFields(platform::FieldList<Reception>& fields)
{
    fields.Add("_upgradeZone", &Reception::_upgradeZone)
        .Add("_moneyKeeper", &Reception::_moneyKeeper)
        .Add("_stickman", &Reception::_stickman)
        .Add("_orderPoints", &Reception::_orderPoints)
        .Add("_moneyPerCustomer", &Reception::_moneyPerCustomer)
        .Add("_interactSpeed", &Reception::_interactSpeed)
        .Property("OrderIsFull", &Reception::OrderIsFull)
        .Property("QueueLength", [](const Reception& r) { return static_cast<int>(r.Queue().size()); })
        .Property("InteractProgress", &Reception::InteractProgress)
        .Property("ServedCount", &Reception::ServedCount)
        .Property("ReceptionistHired", &Reception::ReceptionistHired);
}

} // namespace Game
