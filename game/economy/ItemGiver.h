#pragma once
// A zone that hands out new items, such as the toilet-paper shelf.
//   ItemGiver - once the player has stopped inside, one new item every half second onto the
//               player's stack until it is full; GiveItem serves the porter bot directly
//
// Giving (PlayerInteracting): wait until the player stands still; then, while the stack has
// room, give an item and wait 0.5 s. After that first stop the player may walk about inside and
// keeps receiving. A full stack ends the routine: the player leaves and comes back for more.
// Leaving stops it. Each item created jumps from the spawn point onto the stack.

#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/economy/InteractableZone.h"
#include "game/player/Inventory.h"
#include "game/player/Item.h"
#include "game/player/Player.h"
#include "routines/Routine.h"

namespace Game {

class ItemGiver : public platform::ComponentOf<ItemGiver, InteractableZone> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<ItemGiver>& fields);

    // --- Configuration ---
    platform::Ref<Item> _itemPrefab;                      // the item template handed out
    platform::Ref<platform::SceneObject> _itemSpawnPoint; // new items start at its world position and rotation;
                                                          // none: at the giver itself
    static constexpr float kGiveInterval = 0.5f;          // seconds between two items

    // --- Operations ---
    // Stops the giving in progress, if any, and starts giving to `player`.
    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;
    // One new item onto `inventory`; nothing when it is full (or no template is set).
    void GiveItem(Inventory& inventory);

private:
    platform::Routine PlayerInteracting(platform::Ref<Player> player);
    const platform::SceneObject& SpawnPoint();

    platform::RoutineHandle _playerInteractCoroutine; // the running giving routine, if any
    bool _missingPrefabReported = false;
    bool _missingSpawnPointReported = false;
};

} // namespace Game
