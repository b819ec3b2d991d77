#pragma once
// A world object that keeps facing the viewer (a sign, a marker).
//   LookAtCamera - each frame (in LateUpdate, once the objects have moved) turns the object's
//                  forward axis towards the main camera's position, world up kept up
//
// The main camera is taken when the component is created, and again while there is none (a
// camera made later is found). With the camera straight above or below, where "up stays up" has
// no answer, the object keeps its last facing.

#include "core/Component.h"
#include "core/Object.h"
#include <glm/vec3.hpp>

#include "render/Camera.h"

namespace platform {
class SceneObject;
}

namespace Game {

// Turns `object`'s forward axis towards `point`, world up kept up; with `point` straight above
// or below (or on the object) it keeps its facing.
void FaceTowards(platform::SceneObject& object, const glm::vec3& point);

class LookAtCamera : public platform::ComponentOf<LookAtCamera> {
protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::Camera> _camera; // the main camera
};

} // namespace Game
