/*
 * Connects a zone to its trigger volume and filters what the volume reports, so that subclasses
 * hear only about players. OnCreated adds the two handlers, which look for a Player on the
 * collider's owner and forward to StartInteract or StopInteract; OnDestroyed takes them off again.
 */
#include "game/economy/InteractableZone.h"

#include "core/Fields.h"

#include <fmt/format.h>
#include <typeinfo>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace Game {

void InteractableZone::OnCreated()
{
    SeparateTrigger* trigger = TriggerZone.Get();
    if (!trigger) {
        GetWorld().GetLog().Error(fmt::format(
            "{} on '{}': no TriggerZone set (expected a SeparateTrigger on the zone's volume); the zone never "
            "notices the player.",
            platform::DemangledName(typeid(*this)), Owner().Path()));
        return;
    }
    trigger->TriggerEnter.Add(this, &InteractableZone::OnZoneEnter);
    trigger->TriggerExit.Add(this, &InteractableZone::OnZoneExit);
    // TriggerZone is a public field and may be changed later; this copy keeps the volume that
    // really holds the handlers.
    _subscribedTrigger = trigger;
}

void InteractableZone::OnDestroyed()
{
    if (SeparateTrigger* trigger = _subscribedTrigger.Get()) {
        trigger->TriggerEnter.Remove(this, &InteractableZone::OnZoneEnter);
        trigger->TriggerExit.Remove(this, &InteractableZone::OnZoneExit);
    }
}

bool InteractableZone::StandsStill(const platform::Ref<Player>& player)
{
    const Player* target = player.Get();
    const MovementInfo* movement = target ? target->Movement() : nullptr;
    // A player without movement info counts as standing still too, so a wait on this condition
    // cannot hang on a missing object.
    return !movement || !movement->IsMoving();
}

void InteractableZone::OnZoneEnter(platform::Collider& other)
{
    if (Player* player = other.Owner().GetComponent<Player>()) StartInteract(*player);
}

void InteractableZone::OnZoneExit(platform::Collider& other)
{
    if (Player* player = other.Owner().GetComponent<Player>()) StopInteract(*player);
}

void InteractableZone::DescribeFields(platform::FieldList<InteractableZone>& fields)
{
    fields.Add("TriggerZone", &InteractableZone::TriggerZone);
}

} // namespace Game
