/*
 * Turns a model into a flat list of parts, works out a camera that fits them into a square frame,
 * and draws them with instanced meshes. BuildModelParts or ModelParts yields the parts, FrameModel
 * derives the matrix and light direction from them, and ModelPainter::Paint takes both. Parts hold
 * plain values, so they outlive the scene objects they were read from. Only the painter touches
 * OpenGL; the steps before it are pure calculation.
 */
#include "render/ModelPicture.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <optional>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "render/MeshProgram.h"
#include "render/MeshRenderer.h"
#include "time/Time.h"

namespace platform {

namespace {

constexpr float kAzimuth = glm::radians(35.0f);     // round from the model's front towards its right
constexpr float kElevation = glm::radians(20.0f);   // above the model
constexpr float kFieldOfView = glm::radians(30.0f); // of the square frame
constexpr float kFill = 0.9f;                       // of the frame the model's larger side spans
constexpr int kInstanceTextureUnit = 0;
constexpr int kMeshInstanceTexels = sizeof(MeshInstance) / sizeof(glm::vec4);
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The camera's axes: right, up and forward (towards the model), left-handed as the world is.
struct Axes {
    glm::vec3 right, up, forward;
};

// The vector towards the camera is about (0.54, 0.34, 0.77), so the camera stands at the model's
// front right and above it. Up cross forward gives right in a left-handed world: looking along +z,
// right is +x. The order of both cross products matters, since swapping the operands would mirror
// the picture.
Axes PictureAxes()
{
    const glm::vec3 towardsCamera(std::sin(kAzimuth) * std::cos(kElevation), std::sin(kElevation),
                                  std::cos(kAzimuth) * std::cos(kElevation));
    const glm::vec3 forward = -towardsCamera;
    const glm::vec3 right = glm::normalize(glm::cross(kUp, forward));
    return {right, glm::cross(forward, right), forward};
}

// Every corner of every part's mesh, in the world.
std::vector<glm::vec3> PartPoints(std::span<const ModelPart> parts)
{
    // One slot for each mesh kind, filled when first met, so a model of many boxes builds the box
    // once.
    std::array<std::optional<Mesh>, kMeshKindCount> meshes;
    std::vector<glm::vec3> points;
    for (const ModelPart& part : parts) {
        std::optional<Mesh>& mesh = meshes[static_cast<size_t>(part.mesh)];
        if (!mesh) mesh = BuildMesh(part.mesh);
        for (const glm::vec3& position : mesh->positions) points.push_back(glm::vec3(part.transform * glm::vec4(position, 1.0f)));
    }
    return points;
}

// The camera's distance from `centre` at which every point lies within kFill of the frame.
float FittingDistance(const std::vector<glm::vec3>& points, const Axes& axes, const glm::vec3& centre)
{
    // The slope from the view axis a point may reach: tan(15°) * 0.9, about 0.241. A point's depth
    // is distance + dot(p, forward), and its sideways offset divided by that depth must not exceed
    // this slope. Solved for distance, a point 1 m to the side and level with the centre needs
    // about 4.15 m; one 0.5 m nearer the camera needs 4.65 m. The largest need wins.
    const float reach = std::tan(0.5f * kFieldOfView) * kFill;
    float distance = 0.0f;
    for (const glm::vec3& point : points) {
        const glm::vec3 p = point - centre;
        const float across = std::max(std::fabs(glm::dot(p, axes.right)), std::fabs(glm::dot(p, axes.up)));
        distance = std::max(distance, across / reach - glm::dot(p, axes.forward));
    }
    return distance;
}

} // namespace

std::vector<ModelPart> ModelParts(const SceneObject& root)
{
    std::vector<ModelPart> parts;
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->Enabled()) continue;
        parts.push_back({renderer->mesh, renderer->Owner().LocalToWorld(), glm::vec3(renderer->color)});
    }
    return parts;
}

std::vector<ModelPart> BuildModelParts(ModelBuild build)
{
    // A world of the model's own: nothing of it reaches the engine's systems, and it goes with it.
    Time time;
    // The clock and the log are declared before the world, so they are destroyed after it.
    Log log;
    World world(time, log);
    // An empty build function, or one that returns null, gives an empty list.
    const SceneObject* root = build ? build(world, nullptr) : nullptr;
    return root ? ModelParts(*root) : std::vector<ModelPart>{};
}

PictureView FrameModel(std::span<const ModelPart> parts, const LightSettings& light)
{
    const Axes axes = PictureAxes();
    PictureView view;
    // The scene's light is told for a camera looking along +z: turn it as the picture's camera is.
    const glm::vec3 level = glm::normalize(glm::vec3(axes.forward.x, 0.0f, axes.forward.z));
    // Already of unit length, since up and the levelled forward are perpendicular unit vectors.
    // Only the camera's turn about the vertical is applied to the light, not its downward tilt, so
    // the sun keeps its height above the ground.
    const glm::vec3 levelRight = glm::cross(kUp, level);
    const glm::vec3 sceneToLight = TowardsLight(light);
    view.toLight = glm::normalize(levelRight * sceneToLight.x + kUp * sceneToLight.y + level * sceneToLight.z);

    const std::vector<glm::vec3> points = PartPoints(parts);
    // With no points the bounds below would keep their starting extremes, so the view goes back
    // with its light set and its matrix still the identity.
    if (points.empty()) return view;
    // Centred on the box round the outline first, then moved, twice, by how far the perspective
    // pushed the outline off centre.
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& point : points) {
        const glm::vec3 p(glm::dot(point, axes.right), glm::dot(point, axes.up), glm::dot(point, axes.forward));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The middle is measured along the camera's axes, so it is turned back into world coordinates
    // before use.
    const glm::vec3 middle = 0.5f * (low + high);
    glm::vec3 centre = axes.right * middle.x + axes.up * middle.y + axes.forward * middle.z;
    float distance = FittingDistance(points, axes, centre);
    for (int pass = 0; pass < 2; ++pass) {
        glm::vec2 least(std::numeric_limits<float>::max()), most(std::numeric_limits<float>::lowest());
        for (const glm::vec3& point : points) {
            const glm::vec3 p = point - centre;
            // The fitted distance can leave a point on the view axis at depth zero; the floor
            // keeps the divisions finite.
            const float depth = std::max(glm::dot(p, axes.forward) + distance, 1e-4f);
            const glm::vec2 onScreen(glm::dot(p, axes.right) / depth, glm::dot(p, axes.up) / depth);
            least = glm::min(least, onScreen);
            most = glm::max(most, onScreen);
        }
        // The screen bounds are slopes, offset over depth, so multiplying by the distance gives
        // metres at the centre's depth. Slopes from -0.20 to 0.24 have their midpoint at 0.02,
        // which at 5 m moves the centre by 0.1 m.
        const glm::vec2 offCentre = 0.5f * (least + most) * distance;
        centre += axes.right * offCentre.x + axes.up * offCentre.y;
        // Moving the centre changes every point's offset, so the distance is fitted again before
        // the next pass or the clip planes use it.
        distance = FittingDistance(points, axes, centre);
    }

    float nearest = std::numeric_limits<float>::max(), farthest = 0.0f;
    for (const glm::vec3& point : points) {
        const float depth = glm::dot(point - centre, axes.forward) + distance;
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
    }
    // The clip planes hug the model with some slack: depths from 4 to 6 give planes at 2 and 6.6.
    // The lower limits keep the near plane above zero and the far plane beyond it even for a tiny
    // or flat model.
    const float nearClip = std::max(0.5f * nearest, 0.01f);
    const float farClip = std::max(farthest * 1.1f, nearClip * 2.0f);
    const glm::vec3 eye = centre - axes.forward * distance;
    view.viewProjection = glm::perspectiveLH_NO(kFieldOfView, 1.0f, nearClip, farClip) * glm::lookAtLH(eye, centre, kUp);
    return view;
}

ModelPainter::ModelPainter() : _program(std::make_unique<MeshProgram>("model pictures", kInstanceTextureUnit))
{
    for (MeshKind kind : kMeshKinds) {
        _batches[static_cast<size_t>(kind)] = std::make_unique<InstanceBatch>(ShareCorners(BuildMesh(kind)), kMeshInstanceTexels);
    }
}

// Defined here because the header only declares MeshProgram, and unique_ptr needs the complete
// type to delete it.
ModelPainter::~ModelPainter() = default;

void ModelPainter::Paint(std::span<const ModelPart> parts, const PictureView& view, const LightSettings& light)
{
    // Clearing keeps the vectors' capacity, so painting many models in a row reuses the memory.
    for (auto& instances : _instances) instances.clear();
    for (const ModelPart& part : parts) {
        _instances[static_cast<size_t>(part.mesh)].push_back(MakeMeshInstance(part.transform, part.color, 0.0f));
    }
    _program->Begin(view.viewProjection, view.toLight, light);
    // The index is the MeshKind's value, as in the constructor and the sorting above, so instances
    // meet the batch of their own mesh.
    for (size_t kind = 0; kind < _batches.size(); ++kind) {
        if (_instances[kind].empty()) continue;
        _batches[kind]->Upload(_instances[kind]);
        _batches[kind]->Draw(kInstanceTextureUnit);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace platform
