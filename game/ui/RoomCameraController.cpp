/*
 * Turns the physics notifications of a trigger volume into camera requests. Both handlers drop the
 * call when no camera controller was injected or the other collider's owner has no Player, and
 * otherwise pass the configured side, or the default view, on to the CameraController. Nothing is
 * remembered between an entry and an exit.
 */
#include "game/ui/RoomCameraController.h"

#include <array>

#include "core/Fields.h"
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

// The side's names, for the level file and the inspector.
constexpr auto DescribeEnum(RoomCameraController::ERoomCameraSide)
{
    using Side = RoomCameraController::ERoomCameraSide;
    return std::to_array<platform::EnumName<Side>>({{Side::RightSide, "RightSide"}, {Side::LeftSide, "LeftSide"}});
}

void RoomCameraController::DescribeFields(platform::FieldList<RoomCameraController>& fields)
{
    fields.Add("_cameraSide", &RoomCameraController::_cameraSide);
}

void RoomCameraController::OnTriggerEnter(platform::Collider& other)
{
    if (!_cameraController || !IsPlayer(other)) return;
    // A value outside the two named sides matches no case, so the view stays as it was.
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
