#pragma once
// The player's animation driver.
//   PlayerAnimatorController - walking speed every frame, carrying while the inventory holds
//                              something, working between StartInteracting and StopInteracting
//
// Animator parameters: "MoveState" (float, the length of the movement's MoveDirection),
// "Carrying" (bool, the inventory is not empty), "Interacting" (bool). It listens to the
// player's and the inventory's events from its first frame on, and sets "Carrying" then too.


#include "core/Component.h"
#include "core/Object.h"
#include "game/player/CharacterAnimatorController.h"
#include "game/player/Player.h"

namespace Game {

class PlayerAnimatorController : public platform::ComponentOf<PlayerAnimatorController, CharacterAnimatorController> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<PlayerAnimatorController>& fields);

    static constexpr platform::AnimatorParameterId kCarrying = platform::Animator::ParameterId("Carrying");
    static constexpr platform::AnimatorParameterId kInteracting = platform::Animator::ParameterId("Interacting");

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void CheckCarrying();
    void SetInteracting(bool interacting);
    void StartInteracting() { SetInteracting(true); }
    void StopInteracting() { SetInteracting(false); }

    platform::Ref<Player> _player;              // on the same object, taken when created
    platform::Ref<Game::Inventory> _inventory;  // the player's, subscribed to on the first frame
    bool _subscribed = false;
};

} // namespace Game
