#pragma once
// The engine's registry of what the 3D view shows (no drawing: the renderer reads it).
//   RenderSystem - owned by the engine (Engine::GetRender): the screen, the enabled cameras

#include <glm/vec2.hpp>
#include <vector>

namespace platform {

class Camera;
class UiSystem;

class RenderSystem {
public:
    explicit RenderSystem(UiSystem& ui) : _ui(ui) {}

    // The screen in pixels: the UI's (one screen for both).
    glm::vec2 ScreenSize() const;

    // The enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    Camera* MainCamera() const;

private:
    friend class Camera;
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    UiSystem& _ui;
    std::vector<Camera*> _cameras;
};

} // namespace platform
