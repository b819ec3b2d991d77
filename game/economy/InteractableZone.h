#pragma once
// The base of every zone the player works in by walking into it and standing there.
//   InteractableZone - turns the player's body entering and leaving the zone's separate trigger
//                      volume into StartInteract(player) and StopInteract(player)
//
// Only a body whose collider's own object carries a Player counts (parents and children are not
// searched): visitors and staff bots walking through cause no call. Enters and exits are passed
// on as they come; the zone does not track who is inside. Switching the volume off while the
// player stands in it sends no StopInteract, and switching it on again sends a StartInteract: a
// subclass stops its own work when it switches its volume off, and stops any work still running
// before starting anew.
//
// The handlers are added to TriggerZone when the zone is created (subclasses extend OnCreated
// and call this one first), and taken off again when the zone is destroyed, so a volume that
// outlives its zone calls nothing.

#include "core/Component.h"
#include "core/Object.h"
#include "game/economy/SeparateTrigger.h"
#include "game/player/Player.h"
#include "physics/Collider.h"

namespace Game {

class InteractableZone : public platform::Component {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<InteractableZone>& fields);

    // --- Configuration ---
    platform::Ref<SeparateTrigger> TriggerZone; // the volume that belongs to this zone

    // --- Operations (each kind of zone implements them) ---
    // The player's body entered the volume.
    virtual void StartInteract(Player& player) = 0;
    // The player's body left the volume.
    virtual void StopInteract(Player& player) = 0;

protected:
    InteractableZone() = default;
    InteractableZone(const InteractableZone&) = default;

    // Whether the player is at rest, the condition most zones work under; a player gone counts
    // as at rest (the routine then finds nothing to work with and ends).
    static bool StandsStill(const platform::Ref<Player>& player);

    // Subclasses that extend these call them first.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnZoneEnter(platform::Collider& other);
    void OnZoneExit(platform::Collider& other);

    platform::Ref<SeparateTrigger> _subscribedTrigger; // the volume the handlers were added to
};

} // namespace Game
