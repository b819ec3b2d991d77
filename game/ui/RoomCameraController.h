#pragma once
// A room's trigger volume that puts the view on a side camera while the player is inside.
//   ERoomCameraSide      - which side camera the room asks for
//   RoomCameraController - on the player's entry asks the CameraController for its side camera,
//                          on the player's exit for the default one; other bodies change nothing
//
// Its object needs a trigger collider. Rooms don't count who is where: leaving one room's volume
// gives the default camera even when the player has meanwhile entered another side room.

#include <cstdint>
#include <tuple>

#include "core/Component.h"
#include "physics/Collider.h"
#include "physics/TriggerListener.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class CameraController;

class RoomCameraController : public platform::ComponentOf<RoomCameraController>, public platform::TriggerListener {
public:
    enum class ERoomCameraSide : int32_t { RightSide = 0, LeftSide = 1 };
    static void DescribeFields(platform::FieldList<RoomCameraController>& fields);

    // --- Configuration ---
    ERoomCameraSide _cameraSide = ERoomCameraSide::RightSide;

    // --- Trigger notifications ---
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    CameraController* _cameraController = nullptr; // injected
    static constexpr auto InjectedFields = std::make_tuple(&RoomCameraController::_cameraController);
};

} // namespace Game
