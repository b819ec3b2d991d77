#pragma once
// The engine's registry of what the 3D view shows (no drawing: the renderer reads it).
//   RenderSystem - owned by the engine (Engine::GetRender): the screen, the enabled cameras

#include <glm/vec2.hpp>
#include <vector>

namespace platform {

class Camera;
class UiSystem;
class VirtualCamera;

class RenderSystem {
public:
    explicit RenderSystem(UiSystem& ui) : _ui(ui) {}

    // The screen in pixels: the UI's (one screen for both).
    glm::vec2 ScreenSize() const;

    // The enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    Camera* MainCamera() const;

    // The enabled virtual cameras, in the order they were enabled (the camera rig's choice).
    const std::vector<VirtualCamera*>& VirtualCameras() const { return _virtualCameras; }

private:
    friend class Camera;
    friend class VirtualCamera;
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddVirtualCamera(VirtualCamera& camera);
    void RemoveVirtualCamera(VirtualCamera& camera);

    UiSystem& _ui;
    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtualCameras;
};

} // namespace platform
