/*
 * Turns finished toilet uses into fees and answers which toilet is in a given state. OnCreated
 * hangs one listener on each toilet present in _toilets; a use that ends goes through that
 * listener to the money keeper, and OnDestroyed takes the listeners off again. The searches read
 * each toilet's state afresh, so nothing here can go stale.
 */
#include "game/zoo/ToiletRoom.h"

#include "core/Fields.h"
#include "core/SceneObject.h"

namespace Game {

void ToiletRoom::OnCreated()
{
    Room::OnCreated();
    for (const platform::Ref<Toilet>& ref : _toilets) {
        Toilet* toilet = ref.Get();
        if (!toilet) continue;
        const platform::ListenerToken token =
            toilet->OnCustomerExit.Add([this, toilet](Customer* customer) { OnCustomerExit(customer, *toilet); });
        // OnDestroyed needs the token to remove this lambda, and the Ref to pass over a toilet
        // that is gone by then.
        _subscriptions.push_back({ref, token});
    }
}

void ToiletRoom::OnDestroyed()
{
    for (Subscription& subscription : _subscriptions) {
        if (Toilet* toilet = subscription.toilet.Get()) toilet->OnCustomerExit.Remove(subscription.token);
    }
    _subscriptions.clear();
    Room::OnDestroyed();
}

Toilet* ToiletRoom::FirstIn(EToiletState state) const
{
    for (const platform::Ref<Toilet>& ref : _toilets) {
        Toilet* toilet = ref.Get();
        if (toilet && toilet->State() == state) return toilet;
    }
    return nullptr;
}

void ToiletRoom::OnCustomerExit(Customer* customer, const Toilet& toilet)
{
    MoneyKeeper* keeper = _moneyKeeper.Get();
    // Without a keeper the fee is dropped, not held back for later.
    if (!keeper) return;
    const glm::vec3 from = customer ? customer->Owner().Position() : toilet.Owner().Position();
    keeper->AddMoneyWithAnimation(_moneyPerCustomer, from + glm::vec3(0.0f, 1.0f, 0.0f));
}

void ToiletRoom::DescribeFields(platform::FieldList<ToiletRoom>& fields)
{
    fields.Add("_moneyPerCustomer", &ToiletRoom::_moneyPerCustomer)
        .Add("_moneyKeeper", &ToiletRoom::_moneyKeeper)
        .Add("_toilets", &ToiletRoom::_toilets)
        .Property("HasFreeToilet", &ToiletRoom::HasFreeToilet)
        .Property("HasNeedPaperToilet", &ToiletRoom::HasNeedPaperToilet);
}

} // namespace Game
