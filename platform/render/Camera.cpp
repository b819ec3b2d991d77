/*
 * Turns an object's pose and the lens settings into view and projection matrices, and uses both to
 * map world points to the viewport and then to pixels. The screen size comes from the render
 * system held by the membership, which the camera joins while enabled. Without a render system, a
 * 1280 x 720 screen stands in.
 */
#include "render/Camera.h"

#include "core/Fields.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "render/RenderSystem.h"

namespace platform {

Camera* Camera::Main(const World& world)
{
    const RenderSystem* render = world.Services().render;
    return render ? render->MainCamera() : nullptr;
}

float Camera::Aspect() const
{
    const RenderSystem* render = Render();
    const glm::vec2 screen = render ? render->ScreenSize() : glm::vec2(1280.0f, 720.0f);
    return screen.x / screen.y;
}

float Camera::VerticalFieldOfView() const
{
    return VerticalFieldOfViewFor(fieldOfView, Aspect(), keepWidthInPortrait);
}

float Camera::VerticalFieldOfViewFor(float fov, float aspect, bool keepWidth)
{
    // The negated test also sends a not-a-number aspect back with fov unchanged. With fov 50 and
    // aspect 0.5, tan(25) = 0.466 becomes 0.933, whose angle is 43, so the height spans about 86
    // degrees.
    if (!keepWidth || !(aspect > 0.0f) || aspect >= 1.0f) return fov;
    // The width spans fov: the height's half-angle tangent is the width's over the aspect.
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(fov) * 0.5f) / aspect));
}

glm::mat4 Camera::ViewMatrix() const
{
    const SceneObject& self = Owner();
    const glm::vec3 position = self.Position();
    // lookAtLH maps forward to +z, which is why view.z below is positive in front of the camera.
    return glm::lookAtLH(position, position + self.Forward(), self.Up());
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView()), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // w is the distance along the forward axis; at 0 the point has no place on screen.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // The divide leaves x and y in -1..1 across the screen, remapped here to 0..1. Depth is taken
    // from view space, as clip.z is not linear in distance.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    const glm::vec3 viewport = WorldToViewportPoint(world);
    const RenderSystem* render = Render();
    const glm::vec2 screen = render ? render->ScreenSize() : glm::vec2(1280.0f, 720.0f);
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.z};
}

void Camera::OnCreated()
{
    // Render() reads this same membership, so the screen size also depends on this step.
    _membership.Take<&RenderSystem::AddCamera, &RenderSystem::RemoveCamera>(GetWorld().Services().render);
}

void Camera::OnBecameEnabled()
{
    _membership.Join(*this);
}

void Camera::OnBecameDisabled()
{
    _membership.Leave();
}

void Camera::DescribeFields(FieldList<Camera>& fields)
{
    fields
        .Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClip", &Camera::nearClip)
        .Add("farClip", &Camera::farClip)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("clearColor", &Camera::clearColor)
        .Add("isMain", &Camera::isMain)
        .Add("keepWidthInPortrait", &Camera::keepWidthInPortrait);
}

} // namespace platform
