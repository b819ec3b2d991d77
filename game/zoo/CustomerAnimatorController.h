#pragma once
// The animation driver of the visitors and the staff bots.
//   CustomerAnimatorController - "MoveState" every frame from the navigation agent's speed, and
//                                the bool states the zoo sets: happy, clapping, sitting,
//                                carrying, interacting
//
// "MoveState" is the agent's current speed over its configured top speed, held to 0..1: a
// pushed agent faster than its top speed shows 1, and an agent configured with speed 0 shows 0
// whatever its velocity. The agent is the one on the same object, taken when the component is
// created (after the base has taken the animator); without one, "MoveState" is left alone.


#include "core/Component.h"
#include "core/Object.h"
#include "game/player/CharacterAnimatorController.h"
#include "nav/NavMeshAgent.h"

namespace Game {

class CustomerAnimatorController
    : public platform::ComponentOf<CustomerAnimatorController, CharacterAnimatorController> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<CustomerAnimatorController>& fields);

    static constexpr platform::AnimatorParameterId kHappy = platform::Animator::ParameterId("Happy");
    static constexpr platform::AnimatorParameterId kClapping = platform::Animator::ParameterId("Clapping");
    static constexpr platform::AnimatorParameterId kSitting = platform::Animator::ParameterId("Sitting");
    static constexpr platform::AnimatorParameterId kCarrying = platform::Animator::ParameterId("Carrying");
    static constexpr platform::AnimatorParameterId kInteracting = platform::Animator::ParameterId("Interacting");

    // "MoveState" for an agent going at `velocityLength` with top speed `speed` (both m/s).
    static float MoveSpeed(float velocityLength, float speed);

    // --- Operations: each sets its bool parameter ---
    void ChangeHappyState(bool state) { SetBool(kHappy, state); }
    void ChangeClappingState(bool state) { SetBool(kClapping, state); }
    void SetSittingState(bool state) { SetBool(kSitting, state); }     // seated on a toilet
    void SetCarryingState(bool state) { SetBool(kCarrying, state); }   // the porter's load
    void SetInteractingState(bool state) { SetBool(kInteracting, state); } // the cleaner at work

protected:
    void OnCreated() override;
    void Update() override;

private:
    void SetBool(platform::AnimatorParameterId parameter, bool state);

    platform::Ref<platform::NavMeshAgent> _agent; // on the same object, taken when created
};

} // namespace Game
