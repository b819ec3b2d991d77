#pragma once
// A money-taking zone that unlocks one scene object when paid for and gives the zoo stars.
//   BuyingZone - on its first frame shows the unlocked object (paid) or the price label (unpaid);
//                when paid, raises the object from flat, hides the label and adds the stars
//
// First frame: _unlockedObj on when paid, off otherwise; the label's object on while unpaid;
// the label follows every portion. A paid zone ignores the player and never switches itself
// off (ShowByBuyingZone and HideByBuyingZone hide what should go).
//
// The stars are added in the frame of the last portion, before the completion 0.1 s later, so
// they are stored together with the paid cost: a run ended in between never leaves a paid zone
// without its stars. A zone paid in an earlier run gives none again, and makes no sound.

#include <tuple>

#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/economy/PricedZone.h"
#include "game/zoo/ZooInfo.h"

namespace Game {

class BuyingZone : public PricedZone<BuyingZone> {
public:
    // Its members for the loader and the inspector (core/Fields.h), TackingMoneyZone's first.
    static void DescribeFields(platform::FieldList<BuyingZone>& fields);

    static constexpr float kRiseSeconds = 0.25f; // the unlocked object rising from flat

    // --- Configuration (the price, prefix "BuyingZone_" and label: PricedZone.h) ---
    platform::Ref<platform::SceneObject> _unlockedObj; // what the purchase unlocks
    int _starsForPurchase = 0;                          // stars given to the zoo

    ZooInfo* _zooInfo = nullptr; // injected
    static constexpr auto InjectedFields = std::make_tuple(&BuyingZone::_zooInfo);

    BuyingZone() : PricedZone("BuyingZone_") {}
    BuyingZone(const BuyingZone&) = default;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void MoneyTaken() override;

private:
    // After each portion: adds the stars once nothing is owed any more.
    void StoreStarsWhenPaid();
    void AddStars();

    bool _starsAdded = false;    // this run's purchase has given its stars
    bool _watchesStars = false;  // StoreStarsWhenPaid listens to OnCostChanged
};

} // namespace Game
