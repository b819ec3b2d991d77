#pragma once
// The base of everything that flies from one place to another (carried items, cash, tips).
//   TweenMovable - one move, one rotate and one scale tween slot, every tween 0.4 s long
//
// Each operation kills the tween still alive in its slot (leaving the object where it is, not at
// the old target), starts the new tween on the object's transform, keeps it in the slot and
// returns it, so that the caller can add an ease, a delay or a completion callback. Moves and
// jumps share the move slot, so an object is never driven by two movements at once; tweens in
// different slots run side by side. Destroying the component kills its live tweens without
// completing them.

#include <glm/vec3.hpp>

#include "core/Component.h"
#include "tween/Tween.h"

namespace Game {

class TweenMovable : public platform::Component {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<TweenMovable>& fields);

    // --- Operations (move slot) ---
    // Straight to a world position.
    platform::Tween MoveTo(const glm::vec3& pos);
    // Straight to a position in the parent's space.
    platform::Tween LocalMoveTo(const glm::vec3& pos);
    // One hop of height 2 that lands on a world position.
    platform::Tween JumpTo(const glm::vec3& pos);
    // One hop of height 2 that lands on a position in the parent's space.
    platform::Tween LocalJumpTo(const glm::vec3& pos);
    // Ends the move slot's tween where the object is now.
    void StopMove();

    // --- Operations (scale slot) ---
    platform::Tween ScaleTo(const glm::vec3& scale);

    // --- Operations (rotate slot) ---
    // To world Euler angles (degrees), the short way round.
    platform::Tween RotateTo(const glm::vec3& angles);
    // To local Euler angles (degrees), the short way round.
    platform::Tween LocaleRotateTo(const glm::vec3& angles);

    float DefaultAnimDuration() const { return _defaultAnimDuration; }

protected:
    TweenMovable() = default;
    TweenMovable(const TweenMovable&) = default;

    // Subclasses that add their own destruction step call this one too.
    void OnDestroyed() override;

    platform::Tween _moveTween;   // the current move or jump, or none
    platform::Tween _rotateTween; // the current turn, or none
    platform::Tween _scaleTween;  // the current scale, or none

private:
    platform::Tweens& TweenSystem() const; // its world's

    float _defaultAnimDuration = 0.4f; // seconds; the same for every tween started here
};

} // namespace Game
