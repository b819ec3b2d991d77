#include "render/Picking.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <limits>
#include <optional>
#include <utility>

#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"

namespace platform {

namespace {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction; // not necessarily unit length
};

// The distance along the ray (in units of its direction) where it enters the box; nullopt when
// it misses or the box lies wholly behind the origin.
std::optional<float> EnterBox(const Ray& ray, const BoundingBox& box)
{
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float d = ray.direction[axis];
        const float o = ray.origin[axis];
        if (d == 0.0f) {
            if (o < box.min[axis] || o > box.max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (box.min[axis] - o) / d;
        float t1 = (box.max[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

} // namespace

SceneObject* PickObject(const RenderSystem& render, const Camera& camera, glm::vec2 screenPixel)
{
    const glm::vec2 screen = render.ScreenSize();
    const glm::vec2 ndc = screenPixel / screen * 2.0f - 1.0f;
    const glm::mat4 toWorld = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
    const auto unproject = [&toWorld, ndc](float depth) {
        const glm::vec4 point = toWorld * glm::vec4(ndc, depth, 1.0f);
        return glm::vec3(point) / point.w;
    };
    const glm::vec3 near = unproject(-1.0f);
    glm::vec3 direction = glm::normalize(unproject(1.0f) - near);
    if (glm::dot(direction, camera.Owner().Forward()) < 0.0f) direction = -direction;
    const Ray ray{camera.Owner().Position(), direction};

    // Each kind's box, built when first met: a few kinds serve every renderer.
    std::array<std::optional<BoundingBox>, kMeshKindCount> bounds;
    SceneObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const MeshRenderer* renderer : render.MeshRenderers()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        std::optional<BoundingBox>& box = bounds[static_cast<size_t>(renderer->mesh)];
        if (!box) box = MeshBounds(BuildMesh(renderer->mesh));
        SceneObject& object = renderer->Owner();
        const glm::mat4 toLocal = glm::inverse(object.LocalToWorld());
        const Ray local{glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)), glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f))};
        const std::optional<float> enter = EnterBox(local, *box);
        if (!enter) continue;
        // The same parameter measures world distance: the local ray is the world ray mapped.
        if (*enter < nearestDistance) {
            nearestDistance = *enter;
            nearest = &object;
        }
    }
    return nearest;
}

} // namespace platform
