#pragma once
// A view the camera rig can give the main camera.
//   CameraPose    - a world position and rotation
//   VirtualCamera - a wanted view: follows a target at an offset, looks by Euler angles; the
//                   CameraBrain on the main camera shows the live one (CameraBrain.h)
//
// A virtual camera is active while it is enabled and its object is active; the RenderSystem keeps
// the active ones in the order they were activated (activating again moves one to the end).
//
// Angles are Euler degrees in the left-handed world: yaw about world y (positive turns right),
// then pitch about the turned x (positive looks down), then roll about the view axis.
//
// Damping. With followDamping above 0 the position closes 95% of a gap in followDamping seconds
// of game time, whatever the frame rate; a camera just activated starts at its wanted position.
// A follow target that is destroyed leaves the camera where it last followed it; no target at
// all puts it at its own object's position.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/SystemMembership.h"
#include "core/Object.h"

namespace platform {

class RenderSystem;
class SceneObject;

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class VirtualCamera : public ComponentOf<VirtualCamera> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<VirtualCamera>& fields);

    // --- Configuration ---
    int priority = 10;                      // the highest active one is live; a tie goes to the last activated
    Ref<SceneObject> follow;                // whose position it follows; none: its own object's
    glm::vec3 offset{0.0f, 10.0f, -8.0f};   // metres, world space, from the followed target
    glm::vec3 angles{50.0f, 0.0f, 0.0f};    // degrees: pitch, yaw, roll (see above)
    float fieldOfView = 0.0f;               // degrees, vertical; 0: the main camera keeps its own
    float followDamping = 0.0f;             // seconds to close 95% of a gap; 0: rigid

    // --- Operations ---
    // The view it wants this frame: the (damped) follow position and the rotation of `angles`.
    // Damping advances once per frame, on the first call or in its own LateUpdate.
    CameraPose Pose() const;
    // The rotation of Euler degrees as described above.
    static glm::quat RotationFromAngles(const glm::vec3& degrees);

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;
    // Keeps damping going while the camera is not live, so it is where it should be when it is.
    void LateUpdate() override;

private:
    // Where it would be with no damping.
    glm::vec3 WantedPosition() const;
    // Brings the damped position to this frame (once per frame).
    void Track() const;

    SystemMembership<RenderSystem, VirtualCamera> _membership; // its world's render, taken when created
    // Damping state: advanced lazily from the const Pose() so whoever reads first in a frame
    // (the brain or this camera's own LateUpdate) sees this frame's value.
    mutable glm::vec3 _position{0.0f};
    mutable int64_t _trackedFrame = -1;
    mutable bool _tracking = false;          // _position is valid (set on the first track after activation)
    mutable glm::vec3 _lastTarget{0.0f};     // the followed target's last known position
    mutable bool _hasLastTarget = false;
};

} // namespace platform
