#include "render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "render/RenderSystem.h"

namespace platform {

namespace {
// A blob a little wider than the shape reads as its contact shadow.
constexpr float kShadowSpread = 1.1f;
} // namespace

void MeshRenderer::MarkDirty()
{
    if (_render && (isStatic || _inStaticBatch)) _render->MarkStaticChanged();
}

float MeshRenderer::ShadowRadius() const
{
    if (shadowRadius > 0.0f) return shadowRadius;
    const glm::vec3 scale = Owner().LossyScale();
    return 0.5f * kShadowSpread * std::max(std::fabs(scale.x), std::fabs(scale.z));
}

void MeshRenderer::OnCreated()
{
    Engine* engine = Engine::Current();
    _render = engine ? &engine->GetRender() : nullptr;
}

void MeshRenderer::OnBecameEnabled()
{
    _inStaticBatch = false; // a copy of a batched renderer is in no batch yet
    if (_render) _render->AddMeshRenderer(*this);
}

void MeshRenderer::OnBecameDisabled()
{
    if (_render) _render->RemoveMeshRenderer(*this);
    _inStaticBatch = false;
}

} // namespace platform
