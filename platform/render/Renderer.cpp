#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/MeshProgram.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"
#include "render/RenderSystem.h"
#include "render/Shaders.h"
#include "render/Visibility.h"
#include "render/gl/GlProgram.h"

namespace platform {

namespace {

constexpr glm::vec4 kNoCameraColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kShadowHeight = 0.01f;               // metres above the ground: no fighting with it
constexpr float kShadowStrength = 0.42f;             // opacity of a blob under an object on the ground
constexpr float kShadowFadeHeight = 6.0f;            // metres up at which a blob is faintest
constexpr float kShadowFaintest = 0.35f;             // of its strength, from that height up
constexpr glm::vec3 kShadowColor{0.10f, 0.12f, 0.20f}; // a cool shade reads better than black on grass
constexpr int kMeshInstanceTexels = sizeof(MeshInstance) / sizeof(glm::vec4);
constexpr int kShadowInstanceTexels = sizeof(ShadowInstance) / sizeof(glm::vec4);
constexpr int kPuffInstanceTexels = sizeof(PuffInstance) / sizeof(glm::vec4);
constexpr int kInstanceTextureUnit = 0;
constexpr float kStaticCellSize = 8.0f; // metres: the static batch is culled a square of ground at a time

size_t KindIndex(MeshKind kind)
{
    return static_cast<size_t>(kind);
}

// Guards the per-kind arrays: a kind outside the range would index past their end. The unsigned
// cast turns a negative value into a huge one, so one comparison covers both ends.
bool IsKnownKind(MeshKind kind)
{
    return KindIndex(kind) < static_cast<size_t>(kMeshKindCount);
}

MeshInstance InstanceOf(const MeshRenderer& renderer, const glm::mat4& world)
{
    const float gray = renderer.material ? renderer.material->GetFloat("_GrayscaleAmount", 0.0f) : 0.0f;
    return MakeMeshInstance(world, glm::vec3(renderer.color), gray);
}

// Adds the blob under a renderer that casts one and stands above the ground (and, for a moving
// one, when the camera sees some of it: the blob is a square of twice its radius on a side).
void AddShadow(std::vector<ShadowInstance>& shadows, const MeshRenderer& renderer, const glm::mat4& world,
               const Frustum* frustum = nullptr)
{
    if (!renderer.castsShadow) return;
    const glm::vec3 position(world[3]);
    if (position.y < 0.0f) return; // below the ground there is nothing to fall on
    const float radius = renderer.ShadowRadius();
    if (!(radius > 0.0f)) return;
    if (frustum && !frustum->Reaches({position.x, kShadowHeight, position.z}, radius * 1.4143f)) return;
    // A blob fades as its object rises, so a jump reads as leaving the ground.
    const float fade = std::clamp(1.0f - position.y / kShadowFadeHeight, kShadowFaintest, 1.0f);
    shadows.push_back({{position.x, position.z, radius, kShadowStrength * fade}});
}

} // namespace

Renderer::Renderer(RenderSystem& system) : _system(system)
{
    _meshProgram = std::make_unique<MeshProgram>("meshes", kInstanceTextureUnit);
    _shadowProgram = std::make_unique<GlProgram>("blob shadows", kShadowVertexShader, kShadowFragmentShader);
    _puffProgram = std::make_unique<GlProgram>("smoke puffs", kPuffVertexShader, kPuffFragmentShader);
    // What never changes is set here once; the locations of the rest are looked up once.
    {
        const UsingProgram shadows(*_shadowProgram);
        _shadowProgram->Set("uInstances", kInstanceTextureUnit);
        _shadowProgram->Set("uHeight", kShadowHeight);
        _shadowProgram->Set("uShadowColor", kShadowColor);
        _shadowUniforms = {_shadowProgram->Uniform("uViewProjection")};
    }
    {
        const UsingProgram puffs(*_puffProgram);
        _puffProgram->Set("uInstances", kInstanceTextureUnit);
        _puffUniforms = {_puffProgram->Uniform("uViewProjection"), _puffProgram->Uniform("uToLight"),
                         _puffProgram->Uniform("uCameraPosition")};
    }
    for (MeshKind kind : kMeshKinds) {
        const Mesh mesh = ShareCorners(BuildMesh(kind));
        const Mesh coarse = ShareCorners(BuildCoarseMesh(kind));
        _moving[KindIndex(kind)] = std::make_unique<InstanceBatch>(mesh, kMeshInstanceTexels);
        _static[KindIndex(kind)] = std::make_unique<InstanceBatch>(mesh, kMeshInstanceTexels);
        _coarse[KindIndex(kind)] = std::make_unique<InstanceBatch>(coarse, kMeshInstanceTexels);
        // A kind with nothing to spare is drawn in full always, in one call.
        _hasCoarse[KindIndex(kind)] = coarse.indices.size() < mesh.indices.size();
    }
    const Mesh blob = BuildMesh(MeshKind::Plane);
    _movingShadows = std::make_unique<InstanceBatch>(blob, kShadowInstanceTexels);
    _staticShadows = std::make_unique<InstanceBatch>(blob, kShadowInstanceTexels);
    _puffs = std::make_unique<InstanceBatch>(ShareCorners(BuildMesh(MeshKind::Sphere)), kPuffInstanceTexels);
}

// Defined here because the unique_ptr members need GlProgram as a complete type to delete it, and
// the header only declares it.
Renderer::~Renderer() = default;

void Renderer::Draw(glm::ivec2 framebufferSize)
{
    _stats = {};
    if (framebufferSize.x <= 0 || framebufferSize.y <= 0) return;
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);

    const Camera* camera = _system.MainCamera();
    const glm::vec4 clear = camera ? camera->clearColor : kNoCameraColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    const LayerMask mask = camera->cullingMask;
    const glm::mat4 projection = camera->ProjectionMatrix();
    const glm::mat4 viewProjection = projection * camera->ViewMatrix();
    // projection[1][1] is 1 / tan(fov / 2): half the screen's height in pixels covers that much
    // of a metre one metre away.
    const ViewPoint view{Frustum(viewProjection), camera->Owner().Position(),
                         0.5f * static_cast<float>(framebufferSize.y) * projection[1][1]};
    CollectMeshes(mask, view);
    CollectPuffs(mask);
    DrawMeshes(viewProjection, view.frustum);
    DrawShadows(viewProjection);
    DrawPuffs(viewProjection, camera->Owner().Position());

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

void Renderer::CollectMeshes(LayerMask mask, const ViewPoint& view)
{
    for (auto& instances : _movingInstances) instances.clear();
    for (auto& instances : _coarseInstances) instances.clear();
    _movingOfKind.fill(0);
    // Room for every renderer in each list, so which list a mesh lands in never allocates.
    const size_t renderers = _system.MeshRenderers().size();
    for (auto& instances : _movingInstances) instances.reserve(renderers);
    for (auto& instances : _coarseInstances) instances.reserve(renderers);
    _movingShadowInstances.clear();
    bool staticSetChanged = false;
    for (const MeshRenderer* renderer : _system.MeshRenderers()) {
        // A renderer switched between static and moving since the batch was built.
        if (renderer->isStatic != renderer->_inStaticBatch) staticSetChanged = true;
        if (renderer->isStatic || !IsKnownKind(renderer->mesh)) continue;
        const SceneObject& object = renderer->Owner();
        if (!MaskHas(mask, object.Layer())) continue;
        const glm::mat4 world = object.LocalToWorld();
        // Its shadow may show though it does not (just above the top of the screen).
        AddShadow(_movingShadowInstances, *renderer, world, &view.frustum);
        const size_t kind = KindIndex(renderer->mesh);
        ++_movingOfKind[kind];
        switch (ChooseDetail(view, renderer->mesh, world, renderer->hideBeyond)) {
        case MeshDetail::Hidden: ++_stats.culled; break;
        case MeshDetail::Coarse:
            if (_hasCoarse[kind]) {
                _coarseInstances[kind].push_back(InstanceOf(*renderer, world));
                break;
            }
            [[fallthrough]];
        case MeshDetail::Full: _movingInstances[kind].push_back(InstanceOf(*renderer, world)); break;
        }
    }
    // Through the system, so every renderer drawing it learns of the change.
    if (staticSetChanged) _system.MarkStaticChanged();
    if (!_staticBuilt || _staticVersion != _system.StaticVersion() || _staticMask != mask) RebuildStaticBatch(mask);

    for (MeshKind kind : kMeshKinds) {
        const size_t k = KindIndex(kind);
        // A mesh coming into view, or switching between full and coarse, moves between lists:
        // each batch has room for every moving mesh of its kind, so a steady scene never grows them.
        _moving[k]->Reserve(_movingOfKind[k]);
        _coarse[k]->Reserve(_movingOfKind[k]);
        _moving[k]->Upload(_movingInstances[k]);
        _coarse[k]->Upload(_coarseInstances[k]);
    }
    _movingShadows->Upload(_movingShadowInstances);
}

void Renderer::RebuildStaticBatch(LayerMask mask)
{
    // Each kind's static meshes grouped by the cell of the ground they stand over, in the order
    // they came within a cell, so a frame draws only the cells the camera sees.
    struct Placed {
        std::pair<int, int> cell;
        MeshInstance instance;
        glm::vec3 centre;
        float radius;
    };
    std::array<std::vector<Placed>, kMeshKindCount> placed;
    _staticShadowInstances.clear();
    for (MeshRenderer* renderer : _system.MeshRenderers()) {
        renderer->_inStaticBatch = renderer->isStatic;
        if (!renderer->isStatic || !IsKnownKind(renderer->mesh)) continue;
        const SceneObject& object = renderer->Owner();
        if (!MaskHas(mask, object.Layer())) continue;
        const glm::mat4 world = object.LocalToWorld();
        const glm::vec3 centre(world[3]);
        const std::pair<int, int> cell{static_cast<int>(std::floor(centre.x / kStaticCellSize)),
                                       static_cast<int>(std::floor(centre.z / kStaticCellSize))};
        placed[KindIndex(renderer->mesh)].push_back({cell, InstanceOf(*renderer, world), centre, WorldRadius(renderer->mesh, world)});
        AddShadow(_staticShadowInstances, *renderer, world);
    }
    for (MeshKind kind : kMeshKinds) {
        const size_t k = KindIndex(kind);
        std::stable_sort(placed[k].begin(), placed[k].end(), [](const Placed& a, const Placed& b) { return a.cell < b.cell; });
        _staticInstances[k].clear();
        _staticCells[k].clear();
        for (const Placed& p : placed[k]) {
            if (_staticCells[k].empty() || _staticCells[k].back().cell != p.cell) {
                _staticCells[k].push_back({p.cell, static_cast<int>(_staticInstances[k].size()), 0, p.centre - p.radius, p.centre + p.radius});
            }
            StaticCell& cell = _staticCells[k].back();
            ++cell.count;
            cell.min = glm::min(cell.min, p.centre - p.radius);
            cell.max = glm::max(cell.max, p.centre + p.radius);
            _staticInstances[k].push_back(p.instance);
        }
        _static[k]->Upload(_staticInstances[k]);
    }
    _staticShadows->Upload(_staticShadowInstances);
    _staticBuilt = true;
    _staticVersion = _system.StaticVersion();
    _staticMask = mask;
}

void Renderer::DrawStaticCells(size_t kind, const Frustum& frustum)
{
    // Neighbouring cells in view are drawn as one run of slots.
    int runFirst = 0;
    int runCount = 0;
    const auto drawRun = [&] {
        if (runCount > 0 && _static[kind]->DrawRange(kInstanceTextureUnit, runFirst, runCount)) {
            ++_stats.drawCalls;
            _stats.instances += runCount;
        }
        runCount = 0;
    };
    for (const StaticCell& cell : _staticCells[kind]) {
        if (!frustum.Reaches(0.5f * (cell.min + cell.max), 0.5f * glm::distance(cell.min, cell.max))) {
            drawRun();
            _stats.culled += cell.count;
            continue;
        }
        if (runCount == 0) runFirst = cell.first;
        runCount += cell.count;
    }
    drawRun();
}

void Renderer::CollectPuffs(LayerMask mask)
{
    _puffInstances.clear();
    for (const ParticleEffect* effect : _system.ParticleEffects()) {
        if (!MaskHas(mask, effect->Owner().Layer())) continue;
        for (const ParticleEffect::Puff& puff : effect->Puffs()) {
            const glm::vec4 color = effect->color;
            // The order is what the puff shader reads: centre and size in the first texel, colour
            // and current alpha in the second.
            _puffInstances.push_back({{puff.position, effect->SizeOf(puff)}, {color.r, color.g, color.b, effect->AlphaOf(puff)}});
        }
    }
    _puffs->Upload(_puffInstances);
}

void Renderer::DrawMeshes(const glm::mat4& viewProjection, const Frustum& frustum)
{
    const LightSettings& light = _system.Light();
    _meshProgram->Begin(viewProjection, TowardsLight(light), light);
    // Kinds in their order, the ground plane last (Mesh.h).
    for (MeshKind kind : kMeshKinds) {
        const size_t k = KindIndex(kind);
        DrawStaticCells(k, frustum);
        for (const InstanceBatch* batch : {_moving[k].get(), _coarse[k].get()}) {
            if (!batch->Draw(kInstanceTextureUnit)) continue;
            ++_stats.drawCalls;
            _stats.instances += batch->Count();
        }
        _stats.coarse += _coarse[k]->Count();
    }
}

// Relies on DrawMeshes having run just before: the depth test and back-face culling it switched on
// are not set again here.
void Renderer::DrawShadows(const glm::mat4& viewProjection)
{
    if (_staticShadows->Count() == 0 && _movingShadows->Count() == 0) return;
    glEnable(GL_BLEND);
    // Colour blends; the framebuffer's alpha stays opaque, so pictures have no holes.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // All blobs lie at one height, so if they wrote depth, GL_LESS could reject the second of two
    // overlapping ones. They are still tested against the meshes, which hide them where they stand
    // in front.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A negative offset pulls the blobs towards the viewer in depth. It backs up the 1 cm lift,
    // which may be too small for the depth buffer to tell apart far away.
    glPolygonOffset(-1.0f, -1.0f);

    _shadowProgram->Use();
    _shadowProgram->Set(_shadowUniforms.viewProjection, viewProjection);
    // The static ones first, then the moving ones, so overlapping blobs always blend in one order.
    for (const InstanceBatch* batch : {_staticShadows.get(), _movingShadows.get()}) {
        if (!batch->Draw(kInstanceTextureUnit)) continue;
        ++_stats.drawCalls;
        _stats.shadows += batch->Count();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawPuffs(const glm::mat4& viewProjection, const glm::vec3& cameraPosition)
{
    if (_puffs->Count() == 0) return;
    // Blending and the depth mask are set again because DrawShadows returns before touching them
    // when there are no blobs.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Puffs stay behind nearer meshes through the depth test, but without depth writes one puff
    // does not cut holes in another.
    glDepthMask(GL_FALSE);

    _puffProgram->Use();
    _puffProgram->Set(_puffUniforms.viewProjection, viewProjection);
    _puffProgram->Set(_puffUniforms.toLight, TowardsLight(_system.Light()));
    _puffProgram->Set(_puffUniforms.cameraPosition, cameraPosition);
    if (_puffs->Draw(kInstanceTextureUnit)) {
        ++_stats.drawCalls;
        // Assigned, not added, as there is a single puff batch.
        _stats.puffs = _puffs->Count();
    }
}

} // namespace platform
