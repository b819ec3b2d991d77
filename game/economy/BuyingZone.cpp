/*
 * Turns payment into a visible unlock and a single award of stars. The first frame sets what is
 * shown by whether the price is already paid, then starts listening. Each cost change may then
 * award the stars, and MoneyTaken plays the unlock.
 */
#include "game/economy/BuyingZone.h"

#include "core/Fields.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "core/World.h"
#include "log/Log.h"
#include "tween/Ease.h"

namespace Game {

void BuyingZone::OnFirstFrame()
{
    const bool paid = AllMoneyTaken();
    if (platform::SceneObject* unlocked = _unlockedObj.Get()) unlocked->SetActive(paid);
    if (TackingMoneyProgressView* label = Label()) label->Owner().SetActive(!paid);
    OnCostChanged.Add(this, &BuyingZone::StoreStarsWhenPaid);
    _watchesStars = true;
    FollowCost();
}

void BuyingZone::OnDestroyed()
{
    // A zone destroyed before its first frame never added the handler, so there is nothing to
    // remove.
    if (_watchesStars) OnCostChanged.Remove(this, &BuyingZone::StoreStarsWhenPaid);
    PricedZone::OnDestroyed();
}

void BuyingZone::StoreStarsWhenPaid()
{
    if (AllMoneyTaken()) AddStars();
}

void BuyingZone::AddStars()
{
    if (_starsAdded) return;
    // Set before the ZooInfo check, so a missing one is reported once and not again when
    // MoneyTaken calls here.
    _starsAdded = true;
    if (_zooInfo) {
        _zooInfo->AddStars(_starsForPurchase);
    } else if (_starsForPurchase > 0) {
        GetWorld().GetLog().Error(fmt::format(
            "BuyingZone on '{}': no ZooInfo was injected; its {} stars are not given.", Owner().Path(), _starsForPurchase));
    }
}

void BuyingZone::MoneyTaken()
{
    TackingMoneyZone::MoneyTaken();
    if (platform::SceneObject* unlocked = _unlockedObj.Get()) {
        unlocked->SetActive(true);
        unlocked->SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f)); // flat already in this frame's picture
        GetWorld()
            .GetTweens()
            .Scale(*unlocked, glm::vec3(1.0f), kRiseSeconds)
            .From(glm::vec3(1.0f, 0.0f, 1.0f))
            .SetEase(platform::Ease::OutBack);
    }
    if (TackingMoneyProgressView* label = Label()) label->Hide();
    // Does nothing when the last portion's cost change has already given the stars.
    AddStars();
}

void BuyingZone::DescribeFields(platform::FieldList<BuyingZone>& fields)
{
    DescribePricedFields(fields);
    fields.Add("_unlockedObj", &BuyingZone::_unlockedObj).Add("_starsForPurchase", &BuyingZone::_starsForPurchase);
}

} // namespace Game
