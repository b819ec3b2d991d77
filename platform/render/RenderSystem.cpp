/*
 * Keeps the lists of enabled cameras, mesh renderers and particle effects that drawing reads. The
 * lists hold plain pointers and own nothing, so a component has to be removed before it is
 * destroyed. Changes to static mesh renderers also raise a version number, which tells the
 * renderer to rebuild its static batch.
 */
#include "render/RenderSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"
#include "ui/UiSystem.h"

namespace platform {

glm::vec3 TowardsLight(const LightSettings& light)
{
    // Dividing by the length lets the direction have any scale: (0, -2, 0) has length 2 and gives
    // (0, 1, 0).
    const float length = glm::length(light.direction);
    return length > 0.0f ? -light.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec2 RenderSystem::ScreenSize() const
{
    return _ui.ScreenSize();
}

Camera* RenderSystem::MainCamera() const
{
    // With several cameras marked main, the one enabled earliest wins; null when none is.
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

void RenderSystem::AddMeshRenderer(MeshRenderer& renderer)
{
    if (std::find(_meshRenderers.begin(), _meshRenderers.end(), &renderer) != _meshRenderers.end()) return;
    _meshRenderers.push_back(&renderer);
    if (renderer.isStatic) MarkStaticChanged();
}

void RenderSystem::RemoveMeshRenderer(MeshRenderer& renderer)
{
    // Order does not matter to drawing, so the last one takes the gap.
    const auto found = std::find(_meshRenderers.begin(), _meshRenderers.end(), &renderer);
    if (found == _meshRenderers.end()) return;
    *found = _meshRenderers.back();
    // If the removed renderer is itself the last, the assignment changes nothing and this drops
    // it.
    _meshRenderers.pop_back();
    // A renderer switched to moving since the last rebuild still has its instance in the static
    // batch, so its current flag alone would miss it.
    if (renderer.isStatic || renderer._inStaticBatch) MarkStaticChanged();
}

void RenderSystem::AddParticleEffect(ParticleEffect& effect)
{
    if (std::find(_particleEffects.begin(), _particleEffects.end(), &effect) == _particleEffects.end()) {
        _particleEffects.push_back(&effect);
    }
}

void RenderSystem::RemoveParticleEffect(ParticleEffect& effect)
{
    std::erase(_particleEffects, &effect);
}

} // namespace platform
