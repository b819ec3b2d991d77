#pragma once
// An aviary's animal: it wanders its area, stands while the player is in the aviary, and faces
// and jumps for a visitor.
//   Animal - rests 2.5 to 6 s, walks to a random point of its AnimalMoveableArea, and again;
//            StopMoving stands it still, StartInteractWithCustomer turns it to the visitor and
//            sets it jumping, StopInteractWithCustomer ends the jumping (the aviary restarts the
//            wander when the player is outside)
//
// The aviary drives it: showing a variant switches its animals on, and an animal switched on
// starts wandering at once. While it jumps for a visitor StartMoving is ignored, so the player
// leaving during a visit does not send it off. A wander point it has not reached after
// kMaxWalkSeconds (out of reach, or held off it by a herd-mate resting there) ends the walk where
// it stands, and it rests and draws a new point. The waits and points come from the world's
// seeded random source.
//
// An animal switched off is out of any visit: it stops jumping and wanders again when shown. (An
// aviary that changes its variant mid-visit ends the visit for the new variant's animals only;
// the hidden ones would otherwise keep jumping and refuse to wander once shown again.)
//
// Its animator's parameters (the first animator on its object or below): "AnimOffset" (a random
// 0..1 drawn when the animal is created, so a herd is not in step), "Moving" (walking to a
// wander point) and "Jumping" (a visit under way).

#include <memory>

#include "anim/Animator.h"
#include "core/Object.h"
#include "game/zoo/AIMovement.h"
#include "game/zoo/AnimalMoveableArea.h"
#include "routines/Routine.h"
#include "tween/Tween.h"

namespace platform {
class SceneObject;
}

namespace Game {

class Animal : public platform::ComponentOf<Animal, AIMovement> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Animal>& fields);

    static constexpr platform::AnimatorParameterId kAnimOffset = platform::Animator::ParameterId("AnimOffset");
    static constexpr platform::AnimatorParameterId kMoving = platform::Animator::ParameterId("Moving");
    static constexpr platform::AnimatorParameterId kJumping = platform::Animator::ParameterId("Jumping");
    static constexpr float kMinRest = 2.5f;         // seconds between two walks, at least
    static constexpr float kMaxRest = 6.0f;         // seconds between two walks, at most
    static constexpr float kMaxWalkSeconds = 15.0f; // seconds a walk may take before it is given up
    static constexpr float kTurnToVisitor = 0.2f;   // seconds to face a visitor

    // --- Configuration ---
    platform::Ref<AnimalMoveableArea> _moveableArea; // where it wanders; none: it rests in place

    // --- Operations ---
    // Starts wandering afresh (from a rest); ignored while a visit is under way.
    void StartMoving();
    // Stops wandering at once and stands where it is.
    void StopMoving();
    // A visit begins: stands, turns to `customer` (the visitor's object) and jumps.
    void StartInteractWithCustomer(const platform::SceneObject& customer);
    // The visit ended: stops jumping, and stands until StartMoving.
    void StopInteractWithCustomer();

    // --- Properties ---
    bool IsInteracting() const { return _isInteracting; }
    bool IsWandering() const { return _movingCoroutine.IsRunning(); } // resting or walking

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    platform::Routine MovingBehaviour();
    void SetAnimatorBool(platform::AnimatorParameterId parameter, bool value);

    platform::RoutineHandle _movingCoroutine;  // the wander, separate from the base's walk
    platform::Ref<platform::Animator> _animator;
    bool _isInteracting = false;
    platform::Tween _lookAtTween; // the turn to a visitor
    bool _missingAreaReported = false;
};

} // namespace Game
