/*
 * Ties the player's object together: it looks up the movement and inventory beside it once, at
 * creation, and hands them out through its getters. Interaction calls are merely passed on as
 * events for listeners such as the animation driver. Both inventory events lead to one feedback
 * handler, subscribed at creation and released at destruction.
 */
#include "game/player/Player.h"

#include "core/Fields.h"

#include <fmt/format.h>

#include "core/SceneObject.h"
#include "core/World.h"
#include "framework/haptics/VibroManager.h"
#include "framework/sfx/SFXManager.h"
#include "log/Log.h"

namespace Game {

MovementInfo* Player::Movement() const
{
    return _movement.Get();
}

Game::Inventory* Player::Inventory() const
{
    return _inventory.Get();
}

void Player::StartInteracting()
{
    OnStartInteracting.Raise();
}

void Player::StopInteracting()
{
    OnStopInteracting.Raise();
}

void Player::OnCreated()
{
    platform::SceneObject& self = Owner();
    // The lookups find just what is already on the object, so the movement and the inventory must
    // be added before the Player.
    _movement = self.GetComponent<MovementInfo>();
    _inventory = self.GetComponent<Game::Inventory>();
    if (!_movement) {
        GetWorld().GetLog().Error(fmt::format(
            "Player on '{}': no MovementInfo on the object (expected a TopDownMovement next to the Player).",
            self.Path()));
    }
    if (Game::Inventory* inventory = _inventory.Get()) {
        inventory->OnAdd.Add(this, &Player::PlayInventorySound);
        inventory->OnRemove.Add(this, &Player::PlayInventorySound);
    } else {
        GetWorld().GetLog().Error(fmt::format(
            "Player on '{}': no Inventory on the object (expected one next to the Player).", self.Path()));
    }
}

void Player::OnDestroyed()
{
    // The inventory may outlive this component (removed on its own): it must not call back.
    if (Game::Inventory* inventory = _inventory.Get()) {
        // Each removal names the same object and handler as its addition in OnCreated; if the
        // inventory is already gone, there is nothing to undo.
        inventory->OnAdd.Remove(this, &Player::PlayInventorySound);
        inventory->OnRemove.Remove(this, &Player::PlayInventorySound);
    }
}

void Player::PlayInventorySound()
{
    Tovrin::SFXManager::Instance()->Play(kInventorySound, true);
    Tovrin::VibroManager::Instance()->Call(Tovrin::VibroType::ImpactLight);
}

void Player::DescribeFields(platform::FieldList<Player>& fields)
{
    fields
        .Property("Movement", &Player::Movement)
        .Property("Inventory", &Player::Inventory);
}

} // namespace Game
