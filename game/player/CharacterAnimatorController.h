#pragma once
// The base of the characters' animation drivers (the player's, the visitors').
//   CharacterAnimatorController - finds the character's animator and sets its walking speed
//
// The animator is the first one on the object or below it, taken when the component is created;
// subclasses extend that creation step and call this one first. Without an animator every
// operation does nothing.


#include "anim/Animator.h"
#include "core/Component.h"
#include "core/Object.h"

namespace Game {

class CharacterAnimatorController : public platform::Component {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<CharacterAnimatorController>& fields);

    // The animator parameter names the character templates provide.
    static constexpr platform::AnimatorParameterId kMoveState = platform::Animator::ParameterId("MoveState");

    // --- Operations ---
    // Sets the float "MoveState" (0 standing, up to the stick's full deflection).
    void UpdateMoveState(float moveSpeed);

protected:
    CharacterAnimatorController() = default;
    CharacterAnimatorController(const CharacterAnimatorController&) = default;

    void OnCreated() override;

    platform::Ref<platform::Animator> _animator; // the first on the object or below it; none: no animation
};

} // namespace Game
