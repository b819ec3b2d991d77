/*
 * Builds the camera rig's object tree once as a template, from constants that describe each shot.
 * Each shot becomes a virtual camera under the root, its angles and distance turned into a fixed
 * offset from whatever it follows. The main camera and its blending component are made first, then
 * the controller on the root receives references to all of them. The world's layer table is read
 * at the end, so the aviary layer has to be in it before the build.
 */
#include "game/ui/CameraRigTemplate.h"

#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Layers.h"
#include "game/ui/CameraController.h"
#include "render/Camera.h"
#include "render/CameraBrain.h"
#include "render/RenderLayers.h"
#include "render/VirtualCamera.h"

namespace Game {

namespace {

struct Shot {
    int priority;
    float pitch;           // degrees, looking down
    float yaw;             // degrees, positive turns right
    float distance;        // metres from the target along the view
    float followDamping;   // seconds to close 95% of a gap
};

constexpr float kBlendSeconds = 0.8f;
constexpr Shot kDefaultShot{10, 50.0f, 0.0f, 13.0f, 0.15f};
constexpr Shot kRightSideShot{20, 50.0f, 30.0f, 13.0f, 0.15f};
// Both side shots share priority 20, so priority alone does not choose between them: at most one
// should be active at a time.
constexpr Shot kLeftSideShot{20, 50.0f, -30.0f, 13.0f, 0.15f};
// Zero damping: the focus and aviary shots are not eased towards their target as the follow shots
// are.
constexpr Shot kFocusShot{30, 45.0f, 0.0f, 10.0f, 0.0f};
constexpr Shot kAviaryShot{40, 45.0f, 0.0f, 11.0f, 0.0f};

// A virtual camera whose target sits in the middle of its view, `shot.distance` away.
platform::VirtualCamera* VirtualCameraUnder(platform::World& world, platform::SceneObject& rig, const std::string& name,
                                            const Shot& shot, bool active)
{
    platform::SceneObject* object = world.CreateObject(name, &rig);
    object->SetActive(active);
    auto* camera = object->AddComponent<platform::VirtualCamera>();
    camera->priority = shot.priority;
    camera->angles = {shot.pitch, shot.yaw, 0.0f};
    // The offset runs backwards along the view, so the target stays centred at any angle. With
    // pitch 50, yaw 0 and distance 13, forward is about (0, -0.77, 0.64) and the offset about (0,
    // 10, -8.4): above and behind.
    const glm::vec3 forward = platform::VirtualCamera::RotationFromAngles(camera->angles) * glm::vec3(0.0f, 0.0f, 1.0f);
    camera->offset = -forward * shot.distance;
    camera->followDamping = shot.followDamping;
    return camera;
}

} // namespace

platform::SceneObject* BuildCameraRigTemplate(platform::World& world)
{
    platform::SceneObject* rig = world.CreateTemplate(kCameraRigTemplate);
    platform::SceneObject* main = world.CreateObject("Main Camera", rig);
    auto* camera = main->AddComponent<platform::Camera>();
    camera->keepWidthInPortrait = true; // upright, the zoo keeps its width in view
    main->AddComponent<platform::CameraBrain>()->defaultBlend = kBlendSeconds;

    auto* controller = rig->AddComponent<CameraController>();
    controller->_camera = camera;
    controller->_defaultVC = VirtualCameraUnder(world, *rig, "DefaultVC", kDefaultShot, true);
    controller->_rightSideVC = VirtualCameraUnder(world, *rig, "RightSideVC", kRightSideShot, false);
    controller->_leftSideVC = VirtualCameraUnder(world, *rig, "LeftSideVC", kLeftSideShot, false);
    controller->_focusVC = VirtualCameraUnder(world, *rig, "FocusVC", kFocusShot, false);
    controller->_aviaryVC = VirtualCameraUnder(world, *rig, "AviaryVC", kAviaryShot, false);
    controller->_defaultCameraLayers = platform::kEverything;
    controller->_aviaryCameraLayers = platform::kEverything & ~platform::MaskOf(world, {kAviaryCameraIgnoreLayer});
    return rig;
}

} // namespace Game
