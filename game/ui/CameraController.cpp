/*
 * Chooses the view by switching virtual cameras on and off, while the real camera's CameraBrain
 * reports which one is live. Side views, the aviary view and a timed focus are switched
 * independently of one another. Construct must supply the player before OnCreated hands it to the
 * following cameras. A focus also holds the player's movement until its delayed call ends it.
 */
#include "game/ui/CameraController.h"

#include <cmath>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "render/CameraBrain.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

namespace {

void SetCameraActive(const platform::Ref<platform::VirtualCamera>& camera, bool active)
{
    if (platform::VirtualCamera* vc = camera.Get()) vc->Owner().SetActive(active);
}

void Follow(const platform::Ref<platform::VirtualCamera>& camera, platform::SceneObject* target)
{
    if (platform::VirtualCamera* vc = camera.Get()) vc->follow = target;
}

// Null when the player is unset or gone; a focus then still moves the camera and skips the
// movement lock.
MovementInfo* MovementOf(const platform::Ref<Player>& player)
{
    const Player* target = player.Get();
    return target ? target->Movement() : nullptr;
}

} // namespace

void CameraController::DescribeFields(platform::FieldList<CameraController>& fields)
{
    fields.Add("_camera", &CameraController::_camera)
        .Add("_defaultVC", &CameraController::_defaultVC)
        .Add("_rightSideVC", &CameraController::_rightSideVC)
        .Add("_leftSideVC", &CameraController::_leftSideVC)
        .Add("_focusVC", &CameraController::_focusVC)
        .Add("_aviaryVC", &CameraController::_aviaryVC)
        .Add("_defaultCameraLayers", &CameraController::_defaultCameraLayers)
        .Add("_aviaryCameraLayers", &CameraController::_aviaryCameraLayers)
        .Property("LiveCamera", &CameraController::LiveCamera)
        .Property("IsFocusing", &CameraController::IsFocusing);
}

void CameraController::Construct(Player* player)
{
    _player = player;
}

void CameraController::OnCreated()
{
    Player* player = _player.Get();
    platform::SceneObject* body = player ? &player->Owner() : nullptr;
    // Only these three track the player; the aviary and focus cameras get their target when they
    // are switched on.
    Follow(_defaultVC, body);
    Follow(_rightSideVC, body);
    Follow(_leftSideVC, body);
}

void CameraController::EnableAviaryCamera(platform::SceneObject& aviary)
{
    Follow(_aviaryVC, &aviary);
    SetCameraActive(_aviaryVC, true);
    // The virtual camera sets the view, but what is drawn depends on the real camera's mask, so
    // both must change together and be restored together.
    if (platform::Camera* camera = _camera.Get()) camera->cullingMask = _aviaryCameraLayers;
}

void CameraController::DisableAviaryCamera()
{
    SetCameraActive(_aviaryVC, false);
    if (platform::Camera* camera = _camera.Get()) camera->cullingMask = _defaultCameraLayers;
}

void CameraController::FocusOnTarget(platform::SceneObject& target, float duraction)
{
    if (MovementInfo* movement = MovementOf(_player)) movement->DisableMovement();
    // The target is set before the camera is switched on, so it does not become active still
    // following an earlier one.
    Follow(_focusVC, &target);
    SetCameraActive(_focusVC, true);

    // An earlier focus must not end this one early.
    Sendrik::Extensions::KillIfActiveAndPlaying(_focusDisableDelay, false);
    // A negative, infinite or NaN duration becomes 0, so the delay is always finite and movement
    // is not held forever. The delay ignores the time scale, so a focus also ends while the game
    // is paused at scale 0.
    const float seconds = std::isfinite(duraction) && duraction > 0.0f ? duraction : 0.0f;
    // Targeted at this controller: destroyed with its scene, the call never reaches it.
    _focusDisableDelay = GetWorld()
                             .GetTweens()
                             .DelayedCall(seconds, [this] { EndFocus(); }, /*ignoreTimeScale=*/true)
                             .SetTarget(this);
}

void CameraController::EndFocus()
{
    SetCameraActive(_focusVC, false);
    if (MovementInfo* movement = MovementOf(_player)) movement->EnableMovement();
}

void CameraController::SetDefaultCamera()
{
    // The default camera is not switched by any method here; its view is asked for by turning both
    // side cameras off.
    SetCameraActive(_rightSideVC, false);
    SetCameraActive(_leftSideVC, false);
}

void CameraController::SetLeftSideCamera()
{
    SetCameraActive(_rightSideVC, false);
    SetCameraActive(_leftSideVC, true);
}

void CameraController::SetRightSideCamera()
{
    // The opposite side goes off first, so the two side cameras are not on together.
    SetCameraActive(_leftSideVC, false);
    SetCameraActive(_rightSideVC, true);
}

platform::VirtualCamera* CameraController::LiveCamera() const
{
    const platform::Camera* camera = _camera.Get();
    const platform::CameraBrain* brain = camera ? camera->Owner().GetComponent<platform::CameraBrain>() : nullptr;
    return brain ? brain->LiveCamera() : nullptr;
}

} // namespace Game
