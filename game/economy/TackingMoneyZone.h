#pragma once
// A zone that takes its price out of the wallet in growing portions while the player stands in it.
//   TackingMoneyZone - base of BuyingZone and UpgradeZone: the payment routine, the remaining
//                      cost in the preferences store, and the paid-in-full effect
//
// Payment (TakingMoney): wait until the player stands still (checked once a frame); after that
// first stop, walking about inside does not pause it. Then, every 0.1 s, while the zone is owed
// money and the wallet holds some: take a portion of min(counter, what is owed, what the wallet
// holds) coins, counter starting at 1 and becoming portion + 1; store the remaining cost, throw a
// bundle from the player into the zone, play "GiveMoney" with a soft pulse, raise OnCostChanged.
// So a 500 zone with a full wallet takes 1, 2, ..., 31 and 4 over 3.1 s. The step after the last
// portion (0.1 s later) finds nothing owed and completes the purchase: MoneyTaken, which plays
// "UnlockZone", pulses and raises OnMoneyTaken; subclasses add their effect. An empty wallet ends
// the routine silently; the player leaves and comes back to try again, the next portion 1 again.
//
// Leaving stops the payment; what was paid stays paid. Leaving in the 0.1 s between the last
// portion and the completion step completes the purchase at once, so it is never lost, and a
// purchase completes once: the same routine's later step, or a new entry, does not repeat it.
//
// The remaining cost is stored under the zone's object name + "_currentCost" (the save key,
// ISaveable.h); every read and write goes to the store; absent, it is GetDefaultCost().

#include <string>
#include <string_view>

#include "core/Event.h"
#include "core/Object.h"
#include "game/economy/Cash.h"
#include "game/economy/InteractableZone.h"
#include "game/economy/MoneyManager.h"
#include "game/level/SuffixedKey.h"
#include "game/player/Player.h"
#include "routines/Routine.h"

namespace Game {

class TackingMoneyZone : public InteractableZone {
public:
    // Its members for the loader and the inspector (core/Fields.h), InteractableZone's first.
    static void DescribeFields(platform::FieldList<TackingMoneyZone>& fields);

    static constexpr float kPortionInterval = 0.1f;      // seconds between two portions
    static constexpr const char* kCostSuffix = "_currentCost";
    static constexpr std::string_view kPortionSound = "GiveMoney";
    static constexpr std::string_view kUnlockSound = "UnlockZone";
    static constexpr float kBundleRise = 2.0f;           // metres above the player a bundle starts
    static constexpr float kBundleScale = 0.4f;          // a flying bundle's scale on arrival

    // --- Configuration ---
    platform::Ref<Cash> _cashPrefab;       // the bundle that flies from the player into the zone

    // --- Events ---
    platform::Event<> OnCostChanged; // a portion has been paid
    platform::Event<> OnMoneyTaken;  // the zone has been paid in full

    // --- Operations ---
    // Stops the payment in progress, if any, and starts taking money from `player`.
    void StartInteract(Player& player) override;
    // Stops the payment; a purchase whose last portion is paid completes now.
    void StopInteract(Player& player) override;
    // The price.
    virtual int GetDefaultCost() const = 0;
    // Sets the remaining cost back to the price. Nothing in the game calls it.
    virtual void ResetPorgress();
    // Sets the remaining cost to 0, with no effect and no event. Nothing in the game calls it.
    void Buy();

    // --- Properties ---
    // Money still to pay, from the store.
    int CurrentCost() const;
    bool AllMoneyTaken() const { return CurrentCost() <= 0; }
    const std::string& CostKey() const;

protected:
    TackingMoneyZone() = default;
    TackingMoneyZone(const TackingMoneyZone&) = default;

    // Paid in full: "UnlockZone", a medium pulse, OnMoneyTaken. Subclasses call this first.
    virtual void MoneyTaken();

    void SetCurrentCost(int cost);
    static MoneyManager* _moneyManager() { return MoneyManager::Instance(); }

private:
    platform::Routine TakingMoney(platform::Ref<Player> player);
    void PayPortion(int portion, const Player& player);
    void ThrowBundle(const Player& player);
    // MoneyTaken, once for the purchase whose last portion was paid (or for a paid zone's step).
    void CompletePurchase();

    platform::RoutineHandle _takeMoneyCoroutine; // the running payment routine, if any
    bool _completionPending = false; // the last portion is paid and MoneyTaken has not run yet
    bool _missingPrefabReported = false;
    bool _missingWalletReported = false;
    SuffixedKey _costKey{kCostSuffix};
};

} // namespace Game
