#pragma once
// The game's view: five virtual cameras that the controller switches on and off, and the camera
// rig on the main camera that shows the live one (render/CameraBrain.h).
//   CameraController - the default, left-side and right-side follow cameras over the player, a
//                      timed focus shot that locks the player's movement, and the aviary view
//                      that also changes what the main camera draws
//
// Which of the active virtual cameras is live is the rig's choice, by the priorities set on the
// cameras themselves: the focus and aviary cameras above the side cameras, the side cameras above
// the default one. The controller only activates and deactivates their objects, and never the
// default camera's.
//
// Focus. FocusOnTarget locks the player's movement, points the focus camera at the target and
// activates it. A delayed call in real time (it runs on at time scale 0) ends the focus after
// `duraction` seconds: the focus camera goes off, then movement comes back. A second call during a
// focus retargets the camera and replaces the delayed call, so movement stays locked until the
// latest call's time is up, never longer and never shorter. A side camera active before the
// focus is live again after it.

#include "core/Component.h"
#include "core/Object.h"
#include "game/player/Player.h"
#include "render/Camera.h"
#include "render/RenderLayers.h"
#include "render/VirtualCamera.h"
#include "tween/Tween.h"

namespace platform {
template <typename>
class FieldList;
class SceneObject;
} // namespace platform

namespace Game {

class CameraController : public platform::ComponentOf<CameraController> {
public:
    // Its configuration fields, and LiveCamera and IsFocusing to read.
    static void DescribeFields(platform::FieldList<CameraController>& fields);

    // --- Configuration ---
    platform::Ref<platform::Camera> _camera;             // the main camera whose drawn layers are switched
    platform::Ref<platform::VirtualCamera> _defaultVC;   // follows the player; the rig's fallback
    platform::Ref<platform::VirtualCamera> _rightSideVC; // follows the player in right-side rooms
    platform::Ref<platform::VirtualCamera> _leftSideVC;  // follows the player in left-side rooms
    platform::Ref<platform::VirtualCamera> _focusVC;     // shows a focus target
    platform::Ref<platform::VirtualCamera> _aviaryVC;    // shows an aviary while its upgrade page is open
    platform::LayerMask _defaultCameraLayers = platform::kEverything; // drawn normally
    platform::LayerMask _aviaryCameraLayers = platform::kEverything;  // drawn while the aviary view is on

    // --- Injection ---
    void Construct(Player* player);

    // --- Operations ---
    // The aviary view: the aviary camera follows `aviary` and comes on; the main camera draws
    // _aviaryCameraLayers until DisableAviaryCamera.
    void EnableAviaryCamera(platform::SceneObject& aviary);
    void DisableAviaryCamera();
    // A focus shot of `target` for `duraction` seconds of real time (see above). A negative or
    // non-finite time counts as 0: the focus ends in the next frame instead of never.
    void FocusOnTarget(platform::SceneObject& target, float duraction);
    // Side selection: both side cameras off (the default one is live), or one of them on.
    void SetDefaultCamera();
    void SetLeftSideCamera();
    void SetRightSideCamera();

    // --- Properties ---
    // The virtual camera the rig shows now (as of its last LateUpdate); nullptr when none, or
    // when the main camera has no rig.
    platform::VirtualCamera* LiveCamera() const;
    // A focus is on: movement locked until its delayed call fires.
    bool IsFocusing() const { return _focusDisableDelay.IsActive(); }

protected:
    void OnCreated() override;

private:
    void EndFocus();

    platform::Ref<Player> _player;        // injected
    platform::Tween _focusDisableDelay;   // the delayed call that ends the current focus, or none
};

} // namespace Game
