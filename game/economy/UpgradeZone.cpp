/*
 * Handles both ways a priced zone can be found paid: already at its first frame, where it switches
 * off without any animation, or during play, where MoneyTaken dismantles it.
 */
#include "game/economy/UpgradeZone.h"

#include "core/Fields.h"

#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "core/World.h"

namespace Game {

void UpgradeZone::OnFirstFrame()
{
    // Returning here means a paid zone neither shows its label nor starts following the cost.
    if (AllMoneyTaken()) {
        Owner().SetActive(false);
        return;
    }
    if (TackingMoneyProgressView* label = Label()) label->Owner().SetActive(true);
    FollowCost();
}

void UpgradeZone::MoneyTaken()
{
    // The base class finishes its own handling before this zone hides or switches off its parts.
    TackingMoneyZone::MoneyTaken();
    if (TackingMoneyProgressView* label = Label()) label->Hide();
    if (SeparateTrigger* trigger = TriggerZone.Get()) trigger->Owner().SetActive(false);
    platform::SceneObject& self = Owner();
    // The tween dies with the zone's object, so the object is there when this runs.
    GetWorld().GetTweens().Scale(self, glm::vec3(0.0f), kShrinkSeconds).OnComplete([&self] { self.SetActive(false); });
}

void UpgradeZone::DescribeFields(platform::FieldList<UpgradeZone>& fields)
{
    DescribePricedFields(fields);
}

} // namespace Game
