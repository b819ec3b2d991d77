#include "game/economy/UpgradeZone.h"

#include "core/Fields.h"

#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "core/World.h"

namespace Game {

void UpgradeZone::StartInteract(Player& player)
{
    if (CurrentCost() > 0) TackingMoneyZone::StartInteract(player);
}

void UpgradeZone::OnFirstFrame()
{
    if (AllMoneyTaken()) {
        Owner().SetActive(false);
        return;
    }
    if (TackingMoneyProgressView* label = _tackingMoneyProgressView.Get()) label->Owner().SetActive(true);
    OnCostChanged.Add(this, &UpgradeZone::UpdateCostDisplay);
    _subscribed = true;
    UpdateCostDisplay();
}

void UpgradeZone::OnDestroyed()
{
    if (_subscribed) OnCostChanged.Remove(this, &UpgradeZone::UpdateCostDisplay);
    TackingMoneyZone::OnDestroyed();
}

void UpgradeZone::UpdateCostDisplay()
{
    if (TackingMoneyProgressView* label = _tackingMoneyProgressView.Get()) label->UpdateCostDisplay(CurrentCost());
}

void UpgradeZone::MoneyTaken()
{
    TackingMoneyZone::MoneyTaken();
    if (TackingMoneyProgressView* label = _tackingMoneyProgressView.Get()) label->Hide();
    if (SeparateTrigger* trigger = TriggerZone.Get()) trigger->Owner().SetActive(false);
    platform::SceneObject& self = Owner();
    // The tween dies with the zone's object, so the object is there when this runs.
    GetWorld().GetTweens().Scale(self, glm::vec3(0.0f), kShrinkSeconds).OnComplete([&self] { self.SetActive(false); });
}

void UpgradeZone::DescribeFields(platform::FieldList<UpgradeZone>& fields)
{
    fields.Add("DefaultCost", &UpgradeZone::DefaultCost)
        .Add("PrefsBaseTag", &UpgradeZone::_prefsBaseTag)
        .Add("_tackingMoneyProgressView", &UpgradeZone::_tackingMoneyProgressView);
}

} // namespace Game
