#include "render/RenderSystem.h"

#include <algorithm>

#include "render/Camera.h"
#include "ui/UiSystem.h"

namespace platform {

glm::vec2 RenderSystem::ScreenSize() const
{
    return _ui.ScreenSize();
}

Camera* RenderSystem::MainCamera() const
{
    for (Camera* camera : _cameras) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

void RenderSystem::AddCamera(Camera& camera)
{
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera)
{
    std::erase(_cameras, &camera);
}

void RenderSystem::AddVirtualCamera(VirtualCamera& camera)
{
    // Enabling again moves it to the end: the one activated last wins a tie.
    std::erase(_virtualCameras, &camera);
    _virtualCameras.push_back(&camera);
}

void RenderSystem::RemoveVirtualCamera(VirtualCamera& camera)
{
    std::erase(_virtualCameras, &camera);
}

} // namespace platform
