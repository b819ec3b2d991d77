#pragma once
// A tip a visitor leaves in an aviary: a bundle lying there until the player touches it.
//   Tips - on the player's body entering its trigger volume: flies onto the player, shrinking,
//          pays _tipsCount into the wallet at once with "GiveMoney" and a soft pulse, and raises
//          OnTaken just before it is destroyed
//
// Collecting, in this order: the tip's body turns kinematic, the tip is parented to the player,
// jumps to 1 unit above the player's origin (LocalJumpTo, 0.4 s) while it shrinks to 0.3
// (ScaleTo, 0.4 s); every collider on it is switched off at once, so it cannot be collected
// twice; the wallet gets the money and the feedback plays. When the shrink ends it raises
// OnTaken(tip) and destroys its object. Only a collider whose own object carries a Player
// counts: a visitor's touch collects nothing.
//
// Tips are not stored: a tip still lying in an aviary when the game closes is lost.

#include <string_view>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "game/player/TweenMovable.h"
#include "physics/Rigidbody.h"
#include "physics/TriggerListener.h"

namespace Game {

class Tips : public platform::ComponentOf<Tips, TweenMovable>, public platform::TriggerListener {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Tips>& fields);
    // Its runtime state for the state hash (engine/StateHash.h): whether it has been taken.
    void HashState(platform::StateHasher& hasher) const override;

    static constexpr std::string_view kSound = "GiveMoney";
    static constexpr float kTakenScale = 0.3f;   // of its size, when it reaches the player
    static constexpr float kAbovePlayer = 1.0f;  // units above the player's origin

    // --- Configuration ---
    int _tipsCount = 5; // money given by this tip

    // --- Events ---
    platform::Event<Tips&> OnTaken; // collected; raised just before its object is destroyed

    bool IsTaken() const { return _taken; }

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void OnCreated() override;

private:
    platform::Ref<platform::Rigidbody> _rb; // its body, taken when it is created
    bool _taken = false;
};

} // namespace Game
