#pragma once
// A bundle of cash: a model of a keeper's pile, or a bundle flying with a payment.
//   Cash - a TweenMovable that pops up in its place on the pile (Show) and flies to a moving
//          target such as the walking player (MoveToDynamicTarget)
//
// Its place on the pile is the local position and rotation it had when it was created (for a
// pile model that starts switched off: when it is first shown), so a model that has flown away
// comes back to the same place.
//
// The flight (MovingToDynamicTarget): progress grows by 10 × the frame time each frame, and the
// bundle stands at that part of the way from where it started to 1 unit above the target's
// current position, turned that part of the way towards a random rotation, so it follows a
// target that walks. It takes about 0.1 s; once progress has passed 1 the bundle is destroyed
// or switched off. A target destroyed on the way leaves the bundle flying to where it last was.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/player/TweenMovable.h"
#include "routines/Routine.h"

namespace Game {

class Cash : public platform::ComponentOf<Cash, TweenMovable> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Cash>& fields);

    static constexpr float kShowDuration = 0.4f; // seconds, growing from 0 to full size
    static constexpr float kFlightSpeed = 10.0f; // flight progress per second
    static constexpr float kAboveTarget = 1.0f;  // units above the target's origin

    // --- Operations ---
    // Switches the model on, back at its place on the pile, and grows it from scale 0 to 1
    // (ease out back).
    void Show();
    // Flies to `target` (see above); replaces a flight in progress.
    void MoveToDynamicTarget(platform::SceneObject& target, bool killOnComplete);

    bool IsFlying() const { return _flight.IsRunning(); }

protected:
    void OnCreated() override;

private:
    platform::Routine MovingToDynamicTarget(platform::Ref<platform::SceneObject> target, bool killOnComplete);

    glm::vec3 _standardPos{0.0f};         // local position when created
    glm::vec3 _standardEulerAngles{0.0f}; // local rotation when created, degrees
    platform::RoutineHandle _flight;
};

} // namespace Game
