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
#include "render/Camera.h"

namespace Game {

class LookAtCamera : public platform::ComponentOf<LookAtCamera> {
protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::Camera> _camera; // the main camera
};

} // namespace Game
