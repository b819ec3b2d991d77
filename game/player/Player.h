#pragma once
// The character the user controls.
//   Player - the component zones receive: its movement, its inventory, the working animation's
//            events, and the feedback on every carried item taken or given
//
// The player template's root carries, next to the Player, the character body
// (CharacterController), a MovementInfo (TopDownMovement), an Inventory and a
// PlayerAnimatorController. Movement and Inventory are taken when the player is created.
// Every item added to or removed from the inventory plays "TakeItem" and a light pulse, once per
// item, also for several in one frame.

#include <string_view>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "game/player/Inventory.h"
#include "game/player/MovementInfo.h"

namespace Game {

class Player : public platform::ComponentOf<Player> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Player>& fields);

    // The sound effect of an item taken or given.
    static constexpr std::string_view kInventorySound = "TakeItem";

    // --- Events ---
    platform::Event<> OnStartInteracting; // StartInteracting was called
    platform::Event<> OnStopInteracting;  // StopInteracting was called

    // --- Properties ---
    // The movement on the same object; nullptr when the template has none.
    MovementInfo* Movement() const;
    // The inventory on the same object; nullptr when the template has none.
    Game::Inventory* Inventory() const;

    // --- Operations ---
    // Callers decide when work begins and ends (the working animation follows).
    void StartInteracting();
    void StopInteracting();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void PlayInventorySound();

    platform::Ref<MovementInfo> _movement;
    platform::Ref<Game::Inventory> _inventory;
};

} // namespace Game
