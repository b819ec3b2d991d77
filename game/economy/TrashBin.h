#pragma once
// A zone that takes the player's items away.
//   TrashBin - once the player has stopped inside, takes the top item every half second, jumps
//              it into the bin and destroys it as it lands
//
// Disposal (Interacting): wait until the player stands still; then, while the stack holds
// anything, take the top item, make it a child of the bin, jump it to the bin's position
// (one hop, height 2, 0.4 s), destroy it when it lands, and wait 0.5 s. An empty stack ends the
// routine. Leaving stops it; items already in the air still land and go.

#include "core/Object.h"
#include "game/economy/InteractableZone.h"
#include "game/player/Item.h"
#include "game/player/Player.h"
#include "routines/Routine.h"

namespace Game {

class TrashBin : public platform::ComponentOf<TrashBin, InteractableZone> {
public:
    static constexpr float kTakeInterval = 0.5f; // seconds between two items

    // --- Operations ---
    // Stops the disposal in progress, if any, and starts taking from `player`.
    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

private:
    platform::Routine Interacting(platform::Ref<Player> player);
    void Dispose(Item& item);

    platform::RoutineHandle _interactingCoroutine; // the running routine, if any
};

} // namespace Game
