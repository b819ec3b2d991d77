#pragma once
// The player's wallet: one amount of money, kept in the preferences store.
//   MoneyManager - the gameplay scene's wallet: add, take whole portions or refuse, and events
//                  for the counter on the screen and anyone else who listens
//
// The amount lives under the key "Money" and nowhere else: every read of Money reads the store
// (the configured _startMoney while the key is absent, i.e. before the first change), every add
// and every successful take writes it. Nothing is cached.
//
// Adding saturates at the largest and smallest int: a wallet that wrapped round would turn the
// player's savings into a debt. There are no other checks; a negative count lowers the amount.
// A take larger than the amount is refused as a whole (OnFailedTakeMoney, nothing changes); the
// whole amount can be taken, leaving 0.
//
// Registration: when created, the wallet becomes Instance unless another live wallet holds the
// slot, in which case it destroys its own object (at the end of the frame). It is not kept
// across scene loads, and a destroyed wallet no longer counts as registered.

#include <string_view>

#include "core/Event.h"
#include "ui_library/singletons/BaseComponentSingleton.h"

namespace Game {

class MoneyManager : public platform::ComponentOf<MoneyManager, Sendrik::Utils::BaseComponentSingleton<MoneyManager>> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<MoneyManager>& fields);

    static constexpr std::string_view kMoneyKey = "Money"; // preferences-store int

    // --- Configuration ---
    int _startMoney = 15; // the amount before anything was ever stored

    // --- Events ---
    platform::Event<> OnMoneyCountChanged; // the amount changed (added or taken)
    platform::Event<> OnMoneyAdd;          // money was added
    platform::Event<> OnMoneyTaken;        // money was taken
    platform::Event<> OnFailedTakeMoney;   // a take was refused for lack of money

    // --- Amount ---
    // The stored amount, or _startMoney while nothing is stored.
    int Money() const;
    // Stores `value` as it is; raises no event.
    void SetMoney(int value);

    // --- Operations ---
    // Stores Money + count, held at the int range's ends; then OnMoneyAdd, OnMoneyCountChanged.
    void AddMoney(int count);
    // Money >= count: stores Money - count, raises OnMoneyTaken, OnMoneyCountChanged and returns
    // true. Otherwise raises OnFailedTakeMoney and returns false, leaving the amount.
    bool TryTakeMoney(int count);

protected:
    // Not kept across scene loads, and a duplicate goes without being switched off first.
    void OnInstanceInitializedSuccess() override {}
    void OnInstanceInitializedDuplicate() override;
};

} // namespace Game
