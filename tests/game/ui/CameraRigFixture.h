#pragma once
// The walking player's world with the game's camera rig: a brain on the main camera that cuts at
// once (no blends, so the live camera is plain to read), the five virtual cameras with the
// priorities a level gives them (default 10 < sides 20 < focus 30 < aviary 40), the side, focus
// and aviary ones switched off as a level has them, and a CameraController given the player the
// way the container gives it.

#include <gtest/gtest.h>

#include <string>

#include "core/SceneObject.h"
#include "game/player/WalkingPlayerFixture.h"
#include "game/ui/CameraController.h"
#include "game/ui/RoomCameraController.h"
#include "physics/BoxCollider.h"
#include "render/CameraBrain.h"
#include "render/VirtualCamera.h"

namespace Game::testing {

class CameraRigTest : public WalkingPlayerTest {
protected:
    static constexpr int kFramesPerSecond = 60;

    CameraRigTest()
    {
        camera->Owner().AddComponent<platform::CameraBrain>()->defaultBlend = 0.0f;
        defaultVC = MakeVirtualCamera("DefaultVC", 10, true);
        rightVC = MakeVirtualCamera("RightSideVC", 20, false);
        leftVC = MakeVirtualCamera("LeftSideVC", 20, false);
        focusVC = MakeVirtualCamera("FocusVC", 30, false);
        aviaryVC = MakeVirtualCamera("AviaryVC", 40, false);

        platform::SceneObject* rig = world.CreateObject("CameraController");
        rig->SetActive(false);
        controller = rig->AddComponent<CameraController>();
        controller->_camera = camera;
        controller->_defaultVC = defaultVC;
        controller->_rightSideVC = rightVC;
        controller->_leftSideVC = leftVC;
        controller->_focusVC = focusVC;
        controller->_aviaryVC = aviaryVC;
        controller->Construct(player);
        rig->SetActive(true);
        Frames(1);
    }

    platform::VirtualCamera* MakeVirtualCamera(const std::string& name, int priority, bool active)
    {
        platform::SceneObject* object = world.CreateObject(name);
        auto* vc = object->AddComponent<platform::VirtualCamera>();
        vc->priority = priority;
        object->SetActive(active);
        return vc;
    }

    // A room's camera volume: a trigger box around `center`, wired to the controller as the
    // container wires it.
    RoomCameraController* Room(const std::string& name, RoomCameraController::ERoomCameraSide side,
                               const glm::vec3& center, const glm::vec3& size = {4.0f, 4.0f, 4.0f})
    {
        return CreateConfigured<RoomCameraController>(name, center, [&](RoomCameraController& room) {
            auto* box = room.Owner().AddComponent<platform::BoxCollider>();
            box->isTrigger = true;
            box->size = size;
            room._cameraSide = side;
            room._cameraController = controller;
        });
    }

    // A marker to look at.
    platform::SceneObject* Target(const std::string& name, const glm::vec3& position)
    {
        platform::SceneObject* target = world.CreateObject(name);
        target->SetPosition(position);
        return target;
    }

    // The name of the live virtual camera's object, "none" when there is none.
    std::string Live() const
    {
        const platform::VirtualCamera* live = controller->LiveCamera();
        return live ? live->Owner().Name() : "none";
    }

    platform::VirtualCamera* defaultVC = nullptr;
    platform::VirtualCamera* rightVC = nullptr;
    platform::VirtualCamera* leftVC = nullptr;
    platform::VirtualCamera* focusVC = nullptr;
    platform::VirtualCamera* aviaryVC = nullptr;
    CameraController* controller = nullptr;
};

} // namespace Game::testing
