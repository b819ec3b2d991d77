#pragma once
// Draws the 3D view with OpenGL 3.3 core.
//   RenderStats - what the last Draw did: draw calls and instances
//   Renderer    - draws what the RenderSystem holds, as the main camera sees it
//
// Made by the application once a context is current (the window's, or an OffscreenContext), and
// used and destroyed with that context current. Draw renders into the framebuffer that is bound:
//   1. clear to the main camera's clear colour (with no main camera nothing else is drawn);
//   2. opaque meshes of the layers in the camera's culling mask, one instanced draw per mesh kind
//      for the moving ones, one per kind for those of them drawn coarse and one per kind for the
//      static batch (MeshRenderer.h); the ground plane kind last, so what stands on it hides it
//      early. Moving meshes outside the camera's view, or hidden at their distance, are left out
//      and the small ones drawn coarse (Visibility.h); the static batch is drawn a square of
//      ground at a time, the squares in view only (neighbours in one call);
//   3. the blob shadows of renderers that cast one, alpha-blended just above the ground (y = 0):
//      the static renderers' from a batch cached with theirs, then the moving ones';
//   4. smoke puffs of the particle effects, alpha-blended.
// Depth test and back-face culling are on for meshes (front faces are clockwise on screen, as
// the left-handed world and Mesh.h have it). Draw leaves depth test, culling and blending off.
// Buffers are kept and reused: a steady frame allocates nothing.

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "render/InstanceBatch.h"
#include "render/Mesh.h"
#include "render/RenderLayers.h"

namespace platform {

class GlProgram;
class MeshProgram;
class RenderSystem;
class Frustum;
struct ViewPoint;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0; // meshes drawn
    int coarse = 0;    // of them, drawn with their kind's coarse mesh
    int culled = 0;    // meshes left out: outside the view, or hidden at their distance
    int shadows = 0;   // blob shadows drawn
    int puffs = 0;     // smoke puffs drawn
};

class Renderer {
public:
    explicit Renderer(RenderSystem& system);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame at the framebuffer's size in pixels; nothing at a size of 0 (minimised).
    void Draw(glm::ivec2 framebufferSize);
    RenderStats LastStats() const { return _stats; }

private:
    void CollectMeshes(LayerMask mask, const ViewPoint& view);
    void RebuildStaticBatch(LayerMask mask);
    void CollectPuffs(LayerMask mask);
    void DrawMeshes(const glm::mat4& viewProjection, const Frustum& frustum);
    void DrawStaticCells(size_t kind, const Frustum& frustum);
    void DrawShadows(const glm::mat4& viewProjection);
    void DrawPuffs(const glm::mat4& viewProjection, const glm::vec3& cameraPosition);

    // Where the uniforms that change between frames are; the others are set once, when the
    // programs are made.
    struct ShadowUniforms {
        int viewProjection = -1;
    };
    struct PuffUniforms {
        int viewProjection = -1;
        int toLight = -1;
        int cameraPosition = -1;
    };

    RenderSystem& _system;
    std::unique_ptr<MeshProgram> _meshProgram;
    std::unique_ptr<GlProgram> _shadowProgram;
    std::unique_ptr<GlProgram> _puffProgram;
    ShadowUniforms _shadowUniforms;
    PuffUniforms _puffUniforms;

    // Per mesh kind: the moving renderers, gathered every frame, and the cached static batch.
    std::array<std::unique_ptr<InstanceBatch>, kMeshKindCount> _moving;
    std::array<std::unique_ptr<InstanceBatch>, kMeshKindCount> _static;
    std::array<std::vector<MeshInstance>, kMeshKindCount> _movingInstances;
    std::array<std::vector<MeshInstance>, kMeshKindCount> _staticInstances;
    // The static batch's slots a square of ground at a time (Renderer.cpp), with the box round
    // their meshes, so a frame draws only the squares in view.
    struct StaticCell {
        std::pair<int, int> cell;
        int first = 0; // slot
        int count = 0;
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    std::array<std::vector<StaticCell>, kMeshKindCount> _staticCells;
    // The moving ones small on screen, with each kind's coarse mesh (Mesh.h).
    std::array<std::unique_ptr<InstanceBatch>, kMeshKindCount> _coarse;
    std::array<std::vector<MeshInstance>, kMeshKindCount> _coarseInstances;
    std::array<bool, kMeshKindCount> _hasCoarse{};
    std::array<size_t, kMeshKindCount> _movingOfKind{}; // this frame's moving renderers, seen or not
    // Blob shadows the same way: the moving ones every frame, the static ones with the static batch.
    std::unique_ptr<InstanceBatch> _movingShadows;
    std::unique_ptr<InstanceBatch> _staticShadows;
    std::vector<ShadowInstance> _movingShadowInstances;
    std::vector<ShadowInstance> _staticShadowInstances;
    std::unique_ptr<InstanceBatch> _puffs;
    std::vector<PuffInstance> _puffInstances;

    bool _staticBuilt = false;
    uint64_t _staticVersion = 0; // the system's StaticVersion the batch was built at
    LayerMask _staticMask = 0;   // the culling mask it was built for
    RenderStats _stats;
};

} // namespace platform
