#pragma once
// The game's camera rig as one template, built in code; a level names it.
//   kCameraRigTemplate     - "CameraRig"
//   BuildCameraRigTemplate - a CameraController on the root, wired to the parts below it:
//                            "Main Camera" (a Camera that keeps its width in view on a portrait
//                            screen, and a CameraBrain that blends in 0.8 s) and
//                            the five virtual cameras "DefaultVC", "RightSideVC", "LeftSideVC",
//                            "FocusVC" and "AviaryVC"
//
// Priorities: default 10 < sides 20 < focus 30 < aviary 40, so a focus shot or the aviary view
// wins over a side camera and a side camera over the default one. Only the default camera starts
// switched on; the controller switches the others. The follow cameras look down at 50 degrees
// from 13 m away, the side ones turned 30 degrees towards their side (the left-side camera looks
// to the left, for rooms on the zoo's left side whose walls would hide the keeper at the default
// angle); the focus and aviary cameras come closer. The aviary view leaves out the
// "AviaryCameraIgnore" layer; normally every layer is drawn.
//
// In the level file the rig is one object whose look is the template:
//   {"name": "CameraRig", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true,
//    "look": {"template": "CameraRig"}}
// The look's "fields" may override the root's CameraController (its two layer masks, as numbers);
// a level that wants other shots lists the rig's objects itself instead.
// The scene's container injects the copy's controller with the player (CameraController's
// Construct) and must bind that controller for the rooms' RoomCameraController.
//
// The rig reads the "AviaryCameraIgnore" layer from the world's layer table: the game's layers
// must be registered first (RegisterGameContent).

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr const char* kCameraRigTemplate = "CameraRig";

platform::SceneObject* BuildCameraRigTemplate(platform::World& world);

} // namespace Game
