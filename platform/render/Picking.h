#pragma once
// Which drawn object lies under a point of the screen, for tools that point at the scene.
//   PickObject - the object of the nearest mesh that the ray through a screen pixel meets
//
// Each enabled MeshRenderer counts by its mesh's bounding box in its object's own space (turned,
// scaled and placed with it); the nearest meeting in front of the camera wins. Screen pixels
// have their origin at the bottom left (as Input's pointer); the aspect is the screen's.

#include <glm/vec2.hpp>

namespace platform {

class Camera;
class RenderSystem;
class SceneObject;

// nullptr when the ray meets no mesh.
SceneObject* PickObject(const RenderSystem& render, const Camera& camera, glm::vec2 screenPixel);

} // namespace platform
