#include "game/ui/RoomCameraController.h"

#include "core/SceneObject.h"
#include "game/player/Player.h"
#include "game/ui/CameraController.h"

namespace Game {

namespace {

bool IsPlayer(const platform::Collider& other)
{
    return other.Owner().GetComponent<Player>() != nullptr;
}

} // namespace

void RoomCameraController::OnTriggerEnter(platform::Collider& other)
{
    if (!_cameraController || !IsPlayer(other)) return;
    switch (_cameraSide) {
    case ERoomCameraSide::LeftSide: _cameraController->SetLeftSideCamera(); break;
    case ERoomCameraSide::RightSide: _cameraController->SetRightSideCamera(); break;
    }
}

void RoomCameraController::OnTriggerExit(platform::Collider& other)
{
    if (!_cameraController || !IsPlayer(other)) return;
    _cameraController->SetDefaultCamera();
}

} // namespace Game
