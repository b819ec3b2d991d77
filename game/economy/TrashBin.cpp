/*
 * Empties a player's stack into the bin through one routine, whose handle the start and stop calls
 * share. Each round takes the top item out of the inventory and hands it to Dispose, whose
 * completion callback destroys it. The routine does not wait for that landing.
 */
#include "game/economy/TrashBin.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/player/Inventory.h"

namespace Game {

void TrashBin::StartInteract(Player& player)
{
    StopRoutine(_interactingCoroutine);
    _interactingCoroutine = StartRoutine(Interacting(platform::Ref<Player>(&player)));
}

void TrashBin::StopInteract(Player& /*player*/)
{
    StopRoutine(_interactingCoroutine);
}

void TrashBin::Dispose(Item& item)
{
    item.Owner().SetParent(&Owner(), /*keepWorldPose=*/true);
    const platform::Ref<Item> landing = &item;
    item.JumpTo(Owner().Position()).OnComplete([landing] {
        if (Item* landed = landing.Get()) landed->GetWorld().Destroy(&landed->Owner());
    });
}

platform::Routine TrashBin::Interacting(platform::Ref<Player> player)
{
    co_await platform::WaitUntil([player] { return StandsStill(player); });
    for (;;) {
        // Looked up again each round, because the player may be destroyed during a wait.
        const Player* target = player.Get();
        Inventory* inventory = target ? target->Inventory() : nullptr;
        if (!inventory || inventory->IsEmpty()) co_return;
        if (Item* item = inventory->TryGetLastItem()) Dispose(*item);
        co_await platform::WaitSeconds(kTakeInterval);
    }
}

} // namespace Game
