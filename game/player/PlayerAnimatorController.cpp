/*
 * Turns the player's state into animator parameters by two routes: walking speed is polled every
 * frame from the movement, while carrying and interacting are pushed by events. The references are
 * gathered in two steps, the player at creation and its inventory on the first frame. OnDestroyed
 * undoes the subscriptions only if that second step went through.
 */
#include "game/player/PlayerAnimatorController.h"

#include "core/Fields.h"

#include <glm/geometric.hpp>

#include "core/SceneObject.h"

namespace Game {

void PlayerAnimatorController::OnCreated()
{
    // The base step fills _animator; without it the parameter setters would find no animator and
    // do nothing.
    CharacterAnimatorController::OnCreated();
    _player = Owner().GetComponent<Player>();
}

void PlayerAnimatorController::OnFirstFrame()
{
    Player* player = _player.Get();
    // Without a player _subscribed stays false, and OnDestroyed returns early.
    if (!player) return;
    _inventory = player->Inventory();
    if (Game::Inventory* inventory = _inventory.Get()) {
        inventory->OnAdd.Add(this, &PlayerAnimatorController::CheckCarrying);
        inventory->OnRemove.Add(this, &PlayerAnimatorController::CheckCarrying);
    }
    player->OnStartInteracting.Add(this, &PlayerAnimatorController::StartInteracting);
    player->OnStopInteracting.Add(this, &PlayerAnimatorController::StopInteracting);
    _subscribed = true;
    // Items given before this frame are shown as carried too.
    CheckCarrying();
}

void PlayerAnimatorController::Update()
{
    const Player* player = _player.Get();
    const MovementInfo* movement = player ? player->Movement() : nullptr;
    // A stick at (0.6, 0.8) gives 1.0. Disabled movement reports a zero vector, so the figure goes
    // back to standing without a separate event.
    if (movement) UpdateMoveState(glm::length(movement->MoveDirection()));
}

void PlayerAnimatorController::OnDestroyed()
{
    // The player and its inventory may outlive this component: they must not call back.
    if (!_subscribed) return;
    if (Game::Inventory* inventory = _inventory.Get()) {
        inventory->OnAdd.Remove(this, &PlayerAnimatorController::CheckCarrying);
        inventory->OnRemove.Remove(this, &PlayerAnimatorController::CheckCarrying);
    }
    if (Player* player = _player.Get()) {
        player->OnStartInteracting.Remove(this, &PlayerAnimatorController::StartInteracting);
        player->OnStopInteracting.Remove(this, &PlayerAnimatorController::StopInteracting);
    }
}

void PlayerAnimatorController::CheckCarrying()
{
    const Game::Inventory* inventory = _inventory.Get();
    platform::Animator* animator = _animator.Get();
    // Worked out afresh from the inventory, not toggled, so one handler serves both events: taking
    // one of two items leaves the parameter true.
    if (inventory && animator) animator->SetBool(kCarrying, !inventory->IsEmpty());
}

void PlayerAnimatorController::SetInteracting(bool interacting)
{
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(kInteracting, interacting);
}

void PlayerAnimatorController::DescribeFields(platform::FieldList<PlayerAnimatorController>& fields)
{
    fields.Property("_player", [](const PlayerAnimatorController& c) { return c._player; });
}

} // namespace Game
