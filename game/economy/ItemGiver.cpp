/*
 * Creates items from a template and puts them on an inventory, either one at a time for a player
 * in the zone or on a direct call to GiveItem. The zone's calls start and stop a single routine,
 * which does its giving through GiveItem as well, so both ways share the same checks for a full
 * stack and a missing template.
 */
#include "game/economy/ItemGiver.h"

#include "core/Fields.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/World.h"
#include "log/Log.h"

namespace Game {

void ItemGiver::StartInteract(Player& player)
{
    // Without this a second entry would leave two routines giving at once, and the handle would
    // reach only the newer one.
    StopRoutine(_playerInteractCoroutine);
    _playerInteractCoroutine = StartRoutine(PlayerInteracting(platform::Ref<Player>(&player)));
}

void ItemGiver::StopInteract(Player& /*player*/)
{
    StopRoutine(_playerInteractCoroutine);
}

void ItemGiver::GiveItem(Inventory& inventory)
{
    // Checked before anything is created, so a full stack costs no instantiation and no error
    // message.
    if (inventory.IsFull()) return;
    const Item* prefab = _itemPrefab.Get();
    if (!prefab) {
        // The routine comes back here at every interval, so the flag keeps the log to one message
        // per giver.
        if (!_missingPrefabReported) {
            _missingPrefabReported = true;
            GetWorld().GetLog().Error(fmt::format(
                "ItemGiver on '{}': no _itemPrefab set (expected an item template); it gives nothing.", Owner().Path()));
        }
        return;
    }
    const platform::SceneObject& spawn = SpawnPoint();
    const glm::vec3 position = spawn.Position();
    const glm::quat rotation = spawn.Rotation();
    platform::InstantiateOptions options;
    // The options hold pointers to these locals, which therefore have to live until Instantiate
    // returns.
    options.position = &position;
    options.rotation = &rotation;
    platform::SceneObject* copy = GetWorld().Instantiate(prefab->Owner(), options);

    // AddItem's outcome is read from the count: if it has not changed, the item was refused and
    // the copy is destroyed.
    const size_t before = inventory.Count();
    inventory.AddItem(copy->GetComponent<Item>());
    // An item the stack did not take would lie about in the scene.
    if (inventory.Count() == before) GetWorld().Destroy(copy);
}

const platform::SceneObject& ItemGiver::SpawnPoint()
{
    if (const platform::SceneObject* spawn = _itemSpawnPoint.Get()) return *spawn;
    if (!_missingSpawnPointReported) {
        _missingSpawnPointReported = true;
        GetWorld().GetLog().Error(fmt::format(
            "ItemGiver on '{}': no _itemSpawnPoint set (expected a transform); items start at the giver itself.",
            Owner().Path()));
    }
    return Owner();
}

platform::Routine ItemGiver::PlayerInteracting(platform::Ref<Player> player)
{
    co_await platform::WaitUntil([player] { return StandsStill(player); });
    for (;;) {
        // The player is looked up anew each round, because it may have been destroyed during the
        // wait.
        const Player* target = player.Get();
        Inventory* inventory = target ? target->Inventory() : nullptr;
        if (!inventory || inventory->IsFull()) co_return;
        GiveItem(*inventory);
        co_await platform::WaitSeconds(kGiveInterval);
    }
}

void ItemGiver::DescribeFields(platform::FieldList<ItemGiver>& fields)
{
    fields
        .AddTemplate("_itemPrefab", &ItemGiver::_itemPrefab)
        .Add("_itemSpawnPoint", &ItemGiver::_itemSpawnPoint);
}

} // namespace Game
