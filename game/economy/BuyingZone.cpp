#include "game/economy/BuyingZone.h"

#include "core/Fields.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "core/World.h"
#include "log/Log.h"
#include "tween/Ease.h"

namespace Game {

void BuyingZone::StartInteract(Player& player)
{
    if (CurrentCost() > 0) TackingMoneyZone::StartInteract(player);
}

void BuyingZone::OnFirstFrame()
{
    const bool paid = AllMoneyTaken();
    if (platform::SceneObject* unlocked = _unlockedObj.Get()) unlocked->SetActive(paid);
    if (TackingMoneyProgressView* label = _tackingMoneyProgressView.Get()) label->Owner().SetActive(!paid);
    OnCostChanged.Add(this, &BuyingZone::UpdateCostDisplay);
    OnCostChanged.Add(this, &BuyingZone::StoreStarsWhenPaid);
    _subscribed = true;
    UpdateCostDisplay();
}

void BuyingZone::OnDestroyed()
{
    if (_subscribed) {
        OnCostChanged.Remove(this, &BuyingZone::UpdateCostDisplay);
        OnCostChanged.Remove(this, &BuyingZone::StoreStarsWhenPaid);
    }
    TackingMoneyZone::OnDestroyed();
}

void BuyingZone::UpdateCostDisplay()
{
    if (TackingMoneyProgressView* label = _tackingMoneyProgressView.Get()) label->UpdateCostDisplay(CurrentCost());
}

void BuyingZone::StoreStarsWhenPaid()
{
    if (AllMoneyTaken()) AddStars();
}

void BuyingZone::AddStars()
{
    if (_starsAdded) return;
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
    if (TackingMoneyProgressView* label = _tackingMoneyProgressView.Get()) label->Hide();
    AddStars();
}

void BuyingZone::DescribeFields(platform::FieldList<BuyingZone>& fields)
{
    fields.Add("DefaultCost", &BuyingZone::DefaultCost)
        .Add("PrefsBaseTag", &BuyingZone::_prefsBaseTag)
        .Add("_tackingMoneyProgressView", &BuyingZone::_tackingMoneyProgressView)
        .Add("_unlockedObj", &BuyingZone::_unlockedObj)
        .Add("_starsForPurchase", &BuyingZone::_starsForPurchase);
}

} // namespace Game
