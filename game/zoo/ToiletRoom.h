#pragma once
// A room with a row of toilets and the cash pile their fees land on.
//   ToiletRoom - answers which toilet is free or needs paper (the first in _toilets order) and
//                pays _moneyPerCustomer into _moneyKeeper each time a visitor has left a cubicle,
//                from 1 unit above where the visitor is at that moment
//
// A visitor already removed when its use ends pays all the same, from above the toilet it used.
// The room listens to its toilets from its creation until its destruction.

#include <vector>

#include "core/Object.h"
#include "game/economy/MoneyKeeper.h"
#include "game/zoo/Customer.h"
#include "game/zoo/Room.h"
#include "game/zoo/Toilet.h"

namespace Game {

class ToiletRoom : public platform::ComponentOf<ToiletRoom, Room> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<ToiletRoom>& fields);

    // --- Configuration ---
    int _moneyPerCustomer = 5;                 // the fee of each use
    platform::Ref<MoneyKeeper> _moneyKeeper;   // receives the fees as a cash pile
    std::vector<platform::Ref<Toilet>> _toilets; // in search order

    // --- Queries ---
    bool HasFreeToilet() const { return GetFreeToilet() != nullptr; }
    bool HasNeedPaperToilet() const { return GetNeedPaperToilet() != nullptr; }
    // The first toilet in that state, or nullptr.
    Toilet* GetFreeToilet() const { return FirstIn(EToiletState::Free); }
    Toilet* GetNeedPaperToilet() const { return FirstIn(EToiletState::NeedPaper); }
    const std::vector<platform::Ref<Toilet>>& Toilets() const { return _toilets; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Toilet* FirstIn(EToiletState state) const;
    void OnCustomerExit(Customer* customer, const Toilet& toilet);

    struct Subscription {
        platform::Ref<Toilet> toilet;
        platform::ListenerToken token;
    };
    std::vector<Subscription> _subscriptions;
};

} // namespace Game
