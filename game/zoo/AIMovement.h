#pragma once
// The base of everything in the zoo that walks by itself (visitors, animals, staff bots).
//   AIMovement - wraps the navigation agent on its object: MoveTo walks to a point and reports
//                the arrival once; DisableMovement / EnableMovement switch the agent off and on

#include <functional>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/Object.h"
#include "nav/NavMeshAgent.h"

namespace Game {

class AIMovement : public platform::ComponentOf<AIMovement> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<AIMovement>& fields);

    // How near the target the object must come (beyond the agent's stopping distance).
    static constexpr float kArrivalMargin = 0.15f; // metres
    // How far from the target a walkable point may lie to stand in for it.
    static constexpr float kTargetSearchDistance = 10.0f; // metres

    // --- Operations ---
    // Starts walking to `pos` (world space), replacing a walk in progress (whose callback is then
    // never called); `onComplete` (may be empty) runs once on arrival. Ignored while switched off.
    void MoveTo(glm::vec3 pos, std::function<void()> onComplete = {});
    // Switches the agent off: tweens may place the object freely, and MoveTo does nothing.
    void DisableMovement();
    void EnableMovement();

protected:
    void OnCreated() override;

    platform::Ref<platform::NavMeshAgent> _agent;

private:
    platform::Routine Moving(glm::vec3 pos, std::function<void()> onComplete);
    bool HasArrivedAt(glm::vec3 target) const;

    platform::RoutineHandle _movingCoroutine;
};

} // namespace Game
